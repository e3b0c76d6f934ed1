// The category tree of AbstractThumbnailView.
#include "AbstractThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"

#include <QGraphicsScene>
#include <QVector>

// Walks parent keys upward from key and answers whether ancestorKey is met on the way, key itself
// included. For example, with 3 under 2 under a root, isInSubtree(3, 2) steps from 3 to 2 and
// returns true. A key missing from the map ends the walk with false.
bool AbstractThumbnailView::isInSubtree(int key, int ancestorKey) const
{
    // Bounded by the number of categories, so a damaged tree cannot loop forever.
    int steps = categories.size() + 1;
    // The step budget is one more than the number of categories, enough for any chain without a
    // cycle.
    while (key != -1 && steps-- > 0) {
        if (key == ancestorKey)
            return true;
        const CategoryItem* entry = categories.value(key);
        if (!entry)
            return false;
        key = entry->parentKey;
    }
    return false;
}

// Takes the entry out of its parent's children and out of the root list, whichever holds it, but
// leaves parentKey as it is. Every caller sets parentKey afterwards.
void AbstractThumbnailView::detachCategory(CategoryItem* entry)
{
    if (CategoryItem* parent = entry->parentKey == -1 ? nullptr : categories.value(entry->parentKey))
        parent->children.removeAll(entry);
    rootCategories.removeAll(entry);
}

// Adds nothing when the entry is already listed. A pos that is negative or not below the count
// appends: in a list of three, pos 3 appends and pos 1 inserts before the second entry.
void AbstractThumbnailView::insertCategory(QList<CategoryItem*>& list, CategoryItem* entry, int pos)
{
    if (list.contains(entry))
        return;
    if (pos < 0 || pos >= list.count())
        list.append(entry);
    else
        list.insert(pos, entry);
}

void AbstractThumbnailView::insertNewCategory(QList<CategoryItem*>& list, CategoryItem* entry, int pos)
{
    if (pos < 0 || pos >= list.count())
        list.append(entry);
    else
        list.insert(pos, entry);
}

// Negative keys are refused because -1 stands for the root level throughout the tree code.
bool AbstractThumbnailView::setCategoryHeader(int key, CategoryHeaderItem* header, int parentKey, int pos,
                                              bool update)
{
    if (key < 0) {
        qWarning("AbstractThumbnailView: category key %d refused", key);
        return false;
    }
    // A key not yet in the tree has no descendants, so it can only be its own parent;
    // only a known one is looked for among the parent's ancestors, which would cost a
    // long chain of categories, added one by one, the square of its length.
    if (parentKey != -1 && (parentKey == key || (categories.contains(key) && isInSubtree(parentKey, key)))) {
        qWarning("AbstractThumbnailView: category %d cannot be placed under %d, its own descendant", key,
                 parentKey);
        return false;
    }

    // Keeps the highest key ever set; removing a category does not lower it.
    lastCategoryKey = qMax(lastCategoryKey, key);
    if (header) {
        header->view = this;
        header->key = key;
    }
    // While categories are hidden the tree is still kept, so that it is neither
    // lost nor leaks its headers; the layout just does not show it.
    // A category made while the keyboard is on nothing becomes the current one; one
    // made by a paste or a walk leaves the keyboard's category alone.
    if (showCategories && !keyboardStop)
        selectedCategoryKey = key;

    // operator[] inserts a null slot for an unknown key, so a null slot marks a fresh category.
    CategoryItem*& slot = categories[key];
    // A new category changes no path that is known; one placed again may change those below it.
    // A new one stands in no list yet: none is searched, which would cost thousands of
    // categories added one by one the square of their number.
    const bool fresh = !slot;
    if (slot)
        categoryPaths.clear();
    else
        slot = new CategoryItem(key);
    CategoryItem* entry = slot;
    // A different header replaces the old one, which is deleted; passing the same header again
    // keeps it, and passing null leaves the category headerless.
    if (entry->header != header) {
        delete entry->header;
        entry->header = header;
    }
    if (entry->header)
        entry->header->setVisible(false);
    // Display order follows category order, so it is rebuilt on the next use.
    itemOrderValid = false;

    // An unknown parent key gives a null parent and falls through to the root branch below.
    CategoryItem* parent = parentKey == -1 ? nullptr : categories.value(parentKey);
    if (parent) {
        if (fresh) {
            insertNewCategory(parent->children, entry, pos);
            entry->parentKey = parentKey;
        } else if (!parent->children.contains(entry)) {
            detachCategory(entry);
            insertCategory(parent->children, entry, pos);
            entry->parentKey = parentKey;
        }
        if (entry->header)
            entry->header->updateText();
        if (update) {
            resetModel();
            // Expanding a collapsed parent lays the view out; otherwise it is done here.
            CategoryHeaderItem* parentHeader = parent->header;
            bool laidOut = false;
            // Expanding may lay the view out itself. That only counts when the header really ended
            // up expanded and still belongs to this view; otherwise updateLayout() runs.
            if (parentHeader && !parentHeader->isExpanded()) {
                parentHeader->setExpanded(true);
                laidOut = parentHeader->isExpanded() && parentHeader->getView() == this;
            }
            if (!laidOut)
                updateLayout();
            if (entry->header)
                ensureVisible(entry->header, 0, 0);
        }
        return true;
    }

    // A known entry counts as placed when it has a parent key or stands in the root list.
    const bool placed = !fresh && (entry->parentKey != -1 || rootCategories.contains(entry));
    // A fresh entry goes to the root list. parentKey -1, or an unknown parent with an unplaced
    // entry, puts a known one at the root. An unknown parent with a placed entry leaves it where
    // it was.
    if (fresh) {
        entry->parentKey = -1;
        insertNewCategory(rootCategories, entry, pos);
    } else if (parentKey == -1 || !placed) {
        // An unknown parent makes a new category a root one; a placed one stays where it is.
        detachCategory(entry);
        entry->parentKey = -1;
        insertCategory(rootCategories, entry, pos);
    } else {
        qWarning("AbstractThumbnailView: unknown parent category %d, category %d stays in place", parentKey, key);
    }
    if (entry->header)
        entry->header->updateText();
    if (update) {
        resetModel();
        updateLayout();
        if (entry->header)
            ensureVisible(entry->header, 0, 0);
    }
    return true;
}

