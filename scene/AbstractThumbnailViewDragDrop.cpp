// Drag and drop of AbstractThumbnailView: starting drags, the internal drag format,
// the drop indicator and carrying out drops.
#include "AbstractThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"
#include "CopyDropAction.h"
#include "DragImageComposer.h"
#include "DropIndicatorItem.h"
#include "PasteboardUrls.h"
#include "StreamLimits.h"
#include "ThumbnailViewRegistry.h"
#include "X11DragTypes.h"

#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QMimeData>
#include <QTimer>

void AbstractThumbnailView::startDrag(AbstractThumbnailItem* item, QGraphicsSceneMouseEvent* event)
{
    // A drag starts only when drags are accepted and the view has a scene.
    if (!dragsAccepted || !scene() || !item || !event)
        return;
    // Pressing on an unselected item makes it the only selection and gives it focus. The drag then
    // carries every selected item that accepts drags, not just the pressed one.
    if (allowItemSelection && !item->isSelected()) {
        scene()->clearSelection();
        item->setFocus(Qt::OtherFocusReason);
        item->setSelected(true);
    }
    QList<AbstractThumbnailItem*> dragged;
    const QList<AbstractThumbnailItem*> all = getAllItems();
    for (AbstractThumbnailItem* candidate : all) {
        if (candidate && candidate->isSelected() && candidate->acceptDrags())
            dragged.append(candidate);
    }
    if (dragged.isEmpty())
        return;

    // The QDrag is parented to the widget that received the press, or to the viewport when the
    // event names none.
    QWidget* source = event->widget() ? event->widget() : viewport();
    auto* drag = new QDrag(source);
    drag->setMimeData(getDragMimeData(dragged));
    QPixmap pixmap;
    QPoint hotSpot(32, 32);
    // A single item gives its own image, with the hot spot under the point where the button went
    // down. Two or more get a composed image with the hot spot fixed at (32, 32).
    if (dragged.count() < 2) {
        pixmap = item->getDragImage(false);
        hotSpot = item->mapToDragImage(event->buttonDownPos(Qt::LeftButton));
    } else {
        pixmap = QPixmap::fromImage(DragImageComposer::compose(dragged, item));
    }
    if (!pixmap.isNull())
        drag->setPixmap(pixmap);
    // exec runs until the drag ends, and the result is discarded.
    drag->setHotSpot(hotSpot);
    // The receiving view moves the items itself; the result tells nothing more.
    drag->exec(Qt::CopyAction);
}

// Unlike the clipboard format, the drag body carries places, not contents. For each item it holds
// a category key and an index into that category's list, or (-1, -1) for a null or unfiled item.
// The receiver finds the source view through the registry identity and the items through these
// places.
QMimeData* AbstractThumbnailView::getDragMimeData(QList<AbstractThumbnailItem*> items)
{
    auto* data = new QMimeData;
    emit setMimeData(items, data);

    // Where each item is filed, found in one pass over the lists.
    QHash<const AbstractThumbnailItem*, QPair<int, int>> places;
    // Each lookup below then takes constant time, instead of a search of every list per dragged
    // item.
    for (const CategoryItem* entry : qAsConst(categories)) {
        if (!entry)
            continue;
        for (int i = 0; i < entry->items.count(); ++i)
            places.insert(entry->items.at(i), qMakePair(entry->key, i));
    }
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    // Null items are written as (-1, -1) too, so the count always matches the pairs that follow.
    stream << ThumbnailViewRegistry::identity(this) << qint32(items.count());
    for (const AbstractThumbnailItem* item : qAsConst(items)) {
        const QPair<int, int> place = item ? places.value(item, qMakePair(-1, -1)) : qMakePair(-1, -1);
        stream << qint32(place.first) << qint32(place.second);
    }
    data->setData(getDragMimeType(), body);
    return data;
}

// body is filled only when every entry reads cleanly; a failed read leaves it as it was.
bool AbstractThumbnailView::readDragBody(const QByteArray& bytes, DragBody& body)
{
    // Any X11 client can offer this format: the count is checked against the bytes
    // that are really there before anything is read by it.
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    qint64 identity = 0;
    stream >> identity;
    int count = 0;
    // 8 is the size of one entry, two qint32 values.
    if (stream.status() != QDataStream::Ok || !readCount(stream, 8, &count))
        return false;
    QVector<QPair<int, int>> entries;
    for (int i = 0; i < count; ++i) {
        qint32 key = -1;
        qint32 index = -1;
        stream >> key >> index;
        if (stream.status() != QDataStream::Ok)
            return false;
        entries.append(qMakePair(int(key), int(index)));
    }
    body.identity = identity;
    body.entries = entries;
    return true;
}

