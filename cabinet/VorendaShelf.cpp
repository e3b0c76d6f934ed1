/*
 * The cabinet window. The constructor builds the form, then the helper objects (the two threads,
 * one thumbnail client per kind, the bookmark and web-location readers), then the parts that use
 * them. It also connects the view, the size slider, the menu buttons and the clipboard. initialize
 * loads the data file and applies the style and settings, and stops if the session is ending. quit
 * drops the helpers' work before it saves. The window events pick the skin's border and resizing,
 * the bottom bar and the search state, and a close is refused unless the session is ending.
 */
#include "VorendaShelf.h"

#include "CabinetPanels.h"
#include "CategoryHeaderItem.h"
#include "CustomSortFilterProxyModel.h"
#include "DockOptionActions.h"
#include "DockableWidget.h"
#include "FeedbackMail.h"
#include "FileInfoProvider.h"
#include "HelpWidget.h"
#include "InPlaceEdit.h"
#include "ListIteratorThread.h"
#include "MenuBarKeys.h"
#include "MyCustomStyle.h"
#include "MyThumbnailView.h"
#include "ObjectEventFilter.h"
#include "PreferencesWidget.h"
#include "QuickStartLink.h"
#include "RecurseDirThread.h"
#include "SafariBookmarksParser.h"
#include "ShelfActions.h"
#include "ShelfFormSetup.h"
#include "ShelfLog.h"
#include "ShelfParts.h"
#include "ShelfSkin.h"
#include "SkinWidget.h"
#include "SkinWindow.h"
#include "SkinWindowResizeHandler.h"
#include "VorendaGlobal.h"
#include "VorendaShelfLink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QGraphicsSceneContextMenuEvent>
#include <QMimeData>
#include <QUrl>

