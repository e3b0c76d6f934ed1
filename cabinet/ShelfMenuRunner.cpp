/*
 * Runs each of a cabinet's menus the same way. It checks that no other menu or add progress is up,
 * sets a flag that holds the cabinet open, and builds a QMenu parented to the cabinet with
 * ShelfMenus or ShelfSubmenus. It then runs that menu with a blocking exec, and runs the chosen
 * command through the cabinet's command dispatcher once the flag is cleared. Because exec spins a
 * nested event loop, the cabinet can be destroyed while a menu shows, so each step after it checks
 * a QPointer to the cabinet first. Bar menus loop in showBarMenu, moving to a neighbouring button
 * whenever runBarMenu reports a Left or Right step, and the VorendaShelf handlers at the end only
 * forward to these methods.
 */
#include "ShelfMenuRunner.h"

#include "AddProgressWidget.h"
#include "BarMenuWalk.h"
#include "CategoryHeaderItem.h"
#include "ItemCommands.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "ShelfMenus.h"
#include "ShelfParts.h"
#include "ShelfStatusBar.h"
#include "ShelfSubmenus.h"
#include "SkinWidget.h"
#include "VorendaShelf.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace {

// Set while a menu of the cabinet shows, so the cabinet does not auto-hide under it;
// cleared on every way out, also when the cabinet went away meanwhile.
class MenuOpenFlag {
public:
    explicit MenuOpenFlag(VorendaShelf& shelf)
        : shelf(&shelf)
    {
        shelf.menuOpen = true;
    }
    ~MenuOpenFlag() { clear(); }
    // Copies are refused, so exactly one flag resets menuOpen for each menu that opens.
    MenuOpenFlag(const MenuOpenFlag&) = delete;
    MenuOpenFlag& operator=(const MenuOpenFlag&) = delete;

    // Dropping the pointer makes a later clear(), and the destructor's, write nothing, so clearing
    // early before a command is harmless.
    void clear()
    {
        if (shelf)
            shelf->menuOpen = false;
        shelf = nullptr;
    }

private:
    // A QPointer, because the cabinet can be destroyed during the menu's exec; the flag then finds
    // it null and skips the write.
    QPointer<VorendaShelf> shelf;
};

} // namespace

ShelfMenuRunner::ShelfMenuRunner(VorendaShelf& shelf)
    : shelf(shelf)
{
}

// Refuses while AddProgressWidget shows or menuOpen is set; on success it hides the view's
// floating label before any menu opens.
bool ShelfMenuRunner::mayOpen()
{
    // Menus do not stack: a second one would run inside the first's wait.
    if (AddProgressWidget::visible() || shelf.menuOpen)
        return false;
    shelf.view->hideFloatingLabel();
    return true;
}

QAction* ShelfMenuRunner::run(QMenu* menu, const QPoint& pos)
{
    const QPointer<VorendaShelf> self(&shelf);
    // Held as a QPointer, so an entry deleted during the nested event loop reads as null instead
    // of dangling.
    QPointer<QAction> chosen = menu->exec(pos);
    // The closed menu leaves the screen before the command runs.
    if (chosen && self)
        QCoreApplication::processEvents();
    // Null whenever the cabinet was destroyed, so callers never get an entry of a menu that went
    // with it.
    return self ? chosen.data() : nullptr;
}

void ShelfMenuRunner::showContextMenuAt(const QPoint& pos)
{
    // Example: a right-click inside the viewport gets the selected category's key, while one on a
    // bar or the frame falls outside the rect and gets -1, the cabinet menu.
    const QPoint inViewport = shelf.view->viewport()->mapFromGlobal(pos);
    const int key = shelf.view->viewport()->rect().contains(inViewport) ? shelf.view->getSelectedCategoryKey() : -1;
    showContextMenu(key, pos);
}

void ShelfMenuRunner::showContextMenu(int categoryKey, const QPoint& pos)
{
    if (shelf.statusMessageShown)
        ShelfStatusBar(shelf).update();
    if (!mayOpen())
        return;
    const QPointer<VorendaShelf> self(&shelf);
    MenuOpenFlag open(shelf);
    // Parented to the cabinet, so it goes with the cabinet if that is destroyed during exec;
    // otherwise it is deleted at the end.
    const QPointer<QMenu> menu = new QMenu(&shelf);
    ShelfMenus(shelf).fillContextMenu(menu, categoryKey);
    const QPointer<QAction> chosen = run(menu, pos);
    if (!self)
        return;
    // Cleared before the command runs, so a command that opens a menu of its own passes mayOpen.
    open.clear();
    ShelfParts::of(shelf).commands.runPlain(chosen, categoryKey);
    delete menu.data();
}

