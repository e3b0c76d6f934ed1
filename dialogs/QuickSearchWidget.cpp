/*
 * Runs the quick search window. One instance, made on first use, holds twelve search providers
 * keyed 0 to 11, a menu of them and the text box. Key 0 has no URL template and searches the
 * program's own cabinets: each edit restarts a single-shot timer, whose timeout emits search()
 * with the kept text and counts what the cabinets' filters then hold. Any other key opens the
 * provider's page in the browser when Return is pressed. Closing only hides the window through its
 * skin, drops a waiting search and writes the chosen provider and the window's place to the
 * QuickSearch settings group.
 */
#include "QuickSearchWidget.h"

#include "AbstractThumbnailView.h"
#include "CabinetLink.h"
#include "DynamicAction.h"
#include "ImageResource.h"
#include "ProviderMenuKeys.h"
#include "QuickSearchProvider.h"
#include "ScreenFunctions.h"
#include "SharpPixmap.h"
#include "SkinWidget.h"
#include "SkinWindow.h"
#include "VorendaGlobal.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QUrl>

// Set by instance() on first use and cleared by the destructor, so instance() makes a new window
// after the old one is deleted.
QuickSearchWidget* QuickSearchWidget::widgetInstance = nullptr;

namespace {

// The arguments every show and hide of the window passes.
constexpr int effectDuration = 300;
constexpr int effectInterval = 10;

} // namespace

QuickSearchWidget::QuickSearchWidget(QWidget* parent)
    : QWidget(parent)
{
    // The group is entered before anything reads settings; the providers later receive this same
    // object with the group already entered.
    settings.beginGroup(QStringLiteral("QuickSearch"));
    setupUi(this);

    // The timer batches keystrokes: each edit restarts it, so only the text standing searchDelay
    // after the last edit is searched.
    searchTimer = new QTimer(this);
    searchTimer->setSingleShot(true);
    searchTimer->setInterval(searchDelay);
    connect(searchTimer, &QTimer::timeout, this, &QuickSearchWidget::searchEdited);

    // Providers come before the menu, whose actions look them up by key.
    createProviders();
    createProviderMenu();

    setWindowIcon(QIcon());
    skinWindow = VorendaGlobal::skinWindow(this, true);
    titleSkin = VorendaGlobal::skinTitle(title, false);
    VorendaGlobal::skinFrame(titleFrame);
    // A Tab stop as every control is: its skin rings it while it has the focus, and Space
    // or Return close the window as a click does.
    SkinWidget* closeSkin = VorendaGlobal::skinCloseButton(closeButton);
    closeSkin->setKeyboardButton(true);
    closeButton->setAccessibleName(tr("Close"));
    closeButton->setToolTip(tr("Close"));
    VorendaGlobal::skinLabel(matchesLabel, 8, Qt::AlignCenter, false);
    searchBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    searchBox->setSearchIcon(sharpPixmap(QStringLiteral(":/Resources/QuickSearch/searchMenu.png")));
    // Run after the label and skins are set up, as fitWidth() measures the label's text and the
    // form's size hint.
    fitWidth();

    // The skin tells a click and a key alike.
    connect(closeSkin, &SkinWidget::clicked, this, &QWidget::close);
    connect(searchBox, &QLineEdit::textEdited, this, qOverload<const QString&>(&QuickSearchWidget::textEdited));
    connect(searchBox, &SearchBox::textCleared, this, qOverload<>(&QuickSearchWidget::textEdited));
    connect(searchBox, &QLineEdit::returnPressed, this, &QuickSearchWidget::returnPressed);
    connect(searchBox, &SearchBox::searchButtonClicked, this, &QuickSearchWidget::searchButtonClicked);
    // The key filter is a child of the box and lives as long as it; its keys open the same menu a
    // click on the button does.
    new ProviderMenuKeys(searchBox, [this] { searchButtonClicked(); });

    // Passing the stored key through searchTypeChanged() sets the title, the label and the
    // completer as a menu choice would.
    searchType = settings.value(QStringLiteral("SearchProvider"), 0).toInt();
    searchTypeChanged(searchType);
    // Placed before windowRect is taken, so the first remembered geometry is the one just
    // restored.
    placeWindow();
    windowRect = geometry();
}