AbstractThumbnailView* AbstractThumbnailView::dragSource(const QMimeData* data, DragBody& body) const
{
    // Without the internal format, the result is null and body is left unread.
    if (!data || !data->hasFormat(getDragMimeType()))
        return nullptr;
    if (!readDragBody(data->data(getDragMimeType()), body)) {
        qWarning("AbstractThumbnailView: damaged drag data ignored");
        return nullptr;
    }
    // Only a view alive in this process may be used; any other identity counts as none.
    return ThumbnailViewRegistry::find(body.identity);
}

AbstractThumbnailView::DropTarget AbstractThumbnailView::findDropTarget(const QPoint& pos, bool whileMoving)
{
    // A category header under pos wins over an item. Space below all rows falls to the last
    // laid-out category's header. The key comes from the item, else from the header, else it is
    // -1.
    DropTarget target;
    target.header = locateCategoryHeaderAt(pos);
    if (!target.header)
        target.item = getTargetItem(pos);
    // The space below the rows belongs to the last category.
    if (!target.header && !target.item && lastLaidOutCategory)
        target.header = lastLaidOutCategory->header;
    target.key = target.item ? target.item->getCategoryKey() : target.header ? target.header->getKey() : -1;
    const QList<AbstractThumbnailItem*>& list = getList(target.key);
    if (!target.item && !list.isEmpty() && (!whileMoving || !target.header || target.header->isExpanded()))
        target.item = getFirstFilteredItem(list);
    if (target.item) {
        const QPointF local = target.item->mapFromScene(mapToScene(pos));
        // before is true for a header hit or when the cursor lies in the item's left half. With a
        // width of 100, local x 40 means before and 60 means after.
        target.before = target.header || local.x() <= target.item->sceneBoundingRect().width() * 0.5;
    }
    return target;
}

AbstractThumbnailItem* AbstractThumbnailView::rowNeighbour(const DropTarget& target, int direction)
{
    // The nearest item shown beside the target in its category, when it stands in the same row.
    const QList<AbstractThumbnailItem*>& list = getList(target.key);
    const QRect r = target.item->sceneBoundingRect().toRect();
    // Null and hidden items are skipped. The first visible one is returned only if its bottom edge
    // matches the target's; otherwise it is in another row and the result is null.
    for (int i = list.indexOf(target.item) + direction; i >= 0 && i < list.count(); i += direction) {
        AbstractThumbnailItem* item = list.at(i);
        if (!item || !item->isVisible())
            continue;
        const QRect n = item->sceneBoundingRect().toRect();
        if (!n.isEmpty() && n.y() + n.height() == r.y() + r.height())
            return item;
        return nullptr;
    }
    return nullptr;
}

// Callers pass a target with an item and a non-null dropIndicator. The indicator stands in the gap
// before or after the target, sized to the item beside it.
void AbstractThumbnailView::placeDropIndicator(const DropTarget& target, const QPoint& pos)
{
    // The indicator moves to this view's scene when it was last shown in another view or never
    // added.
    if (dropIndicator->scene() != scene())
        scene()->addItem(dropIndicator);
    dropIndicator->hide();
    const QRect r = target.item->sceneBoundingRect().toRect();
    const double hs = horizontalSpacing;
    const QRect area = viewport()->rect();
    if (target.before) {
        dropIndicator->setHeight(target.item);
        if (AbstractThumbnailItem* previous = rowNeighbour(target, -1)) {
            const QRect p = previous->sceneBoundingRect().toRect();
            const double right = p.x() + p.width();
            // Midway in the gap: a previous item ending at x 100 and a target at x 120 put the
            // indicator at 110.
            dropIndicator->setPos(qRound(right + (r.x() - right) * 0.5), r.y(), target.item);
        } else {
            double x = r.x() - hs * 0.5;
            dropIndicator->setPos(qRound(x), r.y(), target.item);
            const QRectF bounds = dropIndicator->boundingRect();
            if (!area.contains(mapFromScene(dropIndicator->mapToScene(bounds.topLeft())))) {
                // The indicator is moved right by the magnitude of its bounding rect's left
                // offset, bringing it back into the viewport.
                x += qAbs(bounds.x());
                dropIndicator->setPos(qRound(x), r.y(), target.item);
            }
        }
    } else if (AbstractThumbnailItem* next = rowNeighbour(target, 1)) {
        dropIndicator->setHeight(next);
        const QRect s = next->sceneBoundingRect().toRect();
        const double right = r.x() + r.width();
        // After the target, the indicator sits midway to the next item, sized to that item and
        // tied to its row.
        dropIndicator->setPos(qRound(right + (s.x() - right) * 0.5), s.y(), next);
    } else {
        dropIndicator->setHeight(target.item);
        double x = r.x() + r.width() + hs * 0.5;
        dropIndicator->setPos(qRound(x), r.y(), target.item);
        const QRectF bounds = dropIndicator->boundingRect();
        if (!area.contains(mapFromScene(dropIndicator->mapToScene(bounds.topRight())))) {
            // At the right edge, the indicator moves left by its bounding rect's right extent,
            // bringing it back inside.
            x -= qAbs(bounds.x() + bounds.width());
            dropIndicator->setPos(qRound(x), r.y(), target.item);
        }
    }
    dropIndicator->setZValue(10.0);
    dropIndicator->show();
    // Outside the viewport the indicator is placed but kept hidden.
    if (!area.contains(pos))
        dropIndicator->hide();
}