void ShelfMenuRunner::showItemMenu(const QList<AbstractThumbnailItem*>& items, const QPoint& pos)
{
    if (shelf.statusMessageShown)
        ShelfStatusBar(shelf).update();
    if (items.isEmpty() || !mayOpen())
        return;
    // Items are held as QPointers across exec, since the nested event loop can delete some; the
    // command gets only what ItemCommands::present passes from that held list.
    const QList<QPointer<MyThumbnailItem>> held = ItemCommands::guarded(items);
    const QPointer<VorendaShelf> self(&shelf);
    MenuOpenFlag open(shelf);
    const QPointer<QMenu> menu = new QMenu(&shelf);
    ShelfMenus(shelf).fillItemMenu(menu, items.size());
    const QPointer<QAction> chosen = run(menu, pos);
    if (!self)
        return;
    open.clear();
    if (chosen)
        ShelfParts::of(shelf).commands.runOnItems(chosen, ItemCommands::present(held));
    // The command itself can destroy the cabinet, and the menu with it, so self is checked once
    // more before the delete.
    if (self)
        delete menu.data();
}

QLabel* ShelfMenuRunner::buttonOf(const VorendaShelf& shelf, BarMenu which)
{
    // The enum value indexes this array, so its order must follow BarMenu's enumerators exactly;
    // skinOf keeps the same order.
    QLabel* const buttons[] = {shelf.cabinetMenuButton, shelf.categoriesMenuButton,  shelf.itemsMenuButton,
                               shelf.viewMenuButton,    shelf.personalizeMenuButton, shelf.helpMenuButton};
    return buttons[which];
}

SkinWidget* ShelfMenuRunner::skinOf(BarMenu which) const
{
    SkinWidget* const skins[] = {shelf.cabinetMenuButtonSkin,     shelf.categoriesMenuButtonSkin,
                                 shelf.itemsMenuButtonSkin,       shelf.viewMenuButtonSkin,
                                 shelf.personalizeMenuButtonSkin, shelf.helpMenuButtonSkin};
    return skins[which];
}

void ShelfMenuRunner::fillBarMenu(QMenu* menu, BarMenu which, int categoryKey)
{
    switch (which) {
    case Cabinet:
        ShelfMenus(shelf).fillCabinetMenu(menu);
        break;
    case Categories:
        ShelfMenus(shelf).fillCategoriesMenu(menu, categoryKey);
        break;
    case Items:
        ShelfMenus(shelf).fillItemsMenu(menu);
        break;
    case View:
        ShelfSubmenus(shelf).viewOptions(menu);
        break;
    case Personalize:
        // Personalize gets -1 here, where the context menus' tail passes the category key the menu
        // was opened for.
        ShelfSubmenus(shelf).personalization(menu, -1, true);
        break;
    case Help:
        ShelfSubmenus(shelf).helpAndSupport(menu, false);
        break;
    }
}

ShelfMenuRunner::BarMenu ShelfMenuRunner::neighbour(BarMenu which, int step) const
{
    // Example with six menus: from Cabinet (0) with step -1, (0 - 1 + 6) % 6 gives Help (5); from
    // Help with step 1, (5 + 1 + 6) % 6 gives Cabinet. Adding count keeps the left operand
    // non-negative.
    constexpr int count = Help + 1;
    int at = which;
    // At most the five other buttons are tried; if none qualifies, the walk stays on `which`.
    for (int tried = 1; tried < count; ++tried) {
        at = (at + step + count) % count;
        // A bar that is hidden whole still walks its menus.
        const QLabel* button = buttonOf(shelf, BarMenu(at));
        // A button qualifies when it is visible relative to the cabinet; while the cabinet itself
        // is not shown, every button qualifies.
        if (button->isVisibleTo(&shelf) || !shelf.isVisible())
            return BarMenu(at);
    }
    return which;
}