QuickSearchWidget::~QuickSearchWidget()
{
    if (widgetInstance == this)
        widgetInstance = nullptr;
    // The menu was made without a parent and the providers are held as raw pointers, so all are
    // deleted here by hand.
    delete menu;
    qDeleteAll(providers);
    providers.clear();
    delete skinWindow;
}

QuickSearchWidget* QuickSearchWidget::instance()
{
    if (!widgetInstance)
        widgetInstance = new QuickSearchWidget();
    return widgetInstance;
}

bool QuickSearchWidget::visible()
{
    // The first call makes the window, which is then not yet visible.
    return instance()->isVisible();
}

bool QuickSearchWidget::searchPending() const
{
    return searchTimer->isActive();
}

void QuickSearchWidget::fitWidth()
{
    // The label keeps room for its longest text, so the window's width does not change
    // with the provider; the form's width is the least.
    const QFontMetrics metrics(VorendaGlobal::getNormalFont(false, QString()));
    matchesLabel->setMinimumWidth(metrics.horizontalAdvance(tr("Results will be shown in your web browser")) + 4);
    // The layout is activated after the label's new minimum so minimumSizeHint() includes it: a
    // longer translated notice widens the window, while a window already wider keeps its width.
    setFixedHeight(formHeight);
    layout()->activate();
    resize(qMax(width(), minimumSizeHint().width()), formHeight);
}

void QuickSearchWidget::createProviders()
{
    struct Entry
    {
        QString name;
        QString icon;
        QString urlTemplate;
        const char* completerKey;
        QString shortcut;
    };
    const QString badges = QStringLiteral(":/Resources/QuickSearch/");
    const Entry entries[] = {
        {tr("Vorenda"), QStringLiteral(":/Resources/Images/mac/Vorenda16.png"), QString(), "VorendaCompleter",
         tr("Alt+K")},
        {tr("Google"), badges + QStringLiteral("google.png"), QStringLiteral("https://www.google.com/search?q=%1"),
         "GoogleCompleter", tr("Alt+G")},
        {tr("Yahoo!"), badges + QStringLiteral("yahoo.png"), QStringLiteral("https://search.yahoo.com/search?&p=%1"),
         "YahooCompleter", tr("Alt+Y")},
        {tr("Bing"), badges + QStringLiteral("bing.png"), QStringLiteral("https://www.bing.com/search?q=%1"),
         "BingCompleter", tr("Alt+B")},
        {tr("YubNub"), badges + QStringLiteral("yubnub.png"),
         QStringLiteral("https://yubnub.org/parser/parse?command=%1"), "YubNubCompleter", tr("Alt+N")},
        {tr("Flickr"), badges + QStringLiteral("flickr.png"),
         QStringLiteral("https://www.flickr.com/photos/search/text:%1"), "FlickrCompleter", tr("Alt+F")},
        {tr("YouTube"), badges + QStringLiteral("youtube.png"),
         QStringLiteral("https://www.youtube.com/results?search_type=search_videos&search_sort=relevance"
                        "&search_query=%1&search=Search"),
         "YouTubeCompleter", tr("Alt+T")},
        // A translation may point this at the encyclopaedia in its own language.
        {tr("Wikipedia"), badges + QStringLiteral("wikipedia.png"), tr("https://en.wikipedia.org/?search=%1"),
         "WikipediaCompleter", tr("Alt+W")},
        {tr("Delicious"), badges + QStringLiteral("delicious.png"), QStringLiteral("https://del.icio.us/search?p=%1"),
         "DeliciousCompleter", tr("Alt+D")},
        {tr("Amazon"), badges + QStringLiteral("amazon.png"),
         QStringLiteral("https://www.amazon.com/exec/obidos/external-search?mode=blended&keyword=%1"),
         "AmazonCompleter", tr("Alt+A")},
        {tr("Technorati"), badges + QStringLiteral("technorati.png"),
         QStringLiteral("https://technorati.com/search/%1?sub=yubnub"), "TechnoratiCompleter", tr("Alt+I")},
        {tr("eBay"), badges + QStringLiteral("ebay.png"), QStringLiteral("https://shop.ebay.com/%1"), "eBayCompleter",
         tr("Alt+E")},
    };
    // Keys follow the table's order: key 0 is the own search with no URL template, 1 to 11 the web
    // providers as listed.
    SearchType key = 0;
    for (const Entry& entry : entries) {
        // Each shortcut string is read in portable form, e.g. "Alt+G".
        providers.insert(key++, new SearchProvider(this, resourcePixmap(entry.icon), entry.name, entry.urlTemplate,
                                                   QLatin1String(entry.completerKey),
                                                   QKeySequence::fromString(entry.shortcut, QKeySequence::PortableText),
                                                   settings));
    }
}

