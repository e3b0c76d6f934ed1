/*
 * Builds the category-place submenus for the shelf by walking CategoryTreeNode lists fetched from
 * the view. Each category becomes a submenu titled with its escaped name, holding actions made
 * through VorendaShelf::addMenuAction with that category's key. Moving items offers only "(here)";
 * moving or adding a category offers places before, inside and after, leaving one key and its
 * subtree out. The fill methods fetch the top list themselves, free its nodes when they return,
 * and can delete a menu left empty. The shelf's createSubmenu… methods each make a short-lived
 * CategoryTargetMenus and forward to it.
 */
#include "CategoryTargetMenus.h"

#include "CategoryHeaderItem.h"
#include "CategoryTreeNode.h"
#include "MyThumbnailView.h"
#include "ShelfMenuEntries.h"
#include "VorendaShelf.h"

#include <QMenu>

#include <memory>
#include <vector>

namespace {

QString here()
{
    return VorendaShelf::tr("(here)");
}

// The places beside a category are told apart by its name: the menu shows them one
// above and one below its submenu.
QString before(const CategoryTreeNode* node)
{
    return VorendaShelf::tr("(before “%1”)").arg(ShelfMenuEntries::escaped(node->header->getText()));
}

QString after(const CategoryTreeNode* node)
{
    return VorendaShelf::tr("(after “%1”)").arg(ShelfMenuEntries::escaped(node->header->getText()));
}

// Takes the category tree below `key`; the nodes are freed when the list goes.
std::vector<std::unique_ptr<CategoryTreeNode>> treeBelow(const MyThumbnailView* view, int key)
{
    std::vector<std::unique_ptr<CategoryTreeNode>> nodes;
    // The caller owns the nodes returned; wrapping each at once frees them however the caller
    // returns.
    const QList<CategoryTreeNode*> tree = view->getCategoryTree(key);
    for (CategoryTreeNode* node : tree)
        nodes.emplace_back(node);
    return nodes;
}

} // namespace

CategoryTargetMenus::CategoryTargetMenus(VorendaShelf& shelf)
    : shelf(shelf)
{
}

QMenu* CategoryTargetMenus::addCategorySubmenu(CategoryTreeNode* node, QMenu* menu)
{
    // A node without a header gets no submenu, and the callers then add nothing for it.
    if (!node || !node->header || !menu)
        return nullptr;
    return menu->addMenu(ShelfMenuEntries::escaped(node->header->getText()));
}

void CategoryTargetMenus::addMovingItems(CategoryTreeNode* node, QMenu* menu, MenuType command, bool dynamic)
{
    QMenu* submenu = addCategorySubmenu(node, menu);
    if (!submenu)
        return;
    // "(here)" comes first, then one nested submenu per child, at every depth.
    shelf.addMenuAction(submenu, command, here(), node->key, dynamic, -1);
    for (CategoryTreeNode* child : qAsConst(node->children))
        addMovingItems(child, submenu, command, dynamic);
}

void CategoryTargetMenus::addMovingCategory(CategoryTreeNode* node, QMenu* menu, int movedKey, int index)
{
    addPlaces(node, menu, movedKey, index, {MoveCategoryBefore, MoveCategoryInto, MoveCategoryAfter});
}

void CategoryTargetMenus::addAddingCategory(CategoryTreeNode* node, QMenu* menu, int excludedKey, int index)
{
    addPlaces(node, menu, excludedKey, index, {NewCategoryBefore, NewCategoryInside, NewCategoryAfter});
}

// The places count the skipped category too, so no "before" place is offered where
// the skipped category is first: that is where it already stands.
void CategoryTargetMenus::addPlaces(CategoryTreeNode* node, QMenu* menu, int skippedKey, int index,
                                    const PlaceCommands& commands)
{
    if (!node || !node->header || !menu)
        return;
    // Only the first sibling gets a "before" entry: for siblings A then B, "after A" and "before
    // B" are the same place, so each gap is offered once.
    if (index == 0)
        shelf.addMenuAction(menu, commands.before, before(node), node->key, false, -1);
    QMenu* submenu = addCategorySubmenu(node, menu);
    const QList<CategoryTreeNode*>& children = node->children;
    // A category whose only child is the skipped one would otherwise get an empty submenu; it gets
    // "(here)" instead, like a leaf.
    const bool onlySkipped = children.size() == 1 && children.first() && children.first()->key == skippedKey;
    if (children.isEmpty() || onlySkipped) {
        shelf.addMenuAction(submenu, commands.into, here(), node->key, false, -1);
    } else {
        for (int j = 0; j < children.size(); ++j) {
            CategoryTreeNode* child = children.at(j);
            if (child && child->key != skippedKey)
                addPlaces(child, submenu, skippedKey, j, commands);
        }
    }
    // Always last, below the node's submenu, so the order reads before, inside, after.
    shelf.addMenuAction(menu, commands.after, after(node), node->key, false, -1);
}

QMenu* CategoryTargetMenus::fillAddingCategory(QMenu* menu, int categoryKey, bool deleteIfEmpty)
{
    if (!menu)
        return nullptr;
    const auto nodes = treeBelow(shelf.view, categoryKey);
    // `i` is each top node's place among the children of `categoryKey`, which decides whether it
    // gets a "before" entry.
    for (size_t i = 0; i < nodes.size(); ++i)
        addAddingCategory(nodes[i].get(), menu, -1, int(i));
    if (menu->isEmpty() && deleteIfEmpty) {
        delete menu;
        return nullptr;
    }
    return menu;
}

QMenu* CategoryTargetMenus::fillMovingCategory(QMenu* menu, int movedKey)
{
    if (!menu)
        return nullptr;
    // Moving a category offers every level, so the walk starts from the top.
    const auto nodes = treeBelow(shelf.view, -1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The moved category and its subtree are left out, but `i` still counts it, as addPlaces
        // expects.
        if (nodes[i]->key != movedKey)
            addMovingCategory(nodes[i].get(), menu, movedKey, int(i));
    }
    // Deleted whenever empty, unlike fillAddingCategory, which asks its caller.
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

// ---- The cabinet's entry points

void VorendaShelf::createSubmenuForMovingItems(CategoryTreeNode* node, QMenu* menu, MenuType command, bool dynamic)
{
    // Each entry point builds a temporary that holds only a reference to this shelf.
    CategoryTargetMenus(*this).addMovingItems(node, menu, command, dynamic);
}

void VorendaShelf::createSubmenuForMovingCategory(CategoryTreeNode* node, QMenu* menu, int movedKey, int index)
{
    CategoryTargetMenus(*this).addMovingCategory(node, menu, movedKey, index);
}

void VorendaShelf::createSubmenuForAddingCategory(CategoryTreeNode* node, QMenu* menu, int excludedKey, int index)
{
    CategoryTargetMenus(*this).addAddingCategory(node, menu, excludedKey, index);
}

QMenu* VorendaShelf::createSubmenuForAddingCategory(QMenu* menu, int categoryKey, bool deleteIfEmpty)
{
    return CategoryTargetMenus(*this).fillAddingCategory(menu, categoryKey, deleteIfEmpty);
}