// Returns false for an unknown key or parent, and for a move under its own descendant. The same
// parent with pos -1 is a successful no-op.
bool AbstractThumbnailView::moveCategoryHeader(int key, int newParentKey, int pos, bool update)
{
    CategoryItem* entry = key == -1 ? nullptr : categories.value(key);
    if (!entry)
        return false;
    CategoryItem* newParent = newParentKey == -1 ? nullptr : categories.value(newParentKey);
    if (newParentKey != -1 && !newParent)
        return false;
    if (newParentKey != -1 && isInSubtree(newParentKey, key)) {
        qWarning("AbstractThumbnailView: category %d cannot move under %d, its own descendant", key, newParentKey);
        return false;
    }
    if (entry->parentKey == newParentKey && pos == -1)
        return true;

    categoryPaths.clear();
    const int oldParentKey = entry->parentKey;
    CategoryItem* oldParent = oldParentKey == -1 ? nullptr : categories.value(oldParentKey);
    int oldIndex;
    if (oldParent) {
        oldIndex = oldParent->children.indexOf(entry);
        oldParent->children.removeAll(entry);
    } else {
        oldIndex = rootCategories.indexOf(entry);
    }
    // Removing from the root list as well covers entries whose parent key names no entry.
    rootCategories.removeAll(entry);

    // Within one parent, taking the entry out shifts later indices down by one. For children
    // [A,B,C], moving A to pos 2 leaves [B,C] and pos 1, giving [B,A,C]: A lands before C, which
    // pos 2 named.
    if (oldParentKey == newParentKey && oldIndex >= 0 && oldIndex < pos)
        --pos;
    entry->parentKey = newParentKey;
    if (!newParent) {
        insertCategory(rootCategories, entry, pos);
    } else {
        insertCategory(newParent->children, entry, pos);
        if (update && newParent->header && !newParent->header->isExpanded())
            newParent->header->setExpanded(true);
    }
    itemOrderValid = false;
    // The path shown in the header and those below it has changed.
    if (entry->header)
        entry->header->updateText();
    if (update) {
        resetModel();
        updateLayout();
        if (entry->header)
            ensureVisible(entry->header, 0, 0);
    }
    return true;
}