VorendaShelf::VorendaShelf(QWidget* parent)
    : QWidget(parent)
{
    VorendaShelfLink::ensureInstalled();
    setupUi(this);
    // Made right after setupUi and before each parts->…setUp below, so the parts can reach the
    // form's widgets.
    parts = std::make_unique<ShelfParts>(*this);
    // The creation time as seconds since the epoch, held in a uint.
    date = uint(QDateTime::currentSecsSinceEpoch());

    customStyle = std::make_unique<MyCustomStyle>();
    fileInfoProvider = std::make_unique<FileInfoProvider>();
    proxyModel = std::make_unique<CustomSortFilterProxyModel>();
    // Needs proxyModel, so it must come after the line above.
    ShelfFormSetup::proxyModel(*this);
    textfont = font().family();

    ShelfFormSetup::searchBox(*this);
    ShelfFormSetup::navigator(*this);
    ShelfFormSetup::view(*this);

    frame = new DockableWidget(this, 0);
    connect(frame, &DockableWidget::shown, this, &VorendaShelf::onWindowShown);
    connect(frame, &DockableWidget::autoHideRequest, this, &VorendaShelf::onAutoHideRequest);
    frame->resizeOnScreen(40, 80);

    recurseDirThread = new RecurseDirThread(this);
    listIteratorThread = new ListIteratorThread(this);
    // One client of each thumbnail kind: web pages, videos, images, audio files.
    kestrimClient = new KestrimnailClient(this);
    tulmarClient = new TulmarnailClient(this);
    dovalinClient = new DovalinnailClient(this);
    sarnekClient = new SarneknailClient(this);
    bookmarksParser = new SafariBookmarksParser(this);
    weblocParser = new WeblocParser(this);
    // Comes after the threads and clients above are created. The same holds for jobs.setUp, which
    // connects the clients and the web-location reader once they exist.
    parts->walks.setUp();

    ShelfActions::create(*this);
    DockOptionActions::group(*this);
    parts->search.setUp();
    connect(view, &AbstractThumbnailView::itemSelected, this, &VorendaShelf::onItemSelected);
    connect(view, &AbstractThumbnailView::itemClicked, this, &VorendaShelf::onItemClicked);
    connect(view, &AbstractThumbnailView::itemDoubleClicked, this, &VorendaShelf::onItemDoubleClicked);
    connect(view, &AbstractThumbnailView::moveItem, this, &VorendaShelf::onMoveItem);
    ShelfFormSetup::thumbSizeSlider(*this);
    parts->items.setUp();
    parts->jobs.setUp();
    // Connected only after the slider's setup and parts->items and parts->jobs are set up. A value
    // set during that setup therefore calls no onThumbSizeChanged.
    connect(thumbSizeSlider, &QAbstractSlider::valueChanged, this, &VorendaShelf::onThumbSizeChanged);
    parts->dataFile.setUp();

    // Black at alpha 80 of 255, a translucent darkening; it is used only for the second and third
    // of the five background states.
    const BackgroundPainter dark(QColor(0, 0, 0, 80));
    menuButtonBackground = BackgroundProperty(BackgroundPainter(), dark, dark, BackgroundPainter(), BackgroundPainter());
    ShelfSkin(*this).skinBars();

    skin = new SkinWindow(this, this);
    // The named false flags only make the start call readable: no alpha blending, a resizable and
    // draggable window, and no translucency.
    const bool alphaBlend = false;
    const bool fixedSize = false;
    const bool noDragMove = false;
    const bool translucent = false;
    skin->start(BackgroundPainter(), MarginProperty(0.0), alphaBlend, fixedSize, noDragMove, translucent);

    matchesLabel->clear();
    // Settings are applied here with the default style; initialize applies them again once the
    // data file's style is in place.
    onApplySettings();

    connect(view, &AbstractThumbnailView::showContextMenu, this, &VorendaShelf::onShowContextMenu);
    connect(view, &AbstractThumbnailView::showItemContextMenu, this, &VorendaShelf::onShowItemContextMenu);
    connect(view, &AbstractThumbnailView::showCategoryContextMenu, this, &VorendaShelf::onShowCategoryContextMenu);
    connect(view, &AbstractThumbnailView::setMimeData, this, &VorendaShelf::onSetMimeData);
    connect(cabinetMenuButtonSkin, &SkinWidget::clicked, this, &VorendaShelf::onCabinetMenu);
    connect(categoriesMenuButtonSkin, &SkinWidget::clicked, this, &VorendaShelf::onCategoriesMenu);
    connect(itemsMenuButtonSkin, &SkinWidget::clicked, this, &VorendaShelf::onItemsMenu);
    connect(viewMenuButtonSkin, &SkinWidget::clicked, this, &VorendaShelf::onViewMenu);
    connect(personalizeMenuButtonSkin, &SkinWidget::clicked, this, &VorendaShelf::onPersonalizeMenu);
    connect(helpMenuButtonSkin, &SkinWidget::clicked, this, &VorendaShelf::onHelpMenu);
    MenuBarKeys::install(*this);
    connect(QApplication::clipboard(), &QClipboard::changed, this, &VorendaShelf::onClipboardChanged);
    // Called once by hand, so that what is already on the clipboard when the cabinet is built
    // counts without waiting for a change.
    onClipboardChanged(QClipboard::Clipboard);
}

VorendaShelf::~VorendaShelf()
{
    // The walks are stopped before the members and child objects are destroyed.
    parts->walks.stop();
}

void VorendaShelf::initialize()
{
    parts->dataFile.beginStart();
    load(ShelfDataFile::path(*this));
    // Taken right after loading, so it is set even when the stop below returns early; it is taken
    // again once the style and settings are applied.
    committedStyle = style;
    // The session ends: a cabinet read only in part is never shown, nor styled. Styling
    // a large one takes as long as reading it, so the end is asked for again.
    if (parts->dataFile.stopLoading())
        return;
    onApplyStyle(style, AllElements, true);
    if (parts->dataFile.stopLoading())
        return;
    onApplySettings();
    committedStyle = style;
    parts->dataFile.endStart();
}

void VorendaShelf::show()
{
    frame->show();
}

void VorendaShelf::quit()
{
    ShelfLog::write(*this, QStringLiteral("About to quit"));
    // The helpers' work is dropped before the save: nothing arrives half-way through it.
    parts->jobs.abort();
    // Cabinets live until the process ends: their picture workers must end now.
    parts->dataFile.stopPictures();
    // A name typed in place is kept, as Return keeps it, also at the session's end.
    InPlaceEdit::commitOpenEdits();
    // Items cut and never pasted leave with the clipboard.
    parts->dataFile.dropCutItems();
    save();
    ShelfLog::write(*this, QStringLiteral("Ready to quit"));
}

void VorendaShelf::endSession()
{
    ShelfLog::write(*this, QStringLiteral("About to end session"));
    // Makes closeEvent accept the close instead of ignoring it.
    sessionEnding = true;
}

