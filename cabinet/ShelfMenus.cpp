/*
 * Builds the contents of a cabinet's menus: the right-click menus of the cabinet, of a category
 * and of items, and the Cabinet, Categories and Items menus of the menu bar. Each entry is an
 * addMenuAction call with a command type and a parameter that is a category key or -1, a shared
 * QAction of the cabinet, or a submenu that the cabinet, ShelfSubmenus or CategoryTargetMenus
 * fills. Small add helpers are shared by the context and bar menus, so an entry's text and command
 * match in both. Nothing runs here: ShelfMenuRunner executes the finished menu and dispatches the
 * chosen entry.
 */
#include "ShelfMenus.h"

#include "CategoryHeaderItem.h"
#include "CategoryTargetMenus.h"
#include "CategoryTreeNode.h"
#include "MyThumbnailView.h"
#include "QuitMenuEntry.h"
#include "ShelfMenuEntries.h"
#include "ShelfSubmenus.h"
#include "VorendaShelf.h"

#include <QMenu>

namespace {

// An entry for every item of the cabinet; no text makes a separator.
struct Entry {
    // A source string marked with QT_TRANSLATE_NOOP under the VorendaShelf context, translated
    // only when the entry is added.
    const char* text;
    // The separator's type is never read.
    MenuType type;
};

// The entries that items have in both of their menus, with their keys.
QString openText()
{
    // The tab puts the key into QMenu's shortcut column; the text only shows the key and binds no
    // shortcut.
    return VorendaShelf::tr("Open\t%1").arg(ShelfMenus::keyText(QKeySequence(Qt::Key_Enter)));
}

QString locateText()
{
    // Shift with Enter, the same combination the cabinet's keyboard handling maps to locating the
    // selection.
    return VorendaShelf::tr("Show in File Manager\t%1")
        .arg(ShelfMenus::keyText(QKeySequence(Qt::SHIFT + Qt::Key_Enter)));
}

QString removeText()
{
    return VorendaShelf::tr("Remove\t%1").arg(ShelfMenus::keyText(QKeySequence::Delete));
}

} // namespace

ShelfMenus::ShelfMenus(VorendaShelf& shelf)
    : shelf(shelf)
{
}

QString ShelfMenus::keyText(const QKeySequence& key)
{
    // NativeText renders the key in the platform's own way, with modifier symbols on macOS and
    // modifier words elsewhere.
    return key.toString(QKeySequence::NativeText);
}

// ---- Shared pieces

void ShelfMenus::addNewCabinet(QMenu* menu)
{
    // Each style entry of the submenu runs NewShelf.
    ShelfSubmenus(shelf).styleEntries(menu->addMenu(VorendaShelf::tr("New Cabinet")), NewShelf);
}

void ShelfMenus::addCabinetCommands(QMenu* menu)
{
    // The Escape hint matches the key the cabinet's keyboard handling maps to HideShelf.
    shelf.addMenuAction(menu, HideShelf,
                        VorendaShelf::tr("Hide Cabinet\t%1").arg(keyText(QKeySequence(Qt::Key_Escape))), -1, false, -1);
    shelf.addMenuAction(menu, DeleteShelf, VorendaShelf::tr("Delete Cabinet"), -1, false, -1);
}

void ShelfMenus::addModeActions(QMenu* menu)
{
    // The cabinet's shared actions; addActions does not give the menu ownership, so deleting the
    // menu leaves them.
    menu->addActions({shelf.fullScreenAction, shelf.kioskModeAction, shelf.stayOnTopAction, shelf.autoHideAction});
}

void ShelfMenus::addTail(QMenu* menu, int key)
{
    menu->addSeparator();
    shelf.createSubmenuForDockingCabinet(menu->addMenu(VorendaShelf::tr("Dock To Screen Edge")));
    shelf.createSubmenuForViewOptions(menu->addMenu(VorendaShelf::tr("View")));
    // The key passes on to personalization: -1 from the cabinet's context menu, a category's key
    // from a category's.
    shelf.createSubmenuForPersonalization(menu->addMenu(VorendaShelf::tr("Personalize")), key, true);
    // A doubled ampersand shows one ampersand, since a single one marks a mnemonic in Qt menus.
    shelf.createSubmenuForHelpAndSupport(menu->addMenu(VorendaShelf::tr("Help && Support")), false);
}

