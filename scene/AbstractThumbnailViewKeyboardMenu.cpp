// The menu the keyboard opens in AbstractThumbnailView.
#include "AbstractThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>

namespace {

// The menu's corner: the middle of the lower edge of what it is for, kept inside the view.
QPoint besideOf(const QGraphicsView& view, const QGraphicsItem* item)
{
    const QRect place = view.mapFromScene(item->sceneBoundingRect()).boundingRect();
    const QRect visible = view.viewport()->rect();
    const QPoint corner(place.center().x(), place.bottom());
    const QPoint inside(qBound(visible.left(), corner.x(), visible.right()),
                        qBound(visible.top(), corner.y(), visible.bottom()));
    return view.viewport()->mapToGlobal(inside);
}

// A menu event of the keyboard whose menu opens at `screenPos`.
struct KeyboardMenuEvent : QGraphicsSceneContextMenuEvent
{
    explicit KeyboardMenuEvent(const QPoint& screenPos)
        : QGraphicsSceneContextMenuEvent(QEvent::GraphicsSceneContextMenu)
    {
        setReason(QGraphicsSceneContextMenuEvent::Keyboard);
        setScreenPos(screenPos);
    }
};

} // namespace

void AbstractThumbnailView::openKeyboardMenu()
{
    if (!scene())
        return;
    QGraphicsItem* focused = scene()->focusItem();
    if (focused && focused->type() == CategoryHeaderItem::Type) {
        auto* header = static_cast<CategoryHeaderItem*>(focused);
        KeyboardMenuEvent event(besideOf(*this, header));
        emit showCategoryContextMenu(header, &event);
        return;
    }
    AbstractThumbnailItem* item = currentItem;
    if (focused && focused->type() == AbstractThumbnailItem::Type)
        item = static_cast<AbstractThumbnailItem*>(focused);
    if (item && item->isVisible()) {
        // The selection's menu when the item is part of it, else the item's alone.
        if (!item->isSelected()) {
            scene()->clearSelection();
            item->setSelected(true);
        }
        KeyboardMenuEvent event(besideOf(*this, item));
        emit showItemContextMenu(getSelectedItems(), &event);
        return;
    }
    // Nothing is current: the menu of the cabinet's free shelf, at the view's top.
    const QPoint corner(viewport()->width() / 2, 0);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, corner, viewport()->mapToGlobal(corner));
    emit showContextMenu(&event);
}
