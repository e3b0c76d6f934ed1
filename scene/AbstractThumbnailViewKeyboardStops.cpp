// The places the keyboard stops at in AbstractThumbnailView: items and category headers
// in the order shown, the keys on a header, the current category that follows the
// focus, and the focus kept on something shown when what held it goes.
#include "AbstractThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"
#include "SceneItemAccessible.h"
#include "SceneStops.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineF>
#include <QTimer>

QGraphicsItem* AbstractThumbnailView::stopHolding(QGraphicsItem* item)
{
    // An editor open on an item or a header stands for it.
    for (; item; item = item->parentItem()) {
        if (isSceneStop(item))
            return item;
    }
    return nullptr;
}

void AbstractThumbnailView::addKeyboardStops(const CategoryItem* entry, QList<QGraphicsItem*>& stops) const
{
    if (!entry)
        return;
    CategoryHeaderItem* header = entry->header;
    if (header && header->isVisible())
        stops.append(header);
    if (header && !header->isExpanded())
        return;
    for (AbstractThumbnailItem* item : entry->items) {
        if (item && item->isVisible())
            stops.append(item);
    }
    for (const CategoryItem* child : entry->children)
        addKeyboardStops(child, stops);
}

QList<QGraphicsItem*> AbstractThumbnailView::keyboardStops() const
{
    QList<QGraphicsItem*> stops;
    if (!showCategories) {
        const QList<AbstractThumbnailItem*> all = getAllItems();
        for (AbstractThumbnailItem* item : all) {
            if (item && item->isVisible())
                stops.append(item);
        }
        return stops;
    }
    // Items of no category come first, as the layout places them.
    if (const CategoryItem* loose = categories.value(-1)) {
        for (AbstractThumbnailItem* item : loose->items) {
            if (item && item->isVisible())
                stops.append(item);
        }
    }
    for (const CategoryItem* root : rootCategories)
        addKeyboardStops(root, stops);
    return stops;
}

QGraphicsItem* AbstractThumbnailView::neighbourStop(QGraphicsItem* from, int step) const
{
    const QList<QGraphicsItem*> stops = keyboardStops();
    const int index = stops.indexOf(from);
    if (index < 0)
        return nullptr;
    const int next = index + step;
    return next >= 0 && next < stops.size() ? stops.at(next) : nullptr;
}