void ShelfMenus::addNewCategory(QMenu* menu, int key, const QString& text)
{
    // When the adding-category submenu is not filled, a plain NewCategory entry with the same text
    // and key is added after it.
    if (!shelf.createSubmenuForAddingCategory(menu->addMenu(text), key, true))
        shelf.addMenuAction(menu, NewCategory, text, key, true, -1);
}

void ShelfMenus::addToggleAndRename(QMenu* menu, const CategoryHeaderItem* header, const QString& name)
{
    const int key = header->getKey();
    // The text follows the header's current state, so the one entry toggles either way.
    const QString toggle = header->isExpanded() ? VorendaShelf::tr("Collapse '%1'") : VorendaShelf::tr("Expand '%1'");
    shelf.addMenuAction(menu, ToggleCategory, toggle.arg(name), key, true, -1);
    shelf.addMenuAction(menu, RenameCategory, VorendaShelf::tr("Rename '%1'").arg(name), key, true, -1);
}

void ShelfMenus::addMoveCategory(QMenu* menu, int key, const QString& name)
{
    CategoryTargetMenus(shelf).fillMovingCategory(menu->addMenu(VorendaShelf::tr("Move '%1' To").arg(name)), key);
}

void ShelfMenus::addRemoveCategory(QMenu* menu, int key, const QString& name)
{
    // Three scopes, each with the category key: the category alone, only its subcategories, or
    // both.
    QMenu* remove = menu->addMenu(VorendaShelf::tr("Remove '%1'").arg(name));
    shelf.addMenuAction(remove, RemoveCategory, VorendaShelf::tr("'%1' Only").arg(name), key, true, -1);
    shelf.addMenuAction(remove, RemoveSubcategories, VorendaShelf::tr("Subcategories Only"), key, true, -1);
    shelf.addMenuAction(remove, RemoveCategoryWithSubcategories, VorendaShelf::tr("'%1' And Subcategories").arg(name),
                        key, true, -1);
}

// ---- Context menus

void ShelfMenus::fillContextMenu(QMenu* menu, int categoryKey)
{
    // In kiosk mode the menu holds the kiosk action and nothing else, so that mode can still be
    // toggled from it.
    if (shelf.kiosk) {
        menu->addAction(shelf.kioskModeAction);
        return;
    }
    if (categoryKey == -1)
        fillCabinetContextMenu(menu);
    else
        fillCategoryContextMenu(menu, categoryKey);
    // The tail follows either menu; only the cabinet's menu (-1) ends with Quit.
    addTail(menu, categoryKey);
    if (categoryKey == -1)
        QuitMenuEntry::addTo(menu);
}

void ShelfMenus::fillCabinetContextMenu(QMenu* menu)
{
    addNewCabinet(menu);
    menu->addSeparator();
    addCabinetCommands(menu);
    menu->addSeparator();
    addNewCategory(menu, -1, VorendaShelf::tr("New Category"));
    shelf.createSubmenuForAddingItems(menu->addMenu(VorendaShelf::tr("Add Items")), -1);
    menu->addSeparator();
    // The cabinet-wide sort uses the with-subcategories orders with -1 as parameter.
    addSortOrders(menu, VorendaShelf::tr("Sort All Items"), SortAscendingWithSubcategories,
                  SortDescendingWithSubcategories, -1);
    menu->addAction(shelf.selectAllAction);
    // The list holds untranslated source strings; tr translates each one as its entry is added.
    for (const Entry& entry :
         {Entry{QT_TRANSLATE_NOOP("VorendaShelf", "Show All Names"), ShowNames},
          Entry{QT_TRANSLATE_NOOP("VorendaShelf", "Hide All Names"), HideNames},
          Entry{QT_TRANSLATE_NOOP("VorendaShelf", "Remove All Items"), RemoveCategoryItems},
          Entry{nullptr, NewCategory},
          Entry{QT_TRANSLATE_NOOP("VorendaShelf", "Expand All Categories"), ExpandAllCategories},
          Entry{QT_TRANSLATE_NOOP("VorendaShelf", "Collapse All Categories"), CollapseAllCategories},
          Entry{QT_TRANSLATE_NOOP("VorendaShelf", "Remove All Categories"), RemoveAllCategories}}) {
        if (entry.text)
            shelf.addMenuAction(menu, entry.type, VorendaShelf::tr(entry.text), -1, true, -1);
        else
            menu->addSeparator();
    }
    menu->addSeparator();
    addModeActions(menu);
}

