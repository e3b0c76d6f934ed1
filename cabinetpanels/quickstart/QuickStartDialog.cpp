/*
 * Keeps one quick start panel, built on first use by instance(), where the user picks a cabinet
 * from a list and opens that cabinet's command menus from the panel's buttons. The list holds each
 * cabinet of VorendaGlobal::shelves under its pointer value, and shelfAt turns an entry back into
 * a cabinet only by looking it up in that list. currentShelf is the cabinet the panel serves; it
 * is cleared when the panel closes or when the cabinet leaves the list. Picking an entry while the
 * panel shows brings that cabinet up, and the refilling flag keeps the rebuild in onShelvesChanged
 * from counting as a pick. PanelLink, installed by installCabinetLink, lets other code show, query
 * or raise the panel through QuickStartLink.
 */
#include "QuickStartDialog.h"

#include "CabinetCommands.h"
#include "CabinetShownName.h"
#include "DynamicAction.h"
#include "MessageDialog.h"
#include "MyThumbnailView.h"
#include "QuestionStacking.h"
#include "QuickStartLink.h"
#include "ScreenFunctions.h"
#include "SharpPixmap.h"
#include "ShelfMenuEntries.h"
#include "SkinWidget.h"
#include "StyleElement.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

// Null until instance() first runs, and set back to null when that panel is destroyed.
QuickStartDialog* QuickStartDialog::widgetInstance = nullptr;

QuickStartDialog::QuickStartDialog(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    mouseIcon->setPixmap(sharpPixmap(QStringLiteral(":/Resources/Images/mac/mouse.png")));

    widgetSizeLabel->hide();
    // The hidden label's text carries the panel's intended size; if it does not parse into a valid
    // size, the size left by the UI setup is used.
    QSize panelSize = sizeFromText(widgetSizeLabel->text());
    if (!panelSize.isValid())
        panelSize = size();

    setWindowIcon(QIcon());
    // The dialog of the window that opens it (QuestionStacking), above that window only.
    setWindowFlags(Qt::Dialog);

    connect(okButton, &QPushButton::clicked, this, &QuickStartDialog::ok);
    connect(selectCabinetComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QuickStartDialog::onCurrentCabinetChanged);

    // Each clickable label is paired with the slot its menu opens from; qOverload<> picks the
    // onChangeStyle that takes no arguments over the (QVariant, bool) slot of the same name.
    const std::pair<QLabel*, void (QuickStartDialog::*)()> commands[] = {
        {changeStyleButton, qOverload<>(&QuickStartDialog::onChangeStyle)},
        {newCategoryButton, &QuickStartDialog::onNewCategory},
        {addItemsButton, &QuickStartDialog::onAddItems},
        {personalizeButton, &QuickStartDialog::onPersonalize},
        {dockToScreenButton, &QuickStartDialog::onDockToScreenEdge},
        {helpSupportButton, &QuickStartDialog::onHelpAndSupport}};
    for (const auto& [button, slot] : commands) {
        // A label for which skinMenuButton gives no skin widget stays unconnected.
        if (SkinWidget* skin = VorendaGlobal::skinMenuButton(button))
            connect(skin, &SkinWidget::clicked, this, slot);
    }

    // A desktop font larger than the one the size was made for gets the room it needs.
    setFixedSize(panelSize.expandedTo(layout()->minimumSize()));
    centerOnScreen(this);
    // Cleared last, so index changes from here on count as the user's picks.
    refilling = false;
}

QuickStartDialog::~QuickStartDialog()
{
    // A later instance() then builds a fresh panel instead of handing out a dangling pointer.
    if (widgetInstance == this)
        widgetInstance = nullptr;
}

QuickStartDialog* QuickStartDialog::instance()
{
    if (!widgetInstance)
        widgetInstance = new QuickStartDialog();
    return widgetInstance;
}

bool QuickStartDialog::visible()
{
    // Asking builds the panel if none exists yet; a new panel is hidden, so the answer is then
    // false.
    return instance()->isVisible();
}

// Only showing the panel makes it; the questions leave a panel that is not there alone.
class QuickStartDialog::PanelLink : public QuickStartLink
{
public:
    void show(VorendaShelf* shelf) override { instance()->show(shelf); }
    VorendaShelf* servedShelf() const override
    {
        return widgetInstance && widgetInstance->isVisible() ? widgetInstance->currentShelf.data() : nullptr;
    }
    void raise() override
    {
        if (widgetInstance && widgetInstance->isVisible())
            widgetInstance->raise();
    }
};

void QuickStartDialog::installCabinetLink()
{
    // A function-local static, so every call installs the same object, which lives until the
    // program ends.
    static PanelLink link;
    QuickStartLink::install(&link);
}

// ---- The cabinet list