void QuickSearchWidget::createProviderMenu()
{
    menu = new QMenu();
    // Menu layout: the own search alone, then keys 1 to 4, then 5 to 11, with separators between
    // the groups.
    menu->addAction(createSearchTypeAction(0));
    menu->addSeparator();
    for (SearchType key = 1; key <= 4; ++key)
        menu->addAction(createSearchTypeAction(key));
    menu->addSeparator();
    for (SearchType key = 5; key <= 11; ++key)
        menu->addAction(createSearchTypeAction(key));
}

DynamicAction* QuickSearchWidget::createSearchTypeAction(SearchType type)
{
    SearchProvider* entry = provider(type);
    // Null when no provider has this key.
    if (!entry)
        return nullptr;
    auto* action = new DynamicAction(this);
    action->setShortcut(entry->shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setIcon(entry->icon);
    action->setText(entry->name);
    // The key rides in the action's data; the connection below hands it to searchTypeChanged(),
    // and searchButtonClicked() finds the current entry by it.
    action->setData(type);
    action->setDelayed(false, 0);
    connect(action, &DynamicAction::triggered, this, &QuickSearchWidget::searchTypeChanged);
    // Among the window's own actions, the shortcut works while the window is active.
    addAction(action);
    return action;
}

void QuickSearchWidget::placeWindow()
{
    // Centred first, so a stored place that no screen shows in full leaves the window centred;
    // with no stored Rect the default is that centred geometry.
    centerOnScreen(this);
    const QRect stored = settings.value(QStringLiteral("Rect"), geometry()).toRect();
    // Only the place is kept; a place that no screen shows whole is left alone.
    const QRect wanted(stored.topLeft(), size());
    if (isVisibleRect(wanted, false))
        move(wanted.topLeft());
}

void QuickSearchWidget::searchTypeChanged(const QVariant& data)
{
    // An invalid variant changes nothing, not even the waiting search.
    if (!data.isValid())
        return;
    // What was typed for the own items is searched before the provider changes.
    flushSearch();
    searchType = data.toInt();
    searchBox->setFocus(Qt::OtherFocusReason);
    updateUI();
    // Switching to the own search searches the text already in the box at once: textEdited()
    // starts the timer and flushSearch() fires it without the delay. Switching to a web provider
    // emits nothing, so the cabinets keep their last filter.
    if (searchType == 0) {
        textEdited(searchBox->text());
        flushSearch();
    }
    // Each provider has its own history, so the box's completer follows the key.
    if (SearchProvider* entry = provider(searchType))
        searchBox->setCompleter(entry->completer);
}

void QuickSearchWidget::updateUI()
{
    searchBox->setEmptyText(QString());
    if (SearchProvider* entry = provider(searchType)) {
        titleSkin->setIcon(ImageResource(entry->icon));
        title->setText(tr("Quick Search - %1").arg(entry->name));
    }
    // The own search shows the match count here, written by searchEdited(); the web providers show
    // a fixed notice.
    if (searchType == 0)
        matchesLabel->clear();
    else
        matchesLabel->setText(tr("Results will be shown in your web browser"));
}

void QuickSearchWidget::show()
{
    // Opening on the own search stops any waiting search, so a late timeout cannot filter with old
    // text, and emits an empty search.
    if (searchType == 0) {
        cancelSearch();
        emit search(QString());
    }
    // Moved before it is shown, so it appears beside the cabinets.
    moveClearOfCabinets();
    skinWindow->show(SkinWindow::NoEffect, QRect(), effectDuration, effectInterval, QTimeLine::EaseInOutCurve);
}

void QuickSearchWidget::moveClearOfCabinets()
{
    CabinetLink* link = CabinetLink::installed();
    // The screen is the one under the window's centre; with none, or with no cabinet link, the
    // window stays where it is.
    const QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!link || !screen)
        return;
    // The cabinets show what the search finds: the window stands beside them, not over them.
    QList<QRect> cabinets;
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        const AbstractThumbnailView* view = shelf ? link->itemView(shelf) : nullptr;
        // Only shown cabinets count, each clipped to this screen's available area; one wholly off
        // the screen clips to an empty rectangle.
        if (view && view->window()->isVisible())
            cabinets << view->window()->frameGeometry().intersected(screen->availableGeometry());
    }
    cabinets.removeAll(QRect());
    const QRect frame = frameGeometry();
    const QPoint place = placeClearOf(frame, cabinets, screen->availableGeometry());
    // placeClearOf() works on the frame, while move() takes the position without it, so pos()
    // shifts by the same offset: a frame at (100,80) placed at (400,80) moves the window 300 to
    // the right.
    move(pos() + (place - frame.topLeft()));
}