void ShelfMenus::fillCategoryContextMenu(QMenu* menu, int key)
{
    addNewCategory(menu, key, VorendaShelf::tr("New Subcategory"));
    shelf.createSubmenuForAddingItems(menu->addMenu(VorendaShelf::tr("Add Items")), key);
    // Without a header for the key, only the two adding entries come from here; fillContextMenu
    // still appends the tail.
    const CategoryHeaderItem* header = shelf.view->getCategoryHeader(key);
    if (!header)
        return;
    // The escaped name goes into every text below through '%1'.
    const QString name = ShelfMenuEntries::escaped(header->getText());

    menu->addSeparator();
    QMenu* sort = menu->addMenu(VorendaShelf::tr("Sort Items"));
    addSortOrders(sort, VorendaShelf::tr("In '%1' Only").arg(name), SortAscending, SortDescending, key);
    addSortOrders(sort, VorendaShelf::tr("Include Subcategories"), SortAscendingWithSubcategories,
                  SortDescendingWithSubcategories, key);
    // Each pair becomes a submenu with the category's own entry and the one that includes its
    // subcategories.
    const struct {
        const char* title;
        MenuType own;
        MenuType withSubcategories;
    } pairs[] = {
        {QT_TRANSLATE_NOOP("VorendaShelf", "Select Items"), SelectCategoryItems, SelectCategoryItemsWithSubcategories},
        {QT_TRANSLATE_NOOP("VorendaShelf", "Show Names"), ShowNames, ShowNamesWithSubcategories},
        {QT_TRANSLATE_NOOP("VorendaShelf", "Hide Names"), HideNames, HideNamesWithSubcategories}};
    for (const auto& pair : pairs) {
        QMenu* submenu = menu->addMenu(VorendaShelf::tr(pair.title));
        shelf.addMenuAction(submenu, pair.own, VorendaShelf::tr("In '%1' Only").arg(name), key, true, -1);
        shelf.addMenuAction(submenu, pair.withSubcategories, VorendaShelf::tr("Include Subcategories"), key, true, -1);
    }

    menu->addSeparator();
    addToggleAndRename(menu, header, name);
    addMoveCategory(menu, key, name);
    menu->addSeparator();
    addRemoveCategory(menu, key, name);
    // Item removal has the same three scopes as category removal: this category's items, its
    // subcategories' items, or both.
    QMenu* removeItems = menu->addMenu(VorendaShelf::tr("Remove Items"));
    shelf.addMenuAction(removeItems, RemoveCategoryItems, VorendaShelf::tr("From '%1' Only").arg(name), key, true, -1);
    shelf.addMenuAction(removeItems, RemoveSubcategoryItems, VorendaShelf::tr("From Subcategories Only"), key, true,
                        -1);
    shelf.addMenuAction(removeItems, RemoveCategoryItemsWithSubcategories,
                        VorendaShelf::tr("From '%1' And Subcategories").arg(name), key, true, -1);
}

void ShelfMenus::fillItemMenu(QMenu* menu, int itemCount)
{
    // Open comes first because it is the only entry a kiosk-mode item menu keeps.
    shelf.addMenuAction(menu, OpenItems, openText(), -1, false, -1);
    if (shelf.kiosk)
        return;
    shelf.addMenuAction(menu, LocateItems, locateText(), -1, false, -1);
    menu->addAction(shelf.toggleNameAction);
    // Rename and Properties act on one item, so they appear only when the menu is for a single
    // item.
    if (itemCount == 1) {
        shelf.addMenuAction(menu, RenameItem, VorendaShelf::tr("Rename\tF2"), -1, false, -1);
        menu->addAction(shelf.propertiesAction);
    }
    shelf.addMenuAction(menu, RemoveItems, removeText(), -1, false, -1);
    shelf.addMenuAction(menu, RefreshThumbnail, VorendaShelf::tr("Refresh Thumbnail"), -1, false, -1);
    shelf.addMenuAction(menu, SetCustomThumbnail, VorendaShelf::tr("Set Custom Thumbnail..."), -1, false, -1);
    menu->addSeparator();
    menu->addActions({shelf.cutAction, shelf.copyAction, shelf.pasteAction});
    menu->addSeparator();
    // The item menu passes false for the flag addMoveItems names dynamic; the Items bar menu
    // passes true.
    addMoveItems(menu, MoveItems, false);
}

