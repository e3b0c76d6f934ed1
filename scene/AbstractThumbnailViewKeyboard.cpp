// Keyboard moves and the Delete key of AbstractThumbnailView.
#include "AbstractThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPointer>

AbstractThumbnailItem* AbstractThumbnailView::searchFrom(QPoint start, const QPoint& step) const
{
    if (step.isNull())
        return nullptr;
    // The walk ends at the scene's edge.
    const QRectF area = sceneRect();
    for (;;) {
        start += step;
        if (!area.contains(mapToScene(start)))
            return nullptr;
        if (AbstractThumbnailItem* item = locateItemAt(start))
            return item;
    }
}

AbstractThumbnailItem* AbstractThumbnailView::firstOrLastListed(bool first) const
{
    const QList<AbstractThumbnailItem*> list = filterActive() ? filterList() : getAllItems();
    if (list.isEmpty())
        return nullptr;
    return first ? list.first() : list.last();
}

AbstractThumbnailItem* AbstractThumbnailView::keyTarget(int key, AbstractThumbnailItem* focus) const
{
    const QRect r = focus->viewBoundingRect();
    const QPoint g = focus->getGroundPos();
    const int iw = qMax(1, r.right() - r.left() + 1);
    const int ih = qMax(1, r.bottom() - r.top() + 1);
    const int h = int(horizontalSpacing);
    const auto vertical = [&](int dy) -> AbstractThumbnailItem* {
        const QPoint step(0, dy);
        AbstractThumbnailItem* target = searchFrom(g, step);
        if (!target && h != 0) {
            target = searchFrom(QPoint(g.x() - h, g.y()), step);
            if (!target)
                target = searchFrom(QPoint(g.x() + h, g.y()), step);
        }
        // A shorter row below or above may only be found under the item's left edge.
        if (!target)
            target = searchFrom(QPoint(r.left(), g.y()), step);
        return target;
    };
    const auto page = [&](int dy, bool toFirst) -> AbstractThumbnailItem* {
        const QPoint start(g.x(), g.y() + dy);
        AbstractThumbnailItem* target = locateItemAt(start);
        if (!target)
            target = searchFrom(start, QPoint(0, dy < 0 ? -ih : ih));
        return target ? target : firstOrLastListed(toFirst);
    };
    const int pageHeight = viewport()->height();
    switch (key) {
    case Qt::Key_Left:
        return searchFrom(g, QPoint(-iw, 0));
    case Qt::Key_Right:
        return searchFrom(g, QPoint(iw, 0));
    case Qt::Key_Up:
        return vertical(-ih);
    case Qt::Key_Down:
        return vertical(ih);
    case Qt::Key_PageUp:
        return page(-pageHeight, true);
    case Qt::Key_PageDown:
        return page(pageHeight, false);
    default:
        return nullptr;
    }
}

void AbstractThumbnailView::keyPressEvent(QKeyEvent* event)
{
    if (editing || !scene()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    AbstractThumbnailItem* focus = nullptr;
    QGraphicsItem* focused = scene()->focusItem();
    if (focused && focused->type() == AbstractThumbnailItem::Type)
        focus = static_cast<AbstractThumbnailItem*>(focused);
    if (focused && focused->type() == CategoryHeaderItem::Type && focused->isVisible()
        && headerKeyPress(static_cast<CategoryHeaderItem*>(focused), event))
        return;
    const bool extend = event->modifiers() & Qt::ShiftModifier;

    AbstractThumbnailItem* target = nullptr;
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        target = firstOrLastListed(event->key() == Qt::Key_Home);
        if (!target || !target->isVisible()) {
            // Every item is folded away: the first or last header shown.
            const QList<QGraphicsItem*> stops = keyboardStops();
            event->accept();
            if (!stops.isEmpty())
                focusStop(event->key() == Qt::Key_Home ? stops.first() : stops.last(), false);
            return;
        }
        break;
    case Qt::Key_Delete:
        event->accept();
        deleteSelected();
        return;
    case Qt::Key_F10:
        // Shift+F10 opens the menu where no Menu key is, as on every Linux desktop.
        if (event->modifiers() != Qt::ShiftModifier) {
            QGraphicsView::keyPressEvent(event);
            return;
        }
        event->accept();
        openKeyboardMenu();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!focus) {
            // The focus went with what held it: it comes back to what is nearest.
            if (keyboardStopLost() && repairKeyboardFocus()) {
                event->accept();
                return;
            }
            QGraphicsView::keyPressEvent(event);
            return;
        }
        target = keyTarget(event->key(), focus);
        if (showCategories && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
            && (!target || target->getCategoryKey() != focus->getCategoryKey())) {
            // Leaving the category passes its header, or the next one's.
            if (QGraphicsItem* header = stopBeyondCategory(focus, event->key() == Qt::Key_Up);
                header && header->type() == CategoryHeaderItem::Type) {
                event->accept();
                focusStop(header, false);
                return;
            }
        } else if (!target && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
            // At the end of a row nothing further is an item: a header next in order is.
            if (QGraphicsItem* header = neighbourStop(focus, event->key() == Qt::Key_Left ? -1 : 1);
                header && header->type() == CategoryHeaderItem::Type) {
                event->accept();
                focusStop(header, false);
                return;
            }
        }
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    event->accept();
    if (target)
        moveKeyboardFocus(target, extend);
}

void AbstractThumbnailView::moveKeyboardFocus(AbstractThumbnailItem* target, bool extend)
{
    scene()->clearSelection();
    if (extend) {
        // Shift keeps the anchor and selects everything between it and the target.
        const QList<AbstractThumbnailItem*> all = getAllItems();
        const int anchor = qMax(0, all.indexOf(currentItem));
        const int index = all.indexOf(target);
        if (index >= 0)
            selectRange(all, anchor, index);
    } else if (target->isSelectable()) {
        currentItem = target;
    }
    focusAndShow(target);
}

void AbstractThumbnailView::deleteSelected()
{
    const QList<AbstractThumbnailItem*> selected = getSelectedItems();
    if (selected.isEmpty())
        return;
    // The owner answers in its own code; an item it deletes there must not be touched again.
    QList<QPointer<AbstractThumbnailItem>> guarded;
    for (AbstractThumbnailItem* item : selected)
        guarded.append(item);
    // The place of the first item, which the item after it takes.
    const int key = showCategories ? selected.first()->getCategoryKey() : -1;
    const CategoryItem* entry = categories.value(key);
    const int pos = entry ? entry->items.indexOf(selected.first()) : -1;

    bool ok = false;
    emit deleteRequest(selected, &ok);
    if (!ok)
        return;
    QList<AbstractThumbnailItem*> leaving;
    for (const QPointer<AbstractThumbnailItem>& item : qAsConst(guarded)) {
        if (item)
            leaving.append(item);
    }
    deleteItems(leaving, false);
    resetModel();
    updateLayout();

    entry = categories.value(key);
    if (!entry || entry->items.isEmpty())
        return;
    if (AbstractThumbnailItem* next = entry->items.at(qBound(0, pos, entry->items.count() - 1)))
        focusAndShow(next);
}