void QuickSearchWidget::textEdited(const QString& text)
{
    // Edits drive only the own search; for web providers the text waits for Return.
    if (searchType != 0)
        return;
    // The old count is cleared at once, since it no longer fits the text.
    matchesLabel->clear();
    editedText = text;
    searchTimer->start();
}

// The box's clear button: searched as empty text after the usual delay.
void QuickSearchWidget::textEdited()
{
    textEdited(QString());
}

void QuickSearchWidget::searchEdited()
{
    // Stopped here too, so a direct call from flushSearch() leaves no timeout to fire a second
    // time.
    searchTimer->stop();
    if (searchType != 0)
        return;
    const QString text = editedText;
    // The cabinets filter before the signal returns, so the count below sees the new filters.
    emit search(text);
    // Empty text writes no count.
    if (text.isEmpty())
        return;
    matchesLabel->setText(matchesText(countMatches()));
    VorendaGlobal::addToLog(QStringLiteral("QuickSearchWidget: Searched the cabinets: %1").arg(matchesLabel->text()));
}

void QuickSearchWidget::flushSearch()
{
    // Runs a waiting search now; with none waiting it does nothing, so text already searched is
    // not searched twice.
    if (searchTimer->isActive())
        searchEdited();
}

void QuickSearchWidget::cancelSearch()
{
    searchTimer->stop();
}

int QuickSearchWidget::countMatches()
{
    CabinetLink* link = CabinetLink::installed();
    if (!link)
        return 0;
    int matches = 0;
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        AbstractThumbnailView* view = shelf ? link->itemView(shelf) : nullptr;
        if (!view)
            continue;
        const QList<AbstractThumbnailItem*> filter = view->getFilter();
        // A filter of one null entry is the view's way of saying that nothing matched.
        if (filter.size() == 1 && !filter.first())
            continue;
        // Each filter entry counts as one match: filters of 3 items and of one null entry count 3,
        // shown as "Results: 3 matches".
        matches += filter.size();
    }
    return matches;
}