void ShelfMenus::addMoveItems(QMenu* menu, MenuType command, bool dynamic)
{
    QMenu* moveTo = menu->addMenu(VorendaShelf::tr("Move To"));
    // Out of every category, then into each one.
    shelf.addMenuAction(moveTo, command, VorendaShelf::tr("(here)"), -1, dynamic, -1);
    // The loop owns the returned nodes: each is deleted right after its submenu is built, so no
    // entry may keep a node.
    const QList<CategoryTreeNode*> nodes = shelf.view->getCategoryTree(-1);
    for (CategoryTreeNode* node : nodes) {
        shelf.createSubmenuForMovingItems(node, moveTo, command, dynamic);
        delete node;
    }
}

// ---- Menu-bar menus

void ShelfMenus::fillCabinetMenu(QMenu* menu)
{
    addNewCabinet(menu);
    menu->addSeparator();
    addCabinetCommands(menu);
    menu->addSeparator();
    addModeActions(menu);
    menu->addSeparator();
    shelf.createSubmenuForDockingCabinet(menu->addMenu(VorendaShelf::tr("Dock To Screen Edge")));
    // The bar's Cabinet menu ends with Quit, like the cabinet's context menu.
    QuitMenuEntry::addTo(menu);
}

void ShelfMenus::fillCategoriesMenu(QMenu* menu, int categoryKey)
{
    // The general entries always appear; the category entries below appear only when the view has
    // a header for the selected key.
    addNewCategory(menu, -1, VorendaShelf::tr("New Category"));
    menu->addSeparator();
    shelf.addMenuAction(menu, ExpandAllCategories, VorendaShelf::tr("Expand All"), -1, true, -1);
    shelf.addMenuAction(menu, CollapseAllCategories, VorendaShelf::tr("Collapse All"), -1, true, -1);
    shelf.addMenuAction(menu, RemoveAllCategories, VorendaShelf::tr("Remove All"), -1, true, -1);
    const CategoryHeaderItem* header = shelf.view->getCategoryHeader(categoryKey);
    if (!header)
        return;
    const QString name = ShelfMenuEntries::escaped(header->getText());
    menu->addSeparator();
    addToggleAndRename(menu, header, name);
    menu->addSeparator();
    addMoveCategory(menu, categoryKey, name);
    addRemoveCategory(menu, categoryKey, name);
}

void ShelfMenus::fillItemsMenu(QMenu* menu)
{
    // Read once: the key, its header (possibly null) and the selection count drive every choice
    // below.
    const int key = shelf.view->getSelectedCategoryKey();
    const CategoryHeaderItem* header = shelf.view->getCategoryHeader(key);
    const int selected = shelf.view->getSelectedItems().size();

    shelf.createSubmenuForAddingItems(menu->addMenu(VorendaShelf::tr("Add Items")), key);
    menu->addSeparator();
    // Example: with two items selected, Open through Set Custom Thumbnail appear but Rename and
    // Properties do not; with none, only Add Items, Paste and the submenus remain.
    if (selected > 0) {
        shelf.addMenuAction(menu, OpenSelectedItems, openText(), -1, true, -1);
        shelf.addMenuAction(menu, LocateSelectedItems, locateText(), -1, true, -1);
        if (selected == 1) {
            shelf.addMenuAction(menu, RenameSelectedItem, VorendaShelf::tr("Rename\tF2"), -1, true, -1);
            menu->addAction(shelf.propertiesAction);
        }
        shelf.addMenuAction(menu, RemoveSelectedItems, removeText(), -1, true, -1);
        shelf.addMenuAction(menu, RefreshSelectedThumbnails, VorendaShelf::tr("Refresh Thumbnail"), -1, true, -1);
        shelf.addMenuAction(menu, SetCustomThumbnail, VorendaShelf::tr("Set Custom Thumbnail..."), -1, true, -1);
        menu->addSeparator();
        menu->addActions({shelf.cutAction, shelf.copyAction});
    }
    // Paste needs no selection, so it stays outside the check.
    menu->addAction(shelf.pasteAction);
    menu->addSeparator();
    addItemsSubmenus(menu, key, header, selected > 0);
    // Move To acts on the selection, so it appears only with one.
    if (selected > 0)
        addMoveItems(menu, MoveSelectedItems, true);
}