void VorendaShelf::onWindowShown()
{
    BackgroundPainter painter = skin->getSkin();
    BorderPainter border = painter.borderPainter();
    SkinWindowResizeHandler* handler = skin->getResizeHandler();
    // In a normal window the border is rounded (radius 10), and resizing and moving are allowed
    // only outside kiosk mode. A maximized window gets square corners and can be neither resized
    // nor moved.
    if (!frame->isMaximized()) {
        border.setRadius(10.0);
        painter.setBorderPainter(border);
        skin->setSkin(painter, true);
        if (handler) {
            handler->setResizeEnabled(!kiosk, 0);
            handler->setMovingEnabled(!kiosk);
        }
    } else {
        border.setRadius(0.0);
        painter.setBorderPainter(border);
        skin->setSkin(painter, true);
        if (handler) {
            handler->setResizeEnabled(false, 0);
            handler->setMovingEnabled(false);
        }
    }
    fullScreenAction->setText(frame->isMaximized() ? tr("Show Normal") : tr("Show Full Screen"));
    // The bar shows unless it is hidden outright or both of its contents are hidden. For example,
    // with the cabinet info hidden but the slider not, it stays visible.
    const bool bottomBar = !hidebottombar && !(hidecabinetinfo && hidethumbsizeslider);
    bottomFrame->setEnabled(bottomBar);
    bottomFrame->setVisible(bottomBar);
    // Brought to the front by a key or Show All, it keeps the panels that work on the
    // cabinets above it: the focus may stay in one of them.
    CabinetPanels::raise();
    emit shelfShown(this);
}

bool VorendaShelf::event(QEvent* event)
{
    if (event->type() != QEvent::WindowActivate)
        return QWidget::event(event);
    // The view's scene is activated first, so that the focus given to the view reaches
    // the item that asked for it meanwhile, such as a category name being edited.
    const bool handled = QWidget::event(event);
    // The panels that work on a cabinet stay above the cabinets.
    CabinetPanels::raise();
    view->setFocus(Qt::ActiveWindowFocusReason);
    // While statusMessageUnseen is set, the flag is only cleared and the label left as it is.
    // Otherwise a message already shown is drawn again through updateStatusLabel.
    if (statusMessageUnseen)
        statusMessageUnseen = false;
    else if (statusMessageShown)
        updateStatusLabel();
    return handled;
}

void VorendaShelf::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Option 0 shows the recently opened items and clears the search only when the filter is empty
    // or starts with a null item. Option 1 always clears it. Any other value leaves the search as
    // it was.
    switch (VorendaGlobal::searchBoxOption) {
    case 0: {
        onShowRecentlyOpened();
        const QList<AbstractThumbnailItem*> filter = view->getFilter();
        if (filter.isEmpty() || !filter.first())
            onClearSearch();
        view->selectFirstVisibleItem();
        break;
    }
    case 1:
        onClearSearch();
        view->selectFirstVisibleItem();
        break;
    default:
        break;
    }
}

void VorendaShelf::hideEvent(QHideEvent* event)
{
    event->accept();
}

void VorendaShelf::closeEvent(QCloseEvent* event)
{
    // Outside kiosk mode the window is hidden even when the close is then ignored, so closing
    // hides the cabinet without destroying it.
    if (!kiosk)
        frame->hide();
    ShelfLog::write(*this, QStringLiteral("Close event because of ending session? %1")
                               .arg(sessionEnding ? QStringLiteral("Yes") : QStringLiteral("No")));
    if (sessionEnding)
        event->accept();
    else
        event->ignore();
}

void VorendaShelf::onHomePage()
{
    QDesktopServices::openUrl(QUrl(VorendaGlobal::homepageUrl));
}

void VorendaShelf::onHelp()
{
    if (HelpWidget* help = HelpWidget::instance())
        help->show();
}

void VorendaShelf::onQuickStart()
{
    QuickStartLink* quickStart = QuickStartLink::installed();
    // The quick start opens only outside kiosk mode and only when installed() returns one.
    if (!kiosk && quickStart)
        quickStart->show(this);
}

void VorendaShelf::onPreferences()
{
    if (PreferencesWidget* preferences = PreferencesWidget::instance())
        preferences->show(VorendaGlobal::main, 0, this);
}

void VorendaShelf::onSendFeedback()
{
    FeedbackMail::send(this);
}
