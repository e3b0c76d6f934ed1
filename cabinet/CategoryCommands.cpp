/*
 * Carries out the shelf's category commands on its thumbnail view: expanding, toggling, renaming,
 * deleting, adding and moving category headers. Most commands find the header by key in the view
 * and do nothing when it is not there. The commands that add or move a category schedule a save of
 * the shelf's data file when the view takes the change. Deleting asks first through
 * ShelfCategories and goes on only when the answer is yes and the shelf still exists.
 */
#include "CategoryCommands.h"

#include "CategoryHeaderItem.h"
#include "MyThumbnailView.h"
#include "NewCategoryNaming.h"
#include "OverrideCursor.h"
#include "ShelfCategories.h"
#include "ShelfParts.h"
#include "ShelfStatusBar.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QPointer>

CategoryCommands::CategoryCommands(VorendaShelf& shelf)
    : shelf(shelf)
{
}

void CategoryCommands::expandAll(bool expand)
{
    const QList<CategoryHeaderItem*> headers = shelf.view->getCategoryHeaderList(-1, true);
    for (CategoryHeaderItem* header : headers) {
        if (header)
            header->setExpanded(expand);
    }
}

void CategoryCommands::toggle(int categoryKey)
{
    if (CategoryHeaderItem* header = shelf.view->getCategoryHeader(categoryKey))
        header->toggle();
}

void CategoryCommands::rename(int categoryKey)
{
    if (CategoryHeaderItem* header = shelf.view->getCategoryHeader(categoryKey)) {
        shelf.view->setFocus(Qt::OtherFocusReason);
        header->editText();
    }
}

void CategoryCommands::remove(int categoryKey, bool subcategoriesOnly, bool recurse)
{
    // deleteRequest may outlive the shelf; the QPointer shows whether `shelf` still exists once it
    // returns, and nothing touches it otherwise.
    const QPointer<VorendaShelf> self(&shelf);
    bool ok = false;
    ShelfCategories(shelf).deleteRequest(categoryKey, subcategoriesOnly, recurse, &ok);
    if (!self || !ok)
        return;
    OverrideCursor busy(Qt::BusyCursor);
    shelf.view->removeCategory(categoryKey, subcategoriesOnly, recurse, true);
}

void CategoryCommands::removeAll()
{
    const QPointer<VorendaShelf> self(&shelf);
    bool ok = false;
    // Key -1 with recursion asks once about every category of the shelf.
    ShelfCategories(shelf).deleteRequest(-1, false, true, &ok);
    if (!self || !ok)
        return;
    OverrideCursor busy(Qt::BusyCursor);
    // The list shrinks as categories go: the keys are taken first.
    QList<int> keys;
    const QList<CategoryHeaderItem*> roots = shelf.view->getRootCategoryHeaderList();
    for (CategoryHeaderItem* header : roots) {
        if (header)
            keys.append(header->getKey());
    }
    const bool childrenOnly = false;
    const bool recursive = true;
    for (int key : qAsConst(keys))
        shelf.view->removeCategory(key, childrenOnly, recursive);
}

void CategoryCommands::add(int parentKey)
{
    addNewCategory(parentKey, -1);
}

void CategoryCommands::addNewCategory(int parentKey, int position)
{
    MyThumbnailView* view = shelf.view;
    // A parent of -1 means the top level, so the default name is "Category"; any other parent
    // gives "Subcategory".
    const QString name = parentKey != -1 ? VorendaShelf::tr("Subcategory") : VorendaShelf::tr("Category");
    CategoryHeaderItem* header = ShelfCategories(shelf).newHeader(name);
    // One above the view's last category key: a last key of 7 gives the new category 8.
    const int key = view->getLastCategoryKey() + 1;
    if (!view->setCategoryHeader(key, header, parentKey, position, true)) {
        // Only a parent that is no category is refused; the header then stays ours.
        VorendaGlobal::addToLog(
            QStringLiteral("VorendaShelf (%1): No new category under %2").arg(shelf.name).arg(parentKey));
        delete header;
        return;
    }
    view->setFocus(Qt::OtherFocusReason);
    header->editText();
    VorendaShelf* owner = &shelf;
    // The raw pointer is captured because the callback runs later; it schedules another save and
    // refreshes the status bar once the naming is reported.
    NewCategoryNaming::watch(view, header, [owner] {
        ShelfParts::of(*owner).dataFile.scheduleSave();
        ShelfStatusBar(*owner).update();
    });
    // Scheduled now too, so the new header is saved even before a name is typed.
    ShelfParts::of(shelf).dataFile.scheduleSave();
}

void CategoryCommands::move(int movedKey, int targetKey, Placement placement)
{
    MyThumbnailView* view = shelf.view;
    // Either key unknown, or a category dropped on itself: nothing moves.
    if (!view->getCategoryHeader(movedKey) || !view->getCategoryHeader(targetKey) || movedKey == targetKey)
        return;
    const bool into = placement == Into;
    const int parent = into ? targetKey : view->getCategoryParent(targetKey);
    // With the target at position 3 under parent P, Before gives (P, 3) and After gives (P, 4);
    // Into gives (target, 0), the target's first child.
    const int position = into ? 0 : view->getCategoryPos(targetKey) + (placement == After ? 1 : 0);
    // The view refuses a move under the category's own descendants.
    if (view->moveCategoryHeader(movedKey, parent, position, true))
        ShelfParts::of(shelf).dataFile.scheduleSave();
}

void CategoryCommands::addAt(int targetKey, Placement placement)
{
    MyThumbnailView* view = shelf.view;
    if (!view->getCategoryHeader(targetKey))
        return;
    if (placement == Into) {
        addNewCategory(targetKey, -1);
    } else {
        // Same arithmetic as in move(): After puts the new category one place past the target
        // among its siblings.
        const int position = view->getCategoryPos(targetKey) + (placement == After ? 1 : 0);
        addNewCategory(view->getCategoryParent(targetKey), position);
    }
    // Runs in both branches, even when addNewCategory gave up on the header.
    ShelfStatusBar(shelf).update();
}