void AbstractThumbnailView::removeCategory(int key, bool childrenOnly, bool recursive, bool update)
{
    CategoryItem* entry = key == -1 ? nullptr : categories.value(key);
    if (!entry)
        return;
    // Read before removal, because the entry is deleted and its parent can no longer be found
    // afterwards.
    CategoryHeaderItem* parentHeader = getCategoryParentHeader(key);
    if (childrenOnly) {
        // childrenOnly keeps the category itself and removes each child, each as recursive says.
        // The list is copied because removal edits entry->children.
        const QList<CategoryItem*> children = entry->children;
        for (CategoryItem* child : children)
            removeCategoryItem(child, recursive);
    } else {
        removeCategoryItem(entry, recursive);
    }
    itemOrderValid = false;
    if (!update)
        return;
    resetModel();
    updateLayout();
    if (!childrenOnly && parentHeader)
        ensureVisible(parentHeader, 0, 0);
}

// Deletes the entry's items and the entry. Without recursive its children are lifted into its own
// place among its siblings; with recursive they are removed too.
void AbstractThumbnailView::removeCategoryItem(CategoryItem* entry, bool recursive)
{
    categoryPaths.clear();
    for (AbstractThumbnailItem* item : qAsConst(entry->items)) {
        if (!item)
            continue;
        releaseItem(item);
        delete item;
    }
    entry->items.clear();

    // This root index only matters when there is no parent; for a child entry the index is taken
    // again from the parent's list.
    int index = rootCategories.indexOf(entry);
    categories.remove(entry->key);
    rootCategories.removeAll(entry);
    CategoryItem* parent = entry->parentKey == -1 ? nullptr : categories.value(entry->parentKey);
    QList<CategoryItem*>& siblings = parent ? parent->children : rootCategories;
    if (parent) {
        index = parent->children.indexOf(entry);
        parent->children.removeAll(entry);
    }
    // An entry found in neither list gives -1, so lifted children are appended at the end.
    if (index < 0 || index > siblings.count())
        index = siblings.count();

    // Example: root [X,E,Y] where E holds [c1,c2], non-recursive. E sat at index 1; after its
    // removal c1 goes to 1 and c2 to 2, giving [X,c1,c2,Y].
    const QList<CategoryItem*> children = entry->children;
    entry->children.clear();
    for (CategoryItem* child : children) {
        if (recursive) {
            // The nested call then looks for no parent, since this entry has already left the map.
            child->parentKey = -1;
            removeCategoryItem(child, true);
            continue;
        }
        child->parentKey = parent ? parent->key : -1;
        if (!siblings.contains(child))
            siblings.insert(index++, child);
        if (child->header)
            child->header->updateText();
    }

    // Drops the pointer so it does not refer to the deleted entry.
    if (lastLaidOutCategory == entry)
        lastLaidOutCategory = nullptr;
    delete entry;
}

// Forgets the header only while the entry still points to it, so a header already replaced does
// not clear its successor.
void AbstractThumbnailView::headerDestroyed(CategoryHeaderItem* header)
{
    CategoryItem* entry = categories.value(header->key);
    if (entry && entry->header == header) {
        entry->header = nullptr;
        categoryPaths.clear();
    }
}

AbstractThumbnailView::CategoryItem* AbstractThumbnailView::getCategoryItem(int key) const
{
    return key == -1 ? nullptr : categories.value(key);
}

CategoryHeaderItem* AbstractThumbnailView::getCategoryHeader(int key) const
{
    const CategoryItem* entry = getCategoryItem(key);
    return entry ? entry->header : nullptr;
}

int AbstractThumbnailView::getCategoryParent(int key) const
{
    const CategoryItem* entry = getCategoryItem(key);
    return entry ? entry->parentKey : -1;
}

CategoryHeaderItem* AbstractThumbnailView::getCategoryParentHeader(int key) const
{
    return getCategoryHeader(getCategoryParent(key));
}

// Returns 0 both for the first place and for an unknown or unlisted category.
int AbstractThumbnailView::getCategoryPos(int key) const
{
    CategoryItem* entry = getCategoryItem(key);
    if (!entry)
        return 0;
    if (entry->parentKey == -1)
        return qMax(0, rootCategories.indexOf(entry));
    const CategoryItem* parent = categories.value(entry->parentKey);
    return parent ? qMax(0, parent->children.indexOf(entry)) : 0;
}

