/*
 * Draws a thumbnail view whose background is one pixmap painted by a BackgroundPainter at the
 * viewport's size. The pixmap is rebuilt only when forced or when the viewport size changes, and
 * it is drawn at the vertical scroll offset so it stays put on screen. Hover events record the
 * item under the pointer, so Space can report info about the first selected item or, failing that,
 * the pointed one.
 */
#include "NavigatorView.h"

#include "AbstractThumbnailItem.h"
#include "SharpPixmap.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

NavigatorView::NavigatorView(QWidget* parent)
    : ThumbnailView(parent)
{
    setObjectName(QStringLiteral("navigatorview"));
}

void NavigatorView::setBackgroundPainter(const BackgroundPainter& painter)
{
    backgroundPainter = painter;
    // Dropping the old pixmap first means a painter with no flags leaves nothing stale to draw,
    // since adjustBackground returns before building a new one.
    stripPixmap = QPixmap();
    adjustBackground(true);
    viewport()->update();
}

void NavigatorView::updateLayout()
{
    ThumbnailView::updateLayout();
}

void NavigatorView::hoverEnterEvent(AbstractThumbnailItem* item, QGraphicsSceneHoverEvent* event)
{
    ThumbnailView::hoverEnterEvent(item, event);
    pointedItem = item;
}

void NavigatorView::hoverLeaveEvent(AbstractThumbnailItem* item, QGraphicsSceneHoverEvent* event)
{
    ThumbnailView::hoverLeaveEvent(item, event);
    if (pointedItem == item)
        pointedItem = nullptr;
}

void NavigatorView::keyPressEvent(QKeyEvent* event)
{
    // Every other key belongs to the cabinet.
    if (event->key() != Qt::Key_Space) {
        event->ignore();
        return;
    }
    event->accept();
    AbstractThumbnailItem* chosen = getFirstSelectedItem();
    // The hovered item counts only while it still belongs to this view.
    if (!chosen && pointedItem && pointedItem->getView() == this)
        chosen = pointedItem;
    if (chosen)
        emit showItemInfo(chosen);
}

void NavigatorView::adjustBackground(bool force)
{
    const QRect area(QPoint(0, 0), viewport()->size());
    if (!backgroundPainter.painterFlags())
        return;
    // drawBackground calls this with force false on every paint, so a repaint at an unchanged
    // viewport size reuses the pixmap.
    if (!force && !stripPixmap.isNull() && logicalSize(stripPixmap).toSize() == area.size())
        return;
    if (area.isEmpty()) {
        stripPixmap = QPixmap();
        return;
    }
    // At the screen's pixel ratio, so a sharp screen shows the pattern's own fine tile.
    QPixmap pixmap = sharpCanvas(area.width(), area.height());
    QPainter painter(&pixmap);
    backgroundPainter.paint(&painter, area);
    painter.end();
    stripPixmap = pixmap;
}

void NavigatorView::drawBackground(QPainter* painter, const QRectF& rect)
{
    ThumbnailView::drawBackground(painter, rect);
    adjustBackground(false);
    if (stripPixmap.isNull())
        return;
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    // The background stays in place while the entries scroll.
    painter->drawPixmap(QPointF(0.0, verticalScrollBar()->value()), stripPixmap);
    painter->restore();
}