QStringList AbstractThumbnailView::offeredDragFormats(const QObject* dragSource)
{
    // A drag from this application gets an empty list. A foreign drag gets the formats
    // X11DragTypes reports, or unknownOwnerFormats when it reports none.
    return dragSource ? QStringList() : X11DragTypes::offered().value_or(unknownOwnerFormats());
}

void AbstractThumbnailView::dragEnterEvent(QDragEnterEvent* event)
{
    QGraphicsView::dragEnterEvent(event);
    // dragCarriesLinks is recomputed on every entry and reused by dragMoveEvent, which does not
    // parse links again.
    dragCarriesLinks = false;
    const QMimeData* data = event->mimeData();
    if (!data)
        return;
    QList<QUrl> urls;
    QStringList names;
    const bool links = getUrlsWithNames(data, urls, names, offeredDragFormats(event->source()));
    dragCarriesLinks = links;
    // The first link the owner accepts is enough to accept the whole drag as a copy.
    for (int i = 0; i < urls.count(); ++i) {
        bool ok = false;
        emit acceptDropUrl(urls.at(i), names.at(i), &ok);
        if (ok) {
            acceptAsCopy(event);
            return;
        }
    }
    if (data->hasFormat(getDragMimeType()))
        acceptAsCopy(event);
    else if (links)
        // The scene takes every drag on entry; links the owner refuses all must not drop.
        event->ignore();
}

void AbstractThumbnailView::dragMoveEvent(QDragMoveEvent* event)
{
    QGraphicsView::dragMoveEvent(event);
    const QMimeData* data = event->mimeData();
    const bool internal = data && data->hasFormat(getDragMimeType());
    const bool links = dragCarriesLinks;
    if (!internal && !links)
        return;
    DragBody body;
    // Data that names no live view is refused, unless the drag also carries links.
    AbstractThumbnailView* source = internal ? dragSource(data, body) : nullptr;
    if (internal && !source && !links) {
        // Names no live view: nothing can be moved from it.
        if (dropIndicator)
            dropIndicator->hide();
        event->ignore();
        return;
    }

    const QPoint pos = event->pos();
    const DropTarget target = findDropTarget(pos, true);
    if (target.item && dropIndicator) {
        bool onDraggedItem = false;
        // Only for a drag out of this view, the cursor over one of the dragged items hides the
        // indicator; dropItems would ignore a drop there.
        if (source == this) {
            for (const QPair<int, int>& entry : qAsConst(body.entries)) {
                const CategoryItem* list = categories.value(entry.first);
                if (list && list->items.value(entry.second) == target.item) {
                    onDraggedItem = true;
                    break;
                }
            }
        }
        if (onDraggedItem)
            dropIndicator->hide();
        else
            placeDropIndicator(target, pos);
    } else if (!target.item && target.header && dropIndicator) {
        // A header without an item, a folded or empty category, shows no indicator.
        dropIndicator->hide();
    }
    // Scrolling the target into view lets a drag near the edge reveal more items.
    if (target.item)
        target.item->ensureVisible(QRectF(), 0, 0);
    acceptAsCopy(event);
}

void AbstractThumbnailView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QGraphicsView::dragLeaveEvent(event);
    // The indicator stays unless the cursor is really outside the viewport.
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    const bool inside = cursor.x() >= 0 && cursor.y() >= 0 && viewport()->rect().contains(cursor);
    if (dropIndicator && !inside)
        dropIndicator->hide();
}