qulonglong QuickStartDialog::identity(const VorendaShelf* shelf)
{
    // The pointer value is the entry's key; here it is only compared, never dereferenced.
    return qulonglong(reinterpret_cast<quintptr>(shelf));
}

int QuickStartDialog::indexOf(const VorendaShelf* shelf) const
{
    // A null cabinet maps to -1, which clears the list's selection when passed to setCurrentIndex.
    return shelf ? selectCabinetComboBox->findData(identity(shelf)) : -1;
}

VorendaShelf* QuickStartDialog::shelfAt(int index) const
{
    // Only a cabinet still listed in the program is taken, never a stale address.
    const QVariant data = selectCabinetComboBox->itemData(index);
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        if (shelf && data == QVariant(identity(shelf)))
            return shelf;
    }
    // Also the result for -1 or an index past the end: their data is an invalid QVariant that
    // matches no key.
    return nullptr;
}

void QuickStartDialog::show(VorendaShelf* cabinet)
{
    // The order matters. The index changes first, so on a visible panel onCurrentCabinetChanged
    // still sees the old currentShelf, adopts the listed cabinet and shows it. A cabinet missing
    // from the list gives index -1, which that handler skips.
    if (cabinet != currentShelf) {
        // While the panel shows, the change of entry brings the cabinet up at once.
        selectCabinetComboBox->setCurrentIndex(indexOf(cabinet));
        currentShelf = cabinet;
    }
    // Covers a panel that already served no cabinet: any selection left in the list is cleared.
    if (!currentShelf)
        selectCabinetComboBox->setCurrentIndex(-1);
    // Placed for the cabinet, or for none, before it is shown, then raised and activated so the
    // keyboard goes to it.
    QuestionStacking::placePanel(this, currentShelf);
    QWidget::show();
    raise();
    activateWindow();
}

void QuickStartDialog::onShelvesChanged()
{
    // Clearing emits currentIndexChanged(-1), which the handler ignores because of the -1.
    selectCabinetComboBox->clear();
    if (VorendaGlobal::shelves.isEmpty()) {
        currentShelf = nullptr;
        return;
    }
    // Adding the first entry makes it current; that is no choice of the user's.
    refilling = true;
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        if (shelf)
            selectCabinetComboBox->addItem(cabinetShownName(*shelf), identity(shelf));
    }
    // Example: if the served cabinet was removed, indexOf gives -1, so the panel serves no cabinet
    // and the list shows no selection.
    const int index = indexOf(currentShelf);
    if (index == -1)
        currentShelf = nullptr;
    selectCabinetComboBox->setCurrentIndex(index);
    refilling = false;
}

void QuickStartDialog::onCurrentCabinetChanged(int index)
{
    // Only a pick made while the panel shows and the list is not being rebuilt changes the
    // cabinet.
    if (index == -1 || !isVisible() || refilling)
        return;
    VorendaShelf* chosen = shelfAt(index);
    // Picking the served cabinet again does nothing, and an entry whose cabinet is gone gives null
    // and is ignored.
    if (chosen && chosen != currentShelf) {
        currentShelf = chosen;
        chosen->show();
    }
}

// ---- Commands

DynamicAction* QuickStartDialog::addMenuAction(QMenu* menu, const QString& text, QVariant data, QObject* receiver,
                                               const char* member, int delay)
{
    // The action carries data and hands it back with its triggered(QVariant, bool) signal; member
    // is a SLOT() string, so the connection is matched by name at run time.
    DynamicAction* action = DynamicAction::create(menu, text, data, delay);
    connect(action, SIGNAL(triggered(QVariant, bool)), receiver, member);
    menu->addAction(action);
    return action;
}

bool QuickStartDialog::validCabinet()
{
    // With no cabinet served, a warning is shown and the command stops before any menu is built.
    if (!currentShelf) {
        MessageDialog message;
        message.exec(this, tr("Please select an existing cabinet or create a new cabinet!"), MessageDialog::Warning,
                     MessageDialog::OkButton);
        return false;
    }
    currentShelf->show();
    // The menus open from the panel's buttons: it stays above the cabinet it brought up.
    raise();
    return true;
}

QAction* QuickStartDialog::execMenu(QMenu* menu, QLabel* button)
{
    // The menu opens 8 pixels in from the button's right edge, halfway down; on a 120 by 30 button
    // that is (112, 15) in the button's coordinates, mapped to the screen.
    return menu->exec(button->mapToGlobal(QPoint(button->width() - 8, button->height() / 2)));
}

void QuickStartDialog::runCabinetMenu(QLabel* button, const std::function<void(VorendaShelf&, QMenu*)>& fill)
{
    if (!validCabinet())
        return;
    // A command may end the panel or the cabinet while the menu waits.
    const QPointer<QMenu> menu = new QMenu(this);
    // currentShelf is non-null here because validCabinet passed.
    fill(*currentShelf, menu);
    const bool chosen = execMenu(menu, button) != nullptr;
    // Deleting through the QPointer does nothing if the menu is already gone.
    delete menu.data();
    // A menu left without a choice leaves the user in the panel: the keyboard comes back
    // to it from the cabinet the command brought up.
    if (!chosen && isVisible()) {
        raise();
        activateWindow();
    }
}