// Example: for A > B > C with only A's path cached, the walk collects C and B, stops at A's cache,
// then appends B and C. This stores the paths of B and C along the way. A headerless ancestor
// stops the walk, so the path starts below it.
QString AbstractThumbnailView::getCategoryPath(int key) const
{
    // Names from the top down to the category, below the first ancestor without a
    // header; built on the nearest ancestor whose path is known, and kept for each
    // category on the way.
    const QString separator = categoryPathSeparator();
    QVector<const CategoryItem*> unknown;
    CategoryPathNames path(separator.size());
    int steps = categories.size() + 1;
    while (key != -1 && steps-- > 0) {
        const auto known = categoryPaths.constFind(key);
        if (known != categoryPaths.cend()) {
            path = *known;
            break;
        }
        const CategoryItem* entry = categories.value(key);
        if (!entry || !entry->header)
            break;
        unknown.append(entry);
        key = entry->parentKey;
    }
    for (int i = unknown.size() - 1; i >= 0; --i) {
        path.append(unknown.at(i)->header->getText());
        categoryPaths.insert(unknown.at(i)->key, path);
    }
    return path.joined(separator);
}

QList<CategoryHeaderItem*> AbstractThumbnailView::getRootCategoryHeaderList() const
{
    QList<CategoryHeaderItem*> result;
    for (const CategoryItem* root : rootCategories) {
        if (root->header)
            result.append(root->header);
    }
    return result;
}

void AbstractThumbnailView::appendHeaders(const CategoryItem* entry, bool recursive,
                                          QList<CategoryHeaderItem*>& result) const
{
    for (const CategoryItem* child : entry->children) {
        if (child->header)
            result.append(child->header);
        if (recursive)
            appendHeaders(child, true, result);
    }
}

QList<CategoryHeaderItem*> AbstractThumbnailView::getCategoryHeaderList(int key, bool recursive) const
{
    QList<CategoryHeaderItem*> result;
    if (key != -1) {
        if (const CategoryItem* entry = categories.value(key))
            appendHeaders(entry, recursive, result);
        return result;
    }
    for (const CategoryItem* root : rootCategories) {
        if (root->header)
            result.append(root->header);
        if (recursive)
            appendHeaders(root, true, result);
    }
    return result;
}

AbstractThumbnailView::CategoryTreeItem* AbstractThumbnailView::makeTreeNode(const CategoryItem* entry) const
{
    // Each node is a new copy built recursively down the whole subtree; the caller owns and
    // deletes every node.
    auto* node = new CategoryTreeItem;
    node->header = entry->header;
    node->key = entry->key;
    node->parentKey = entry->parentKey;
    for (const CategoryItem* child : entry->children)
        node->children.append(makeTreeNode(child));
    return node;
}

QList<AbstractThumbnailView::CategoryTreeItem*> AbstractThumbnailView::getCategoryTree(int key) const
{
    QList<CategoryTreeItem*> result;
    const QList<CategoryItem*>* list = &rootCategories;
    if (key != -1) {
        const CategoryItem* entry = categories.value(key);
        if (!entry)
            return result;
        list = &entry->children;
    }
    for (const CategoryItem* entry : *list)
        result.append(makeTreeNode(entry));
    return result;
}

QList<CategoryHeaderItem*> AbstractThumbnailView::getFilteredCategoryHeaderList() const
{
    QList<CategoryHeaderItem*> result;
    const QList<AbstractThumbnailItem*>& filter = filterList();
    // An empty filter or one whose first entry is null (the match-nothing marker) lists no
    // headers.
    if (filter.isEmpty() || !filter.first())
        return result;
    QSet<CategoryHeaderItem*> seen;
    // Headers come in the order their items first appear in the filter, each once.
    for (const AbstractThumbnailItem* item : filter) {
        if (!item)
            continue;
        CategoryHeaderItem* header = getCategoryHeader(item->getCategoryKey());
        if (header && !seen.contains(header)) {
            seen.insert(header);
            result.append(header);
        }
    }
    return result;
}

void AbstractThumbnailView::updateChildrenText(int key)
{
    const CategoryItem* entry = getCategoryItem(key);
    if (!entry)
        return;
    // Only direct children are refreshed; the list is copied before the loop.
    const QList<CategoryItem*> children = entry->children;
    for (const CategoryItem* child : children) {
        if (child->header)
            child->header->updateText();
    }
}

CategoryHeaderItem* AbstractThumbnailView::locateCategoryHeaderAt(const QPoint& viewportPoint) const
{
    // QGraphicsView::items() lists the topmost item first, so the header in front wins when
    // several overlap.
    const QList<QGraphicsItem*> found = items(viewportPoint);
    for (QGraphicsItem* item : found) {
        if (item->type() == CategoryHeaderItem::Type)
            return static_cast<CategoryHeaderItem*>(item);
    }
    return nullptr;
}