void AbstractThumbnailView::dropEvent(QDropEvent* event)
{
    QGraphicsView::dropEvent(event);
    if (dropIndicator)
        dropIndicator->hide();
    const QMimeData* data = event->mimeData();
    DragBody body;
    // A live source view means items are moved; otherwise only links are used.
    AbstractThumbnailView* source = dragSource(data, body);
    // Internal data from no live view is treated as absent; its links may still be used.
    const bool links = !source && hasUrlData(data);
    if (!source && !links) {
        event->ignore();
        return;
    }

    const DropTarget target = findDropTarget(event->pos(), false);
    CategoryHeaderItem* header = getCategoryHeader(target.key);
    if (header && !header->isExpanded())
        header->setExpanded(true);

    if (source) {
        // Items neither leave nor enter a read-only view, not even by a drag begun before the lock.
        if (source->isReadOnly() || readOnly) {
            event->ignore();
            return;
        }
        dropItems(body, source, target, event);
        return;
    }

    // The data must be read now, while the drag lasts; the owner is asked once the drop
    // has returned, so a dialog of its own cannot stall the drag session.
    PendingUrlDrop drop;
    // The links are read while the drag data still exists, then queued with their target.
    getUrlsWithNames(data, drop.urls, drop.names, offeredDragFormats(event->source()), &drop.programLinks);
    drop.key = target.key;
    drop.target = target.item;
    drop.before = target.before;
    // When the drop is refused or holds no links, only the left-out count is reported.
    if (!acceptAsCopy(event) || drop.urls.isEmpty()) {
        if (drop.programLinks > 0)
            emit programLinksLeftOut(drop.programLinks);
        return;
    }
    pendingUrlDrops.append(drop);
    // A zero timer runs processPendingUrlDrops once control is back in the event loop.
    QTimer::singleShot(0, this, &AbstractThumbnailView::processPendingUrlDrops);
}

void AbstractThumbnailView::dropItems(const DragBody& body, AbstractThumbnailView* source, const DropTarget& target,
                                      QDropEvent* event)
{
    QList<AbstractThumbnailItem*> found;
    QSet<AbstractThumbnailItem*> seen;
    // Places are resolved against the source's lists. Out-of-range entries and null items are
    // skipped, and duplicates are kept once.
    for (const QPair<int, int>& entry : body.entries) {
        const CategoryItem* list = source->categories.value(entry.first);
        if (!list || entry.second < 0 || entry.second >= list->items.count())
            continue;
        AbstractThumbnailItem* item = list->items.at(entry.second);
        if (!item)
            continue;
        // A drag is all or nothing: one entry landing on the target cancels every move.
        if (item == target.item) {
            // Dropped onto itself or another dragged item: nothing changes.
            event->ignore();
            return;
        }
        if (!seen.contains(item)) {
            seen.insert(item);
            found.append(item);
        }
    }

    int moved = 0;
    for (AbstractThumbnailItem* item : qAsConst(found)) {
        // Each item is looked up again, since an earlier moveItem handler may have changed the
        // lists.
        CategoryItem* from = source->entryHolding(item);
        if (!from)
            continue;
        const int oldKey = item->getCategoryKey();
        const int oldPos = from->items.indexOf(item);
        // The item leaves its list before moveItem is emitted. If the owner refuses, it goes back
        // to its old index.
        from->items.removeAt(oldPos);
        source->itemOrderValid = false;
        bool ok = false;
        emit moveItem(item, target.key, this, &ok);
        if (!ok) {
            from->items.insert(oldPos, item);
            continue;
        }
        item->setCategoryKey(target.key);
        // Between views, the item is forgotten by the source and moved from its scene into this
        // one.
        if (source != this) {
            source->forgetItem(item);
            if (item->scene())
                item->scene()->removeItem(item);
            item->view = this;
            scene()->addItem(item);
        }
        CategoryItem* to = entryFor(target.key);
        // With no target item, the item is appended. Before the target it takes the target's
        // current index, so moved items stay in order ahead of it. After the target, the moved
        // count is added: with the target at 3, the first item goes to 4 and the second to 5.
        int newPos = to->items.count();
        const int targetIndex = target.item ? to->items.indexOf(target.item) : -1;
        if (targetIndex >= 0)
            newPos = target.before ? targetIndex : targetIndex + 1 + moved;
        // qBound keeps the index inside the list.
        newPos = qBound(0, newPos, to->items.count());
        to->items.insert(newPos, item);
        itemOrderValid = false;
        ++moved;
        emit itemMoved(item, oldKey, source, oldPos, target.key, this, newPos);
    }

    acceptAsCopy(event);
    // The source is always re-laid out, and this view too when it differs.
    if (moved > 0) {
        source->resetModel();
        source->updateLayout();
        if (source != this) {
            resetModel();
            updateLayout();
        }
    }
}