// `parameter`, a category key or -1, goes unchanged to both orders.
void ShelfMenus::addSortOrders(QMenu* menu, const QString& title, MenuType ascending, MenuType descending,
                               int parameter)
{
    QMenu* orders = menu->addMenu(title);
    shelf.addMenuAction(orders, ascending, VorendaShelf::tr("Ascending Order"), parameter, true, -1);
    shelf.addMenuAction(orders, descending, VorendaShelf::tr("Descending Order"), parameter, true, -1);
}

void ShelfMenus::addItemsSubmenus(QMenu* menu, int key, const CategoryHeaderItem* header, bool selection)
{
    // Without a header the name is empty, but it never shows: every text using it is added only
    // under a header.
    const QString name = header ? ShelfMenuEntries::escaped(header->getText()) : QString();
    QMenu* sort = menu->addMenu(VorendaShelf::tr("Sort"));
    addSortOrders(sort, VorendaShelf::tr("All Items"), SortAscendingWithSubcategories, SortDescendingWithSubcategories,
                  -1);
    if (header) {
        sort->addSeparator();
        addSortOrders(sort, VorendaShelf::tr("In '%1' Only").arg(name), SortAscending, SortDescending, key);
        addSortOrders(sort, VorendaShelf::tr("In '%1' And Subcategories").arg(name), SortAscendingWithSubcategories,
                      SortDescendingWithSubcategories, key);
    }

    // Each submenu: its entry for all items, the one for the selection (disabled
    // without one), and, for a selected category, its own items and those below it.
    const QString deleteKey = keyText(QKeySequence::Delete);
    // In the Select row, selectedText is empty, so that submenu gets no selection entry; its All
    // Items shows the Select All key.
    const struct {
        QString title;
        QString allText;
        MenuType all;
        QString selectedText;
        MenuType selected;
        QString ownText;
        MenuType own;
        QString belowText;
        MenuType below;
    } rows[] = {
        {VorendaShelf::tr("Select"), VorendaShelf::tr("All Items\t%1").arg(keyText(QKeySequence::SelectAll)),
         SelectCategoryItemsWithSubcategories, QString(), SelectCategoryItems,
         VorendaShelf::tr("In '%1' Only").arg(name), SelectCategoryItems,
         VorendaShelf::tr("In '%1' And Subcategories").arg(name), SelectCategoryItemsWithSubcategories},
        {VorendaShelf::tr("Show Names"), VorendaShelf::tr("All Items"), ShowNames, VorendaShelf::tr("Selected Items"),
         ShowSelectedNames, VorendaShelf::tr("In '%1' Only").arg(name), ShowNames,
         VorendaShelf::tr("In '%1' And Subcategories").arg(name), ShowNamesWithSubcategories},
        {VorendaShelf::tr("Hide Names"), VorendaShelf::tr("All Items"), HideNames, VorendaShelf::tr("Selected Items"),
         HideSelectedNames, VorendaShelf::tr("In '%1' Only").arg(name), HideNames,
         VorendaShelf::tr("In '%1' And Subcategories").arg(name), HideNamesWithSubcategories},
        {VorendaShelf::tr("Remove"), VorendaShelf::tr("All Items"), RemoveCategoryItems,
         VorendaShelf::tr("Selected Items\t%1").arg(deleteKey), RemoveSelectedItems,
         VorendaShelf::tr("From '%1' Only").arg(name), RemoveCategoryItems,
         VorendaShelf::tr("From '%1' And Subcategories").arg(name), RemoveCategoryItemsWithSubcategories},
    };
    for (const auto& row : rows) {
        QMenu* submenu = menu->addMenu(row.title);
        shelf.addMenuAction(submenu, row.all, row.allText, -1, true, -1);
        // Every other row adds its selection entry even without a selection, disabled then, so the
        // submenu keeps its shape.
        if (!row.selectedText.isEmpty())
            shelf.addMenuAction(submenu, row.selected, row.selectedText, -1, true, -1)->setEnabled(selection);
        // Without a header, the submenu ends after its entries for all items and the selection.
        if (!header)
            continue;
        submenu->addSeparator();
        // These take the category key, while the all-items and selection entries take -1.
        shelf.addMenuAction(submenu, row.own, row.ownText, key, true, -1);
        shelf.addMenuAction(submenu, row.below, row.belowText, key, true, -1);
    }
}