QGraphicsItem* AbstractThumbnailView::stopBeyondCategory(AbstractThumbnailItem* focus, bool up) const
{
    // Past the first or the last item of the focus's category in the order shown: its
    // header above, the next subcategory's or category's header below.
    const QList<QGraphicsItem*> stops = keyboardStops();
    const int key = focus->getCategoryKey();
    int first = -1;
    int last = -1;
    for (int i = 0; i < stops.size(); ++i) {
        const QGraphicsItem* stop = stops.at(i);
        if (stop->type() == AbstractThumbnailItem::Type
            && static_cast<const AbstractThumbnailItem*>(stop)->getCategoryKey() == key) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return nullptr;
    const int index = up ? first - 1 : last + 1;
    return index >= 0 && index < stops.size() ? stops.at(index) : nullptr;
}

void AbstractThumbnailView::focusStop(QGraphicsItem* stop, bool extend)
{
    if (stop->type() == AbstractThumbnailItem::Type) {
        moveKeyboardFocus(static_cast<AbstractThumbnailItem*>(stop), extend);
        return;
    }
    scene()->clearSelection();
    stop->setFocus(Qt::OtherFocusReason);
    ensureVisible(stop, 0, 0);
}

bool AbstractThumbnailView::headerKeyPress(CategoryHeaderItem* header, QKeyEvent* event)
{
    QGraphicsItem* target = nullptr;
    const bool toggleable = header->canBeToggled();
    switch (event->key()) {
    case Qt::Key_Up:
        target = neighbourStop(header, -1);
        break;
    case Qt::Key_Down:
        target = neighbourStop(header, 1);
        break;
    case Qt::Key_Left:
        // As in a tree: close an open header, else go up to the parent's.
        if (toggleable && header->isExpanded()) {
            header->setExpanded(false);
        } else if (CategoryHeaderItem* parent = getCategoryParentHeader(header->getKey())) {
            if (parent->isVisible())
                target = parent;
        }
        break;
    case Qt::Key_Right:
        if (toggleable && !header->isExpanded())
            header->setExpanded(true);
        else
            target = neighbourStop(header, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (toggleable)
            header->toggle();
        break;
    default:
        return false;
    }
    event->accept();
    if (target)
        focusStop(target, false);
    ensureVisible(scene()->focusItem() ? scene()->focusItem() : header, 0, 0);
    return true;
}

void AbstractThumbnailView::followFocusItem(QGraphicsItem* now, QGraphicsItem*, Qt::FocusReason reason)
{
    if (QGraphicsItem* stop = stopHolding(now)) {
        const bool header = stop->type() == CategoryHeaderItem::Type;
        // Focus the scene gives back (a menu closed, the window active again) or the
        // view picks on its own moves nothing; keys, clicks and editors do.
        const bool moved = sceneStopItem(keyboardStop.data()) != stop && !focusPickedOnEntry
            && (reason == Qt::OtherFocusReason || reason == Qt::MouseFocusReason);
        keyboardStop = sceneStopObject(stop);
        keyboardStopKey = header ? static_cast<CategoryHeaderItem*>(stop)->getKey()
                                 : static_cast<AbstractThumbnailItem*>(stop)->getCategoryKey();
        keyboardStopRect = stop->sceneBoundingRect();
        hadKeyboardStop = true;
        // Where the keyboard is, there the user is: a paste, New Category and the
        // Categories menu act on that category, as they do after a click.
        if (moved)
            selectedCategoryKey = showCategories ? keyboardStopKey : -1;
        if (hasFocus())
            SceneItemAccessible::focusMoved(keyboardStop.data());
        return;
    }
    if (now)
        return;
    if (reason == Qt::MouseFocusReason) {
        // A click on empty space: the press chose the category.
        keyboardStop.clear();
        hadKeyboardStop = false;
        return;
    }
    // What held the focus was hidden (a collapse, a search) or deleted while the view
    // kept the keys: the focus goes to what is nearest once this change has settled.
    if (reason == Qt::OtherFocusReason && scene() && scene()->hasFocus() && !focusRepairQueued) {
        focusRepairQueued = true;
        QTimer::singleShot(0, this, [this] {
            focusRepairQueued = false;
            if (hasFocus() && keyboardStopLost())
                repairKeyboardFocus();
        });
    }
}

bool AbstractThumbnailView::keyboardStopLost() const
{
    if (!hadKeyboardStop)
        return false;
    const QGraphicsItem* kept = sceneStopItem(keyboardStop.data());
    return !kept || !kept->isVisible();
}

QGraphicsItem* AbstractThumbnailView::nearestKeyboardStop(const QList<QGraphicsItem*>& stops) const
{
    if (stops.isEmpty())
        return nullptr;
    if (QGraphicsItem* kept = sceneStopItem(keyboardStop.data()); kept && stops.contains(kept))
        return kept;
    if (hadKeyboardStop) {
        // The header of the category it was in, or of the nearest one shown above it.
        int key = qobject_cast<CategoryHeaderItem*>(keyboardStop.data()) ? getCategoryParent(keyboardStopKey)
                                                                         : keyboardStopKey;
        for (int guard = 0; key != -1 && guard < categories.size(); ++guard) {
            CategoryHeaderItem* header = getCategoryHeader(key);
            if (header && stops.contains(header))
                return header;
            key = getCategoryParent(key);
        }
        // Else whatever now stands nearest to where it was.
        QGraphicsItem* nearest = nullptr;
        double best = 0.0;
        for (QGraphicsItem* stop : stops) {
            const double distance = QLineF(stop->sceneBoundingRect().center(), keyboardStopRect.center()).length();
            if (!nearest || distance < best) {
                nearest = stop;
                best = distance;
            }
        }
        return nearest;
    }
    return stops.first();
}

QGraphicsItem* AbstractThumbnailView::repairKeyboardFocus()
{
    if (!scene())
        return nullptr;
    // A shown item or header, or an editor open on one, keeps it.
    if (QGraphicsItem* focused = scene()->focusItem(); focused && focused->isVisible())
        return focused;
    QGraphicsItem* stop = nearestKeyboardStop(keyboardStops());
    if (stop)
        focusStop(stop, false);
    return stop;
}