void QuickStartDialog::onNewCategory()
{
    if (!validCabinet())
        return;
    // Guarded, so a cabinet deleted while the menu waits is not touched afterwards.
    const QPointer<VorendaShelf> shelf = currentShelf;
    const QPointer<QMenu> menu = new QMenu(this);
    shelf->createSubmenuForAddingCategory(menu, -1, false);
    QPointer<QAction> chosen;
    // Checked before exec: an empty menu is never shown.
    const bool empty = menu->isEmpty();
    if (!empty)
        chosen = execMenu(menu, newCategoryButton);
    if (shelf) {
        // The cabinet is brought forward and activated before the command runs in it.
        shelf->raise();
        shelf->activateWindow();
        // A cabinet without categories has no place to offer: the new one is its first.
        if (empty)
            shelf->doMenuAction(NewCategory, -1);
        else
            shelf->doMenuAction(chosen.data(), -1);
    }
    delete menu.data();
}

void QuickStartDialog::onAddItems()
{
    runCabinetMenu(addItemsButton, [](VorendaShelf& shelf, QMenu* menu) {
        // New items go into the category selected in the cabinet's view.
        shelf.createSubmenuForAddingItems(menu, shelf.view->getSelectedCategoryKey());
    });
}

void QuickStartDialog::onPersonalize()
{
    runCabinetMenu(personalizeButton, [](VorendaShelf& shelf, QMenu* menu) {
        shelf.createSubmenuForPersonalization(menu, -1, false);
    });
}

void QuickStartDialog::onDockToScreenEdge()
{
    runCabinetMenu(dockToScreenButton,
                   [](VorendaShelf& shelf, QMenu* menu) { shelf.createSubmenuForDockingCabinet(menu); });
}

void QuickStartDialog::onHelpAndSupport()
{
    // The panel is the quick start: its own entry is left out.
    runCabinetMenu(helpSupportButton,
                   [](VorendaShelf& shelf, QMenu* menu) { shelf.createSubmenuForHelpAndSupport(menu, true); });
}

// ---- Styles

void QuickStartDialog::onChangeStyle()
{
    runCabinetMenu(changeStyleButton, [this](VorendaShelf& shelf, QMenu* menu) {
        // One entry per style, with the style's key as the action's data and the name escaped for
        // menu text.
        for (auto it = VorendaGlobal::shelfStyles.cbegin(); it != VorendaGlobal::shelfStyles.cend(); ++it) {
            addMenuAction(menu, tr("%1 Style").arg(ShelfMenuEntries::escaped(it->name)), it.key(), this,
                          SLOT(onChangeStyle(QVariant, bool)), -1);
        }
        menu->addSeparator();
        // Customize starts on the pattern when the cabinet has one, otherwise on its colour; the
        // element travels in the action's data as an int.
        const StyleElement element = shelf.style.cabinetPattern.isEmpty() ? CabinetColor : CabinetPattern;
        addMenuAction(menu, tr("Customize..."), int(element), this, SLOT(onCustomizeStyle(QVariant, bool)), -1);
    });
}

bool QuickStartDialog::mayRestyle() const
{
    // Checked when the action fires, against the cabinet served at that moment; kiosk cabinets
    // keep their style.
    return currentShelf && !currentShelf->kiosk;
}

void QuickStartDialog::onChangeStyle(QVariant data, bool)
{
    bool isKey = false;
    // Data that does not convert to an int is ignored.
    const int key = data.toInt(&isKey);
    if (mayRestyle() && isKey)
        CabinetCommands(*currentShelf).changeStyle(key);
}

void QuickStartDialog::onCustomizeStyle(QVariant data, bool)
{
    bool isElement = false;
    const int element = data.toInt(&isElement);
    if (mayRestyle() && isElement)
        currentShelf->onPersonalize(2, StyleElement(element));
}

// ---- Window

void QuickStartDialog::ok()
{
    close();
}

void QuickStartDialog::closeEvent(QCloseEvent* event)
{
    // Closing only hides the panel and forgets its cabinet; ignoring the event keeps the widget,
    // so instance() goes on returning it.
    currentShelf = nullptr;
    hide();
    event->ignore();
}

void QuickStartDialog::showEvent(QShowEvent* event)
{
    // Pins the size the panel has when shown, so it cannot be resized.
    setFixedSize(size());
    QWidget::showEvent(event);
}

void QuickStartDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Escape, Return and Enter all close the panel as OK does; other keys are not passed on.
        close();
        event->accept();
        break;
    default:
        break;
    }
}