void ShelfMenuRunner::showBarMenu(BarMenu which, bool byKeyboard)
{
    const QPointer<VorendaShelf> self(&shelf);
    // A loop, not a call within the call: the user may walk the bar round and round.
    for (;;) {
        const int step = runBarMenu(which, byKeyboard);
        // A step of 0 means the menu closed without Left or Right, and a destroyed cabinet ends
        // the walk as well.
        if (!step || !self)
            return;
        which = neighbour(which, step);
        // Every menu after the first is reached by keyboard, so it highlights its first entry.
        byKeyboard = true;
    }
}

int ShelfMenuRunner::runBarMenu(BarMenu which, bool byKeyboard)
{
    if (shelf.statusMessageShown)
        ShelfStatusBar(shelf).update();
    if (!mayOpen())
        return 0;
    const QPointer<VorendaShelf> self(&shelf);
    // Read before exec, because the selection can change while the menu is up and the Categories
    // entries must act on the category the menu was built for.
    const int categoryKey = shelf.view->getSelectedCategoryKey();
    MenuOpenFlag open(shelf);
    const QPointer<QMenu> menu = new QMenu(&shelf);
    fillBarMenu(menu, which, categoryKey);
    QLabel* button = buttonOf(shelf, which);
    // Plain entries (new cabinets, styles, category places) run once the menu is gone;
    // the other menus' entries have run themselves.
    const bool plainEntries = which == Cabinet || which == Categories || which == Personalize;
    // The walk watches the menu for Left and Right; its step is read only while the menu still
    // exists.
    const BarMenuWalk* walk = new BarMenuWalk(menu, byKeyboard);
    QPointer<QAction> chosen = menu->exec(button->mapToGlobal(button->rect().bottomLeft()));
    if (!self)
        return 0;
    // If the menu went away during exec, the step is 0 and the walk ends.
    const int step = menu ? walk->step() : 0;
    // The click left the button pressed and the menu took the pointer's hover.
    if (SkinWidget* skin = skinOf(which))
        skin->setBackground(shelf.menuButtonBackground);
    if (chosen && plainEntries) {
        QCoreApplication::processEvents();
        // processEvents can run anything queued, including the cabinet's destruction, so self is
        // checked right after it.
        if (!self)
            return 0;
    }
    open.clear();
    // Only the Categories menu passes its key; Cabinet and Personalize entries get -1.
    if (plainEntries)
        ShelfParts::of(shelf).commands.runPlain(chosen, which == Categories ? categoryKey : -1);
    delete menu.data();
    // A command that destroyed the cabinet yields 0, which ends the loop in showBarMenu.
    return self ? step : 0;
}

// ---- The cabinet's entry points

void VorendaShelf::showContextMenu(int categoryKey, const QPoint& pos)
{
    ShelfMenuRunner(*this).showContextMenu(categoryKey, pos);
}

void VorendaShelf::contextMenuEvent(QContextMenuEvent* event)
{
    onShowContextMenu(event);
}

void VorendaShelf::onShowContextMenu(QContextMenuEvent* event)
{
    if (event)
        ShelfMenuRunner(*this).showContextMenuAt(event->globalPos());
}

void VorendaShelf::onShowCategoryContextMenu(CategoryHeaderItem* item, QGraphicsSceneContextMenuEvent* event)
{
    // Without an event, the menu opens at the pointer's current screen position.
    if (item)
        ShelfMenuRunner(*this).showContextMenu(item->getKey(), event ? event->screenPos() : QCursor::pos());
}

void VorendaShelf::onShowItemContextMenu(QList<AbstractThumbnailItem*> items, QGraphicsSceneContextMenuEvent* event)
{
    ShelfMenuRunner(*this).showItemMenu(items, event ? event->screenPos() : QCursor::pos());
}

void VorendaShelf::onCabinetMenu()
{
    ShelfMenuRunner(*this).showBarMenu(ShelfMenuRunner::Cabinet);
}

void VorendaShelf::onCategoriesMenu()
{
    ShelfMenuRunner(*this).showBarMenu(ShelfMenuRunner::Categories);
}

void VorendaShelf::onItemsMenu()
{
    ShelfMenuRunner(*this).showBarMenu(ShelfMenuRunner::Items);
}

void VorendaShelf::onViewMenu()
{
    ShelfMenuRunner(*this).showBarMenu(ShelfMenuRunner::View);
}

void VorendaShelf::onPersonalizeMenu()
{
    ShelfMenuRunner(*this).showBarMenu(ShelfMenuRunner::Personalize);
}

void VorendaShelf::onHelpMenu()
{
    ShelfMenuRunner(*this).showBarMenu(ShelfMenuRunner::Help);
}