void AbstractThumbnailView::processPendingUrlDrops()
{
    // A dialog of the owner may run an event loop that delivers further drops; the
    // running call takes them in turn.
    if (processingUrlDrops)
        return;
    // processingUrlDrops makes nested calls return at once; the outer loop then takes their drops
    // from the queue.
    processingUrlDrops = true;
    QPointer<AbstractThumbnailView> self(this);
    while (!pendingUrlDrops.isEmpty()) {
        const PendingUrlDrop drop = pendingUrlDrops.takeFirst();
        // Many links are added in the background, as a paste of as many.
        if (drop.urls.count() > immediatePasteLimit) {
            // afterAnchor is the opposite of before.
            if (!startUrlPaste(drop.urls, drop.names, drop.key, drop.target, !drop.before, drop.programLinks)
                && drop.programLinks > 0)
                emit programLinksLeftOut(drop.programLinks);
            continue;
        }
        int created = 0;
        for (int i = 0; i < drop.urls.count(); ++i) {
            // Before the target, offset 0 keeps each link ahead of it in order. After it, the
            // offset 1 + created puts each link after the last one: with the target at 2, links go
            // to 3, 4 and so on.
            AbstractThumbnailItem* item = pasteUrl(drop.urls.at(i), drop.names.value(i), drop.key, drop.target,
                                                   drop.before ? 0 : 1 + created, true);
            // A handler that deleted the view ends the run; nothing more may touch members.
            if (!self)
                return;
            if (item)
                ++created;
        }
        if (created > 0) {
            resetModel();
            updateLayout();
        }
        // Told after what the drop adds, which may refresh the cabinet's bar.
        if (drop.programLinks > 0)
            emit programLinksLeftOut(drop.programLinks);
    }
    processingUrlDrops = false;
}

bool AbstractThumbnailView::fileNewItem(AbstractThumbnailItem* item, int key, AbstractThumbnailItem* anchor,
                                        int offset, bool update)
{
    // The key is set before filing, so addItem and insertItem see the target category.
    item->setCategoryKey(key);
    const QList<AbstractThumbnailItem*>& list = getList(key);
    // The anchor counts only if it belongs to this view and appears in the list; otherwise the
    // item is appended. The insert index is clamped to the list size.
    const int anchorIndex = anchor && anchor->getView() == this ? list.indexOf(anchor) : -1;
    const bool filed = anchorIndex < 0 ? addItem(item, update)
                                       : insertItem(qMin(anchorIndex + offset, list.count()), item, update);
    // After a false return, the item may already be deleted, so callers must not use it.
    if (!filed && !item->getView()) {
        // Nobody else holds an item the view refused.
        qWarning("AbstractThumbnailView: new item could not be filed");
        delete item;
    }
    return filed;
}

void AbstractThumbnailView::moveItems(QList<AbstractThumbnailItem*> items, int key, bool update)
{
    int moved = 0;
    for (AbstractThumbnailItem* item : qAsConst(items)) {
        // Items already in key, or not filed in any list, are skipped.
        if (!item || item->getCategoryKey() == key)
            continue;
        CategoryItem* from = entryHolding(item);
        if (!from)
            continue;
        const int oldKey = item->getCategoryKey();
        const int oldPos = from->items.indexOf(item);
        from->items.removeAt(oldPos);
        itemOrderValid = false;
        bool ok = false;
        emit moveItem(item, key, this, &ok);
        // On refusal the item returns to its old index; the loop goes on with the rest.
        if (!ok) {
            from->items.insert(oldPos, item);
            continue;
        }
        item->setCategoryKey(key);
        CategoryItem* to = entryFor(key);
        // An accepted item always goes to the end of the target category.
        const int newPos = to->items.count();
        to->items.append(item);
        ++moved;
        emit itemMoved(item, oldKey, this, oldPos, key, this, newPos);
    }
    // As a drop or a paste does, the target unfolds: the moved items stay in sight.
    CategoryHeaderItem* header = moved > 0 ? getCategoryHeader(key) : nullptr;
    if (header && !header->isExpanded())
        header->setExpanded(true);
    // Without update, the header still unfolds, but rebuilding the model and layout is left to the
    // caller.
    if (moved > 0 && update) {
        resetModel();
        updateLayout();
    }
}