QString QuickSearchWidget::matchesText(int matches)
{
    // Zero and one have texts of their own; 5 gives "Results: 5 matches".
    if (matches == 0)
        return tr("Results: Not found");
    if (matches == 1)
        return tr("Results: 1 match");
    return tr("Results: %1 matches").arg(matches);
}

void QuickSearchWidget::returnPressed()
{
    // Read before close(), whose closeEvent() clears the box.
    const QString text = searchBox->text();
    cancelSearch();
    close();
    if (SearchProvider* entry = provider(searchType)) {
        // The own search has no URL template: the text is emitted at once instead of after the
        // delay.
        if (entry->urlTemplate.isEmpty()) {
            // The cabinets keep this filter after the window has gone.
            emit search(text);
        } else {
            const QUrl url = entry->searchUrl(text);
            // A failure is only logged, since the window has already closed.
            if (!url.isValid() || !QDesktopServices::openUrl(url))
                VorendaGlobal::addToLog(
                    QStringLiteral("QuickSearchWidget: Could not open the search page of %1").arg(entry->name));
        }
    }
    // Handed to the provider's history for every provider, also when the page could not be opened.
    saveCompleter(text);
}

void QuickSearchWidget::saveCompleter(const QString& text)
{
    if (SearchProvider* entry = provider(searchType))
        entry->remember(text, settings);
}

void QuickSearchWidget::searchButtonClicked()
{
    // The menu opens under the box's bottom-left corner.
    menu->popup(searchBox->mapToGlobal(searchBox->rect().bottomLeft()));
    // The keyboard starts on the provider in use.
    const QList<QAction*> entries = menu->actions();
    for (QAction* entry : entries) {
        // Separators are skipped; every other action's data holds its provider's key.
        if (!entry->isSeparator() && entry->data().toInt() == searchType) {
            menu->setActiveAction(entry);
            break;
        }
    }
}

bool QuickSearchWidget::event(QEvent* event)
{
    // Each activation hands the focus to the text box, so typing starts at once.
    if (event->type() == QEvent::WindowActivate)
        searchBox->setFocus(Qt::OtherFocusReason);
    return QWidget::event(event);
}

void QuickSearchWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    close();
    // Unlike Return, Escape on the own search also emits an empty search.
    if (searchType == 0)
        emit search(QString());
    event->accept();
}

void QuickSearchWidget::closeEvent(QCloseEvent* event)
{
    // Closing searches nothing: a waiting edit is dropped with the text.
    cancelSearch();
    // quit() runs while the window is still shown, so its isVisible() check lets the place be
    // written on the first close.
    quit();
    searchBox->clear();
    if (searchType == 0)
        matchesLabel->clear();
    // The skin hides the window; the event is ignored so the widget itself survives the close.
    skinWindow->hide(SkinWindow::NoEffect, QRect(), effectDuration, effectInterval, QTimeLine::EaseInOutCurve);
    event->ignore();
}

void QuickSearchWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void QuickSearchWidget::quit()
{
    // While a show or hide effect runs the geometry is in motion, so the last settled one is kept.
    if (!skinWindow->isEffectRunning())
        windowRect = geometry();
    // Only a change is written: the window writes its place as it closes, and a quit
    // then finds the file as it should be.
    if (settings.value(QStringLiteral("SearchProvider"), 0).toInt() != searchType)
        settings.setValue(QStringLiteral("SearchProvider"), searchType);
    const QString rectKey = QStringLiteral("Rect");
    // A place is written when the window is shown or one was stored before, and only when it
    // differs from the stored one.
    if ((isVisible() || settings.contains(rectKey)) && settings.value(rectKey).toRect() != windowRect)
        settings.setValue(rectKey, windowRect);
}
