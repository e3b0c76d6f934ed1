// Cabinet body and shelf boards of MyThumbnailView.
#include "MyThumbnailView.h"

#include "AbstractThumbnailItem.h"
#include "CategoryHeaderItem.h"
#include "SharpPixmap.h"
#include "ThumbnailItem.h"

#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

namespace {
QPen edgePen()
{
    // Width 0 makes a cosmetic pen, one device pixel wide whatever transform is set.
    return QPen(QBrush(QColor(0, 0, 0, 180)), 0.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
}

// Black from `from` alpha to `to` alpha, top to bottom or left to right.
GradientPainter shade(Qt::Orientation orientation, const GradientPainter::Stops& stops)
{
    // Both colours are black; the stops alone set the alpha along the gradient.
    GradientPainter gradient(Qt::black, Qt::black, orientation, QGradient::LinearGradient);
    gradient.setStops(stops);
    return gradient;
}

QTransform quadTransform(const QPolygonF& from, const QPolygonF& to)
{
    // Maps the first quadrilateral's corners, in order, onto the second's, so flat pictures can be
    // drawn in perspective.
    QTransform transform;
    QTransform::quadToQuad(from, to, transform);
    return transform;
}

// A transparent picture `width` by `height` in the view's pixels, of the screen's pixel
// ratio, so that the boards and panels show as fine as the screen.
QImage screenImage(int width, int height, qreal ratio)
{
    // Rounded up: a width of 101 at a ratio of 1.5 gives 152 device pixels.
    QImage image(qCeil(width * ratio), qCeil(height * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The part of `image` from `top`, `height` high, in the view's pixels.
QImage band(const QImage& image, int top, int height)
{
    const qreal ratio = image.devicePixelRatio();
    // Top and height are given in view pixels and turned into device rows; the full width is kept.
    QImage part = image.copy(0, qRound(top * ratio), image.width(), qRound(height * ratio));
    part.setDevicePixelRatio(ratio);
    return part;
}

double reflectionOf(const AbstractThumbnailItem* item)
{
    // Items of other kinds moved into the cabinet stand without a reflection.
    const auto* thumbnail = qobject_cast<const ThumbnailItem*>(item);
    // Ground lines sit above the reflection, so the reflection height matters for where a shelf
    // goes.
    return thumbnail ? thumbnail->getReflectionSize() : 0.0;
}
}

void MyThumbnailView::drawBackground(QPainter* painter, const QRectF& rect)
{
    // Items coming into view get their contents before the scene walks them.
    if (!shelfRowsValid || !culling.isGathered())
        rebuildShelfRows();
    culling.show(mapToScene(viewport()->rect()).boundingRect());

    ThumbnailView::drawBackground(painter, rect);
    // Both pixmaps are rebuilt only when the viewport or scene width has changed, so most frames
    // reuse them.
    adjustBackground(false);
    adjustShelf(false);
    if (shelfPixmap.isNull() || cabinetPixmap.isNull())
        return;
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    // The body stays in place while the items scroll.
    painter->drawPixmap(QPointF(0.0, verticalScrollBar()->value()), cabinetPixmap);
    paintShelves(painter, rect);
    painter->restore();
}

void MyThumbnailView::paintShelves(QPainter* painter, const QRectF& exposed) const
{
    if (!shelfRowsValid || !culling.isGathered())
        rebuildShelfRows();
    const int boardHeight = qRound(logicalSize(shelfPixmap).height());
    const double x = sceneRect().left() + shelfMargin;
    // Only the boards the exposed area reaches are drawn.
    const int first = int(exposed.top()) - boardHeight;
    const int last = int(exposed.bottom()) + 1;
    for (const int y : qAsConst(shelfRows)) {
        if (y < first || y > last)
            continue;
        painter->drawPixmap(QPointF(x, y), shelfPixmap);
    }
}

QVector<int> MyThumbnailView::getShelfRows() const
{
    if (!shelfRowsValid || !culling.isGathered())
        rebuildShelfRows();
    return shelfRows;
}

void MyThumbnailView::rebuildShelfRows() const
{
    // Shelf rows and culling places are gathered together in one walk; finishGathering ends it
    // after shelfRowsValid is set.
    shelfRows.clear();
    culling.startGathering();
    if (showCategories) {
        // Items of no category (key -1) come first, then each root category's tree in order.
        if (const CategoryItem* loose = categories.value(-1))
            collectShelfRows(loose->items, shelfRows);
        for (const CategoryItem* root : rootCategories)
            collectShelfRows(root, shelfRows);
    } else {
        collectShelfRows(getAllItems(), shelfRows);
    }
    shelfRowsValid = true;
    culling.finishGathering();
}

void MyThumbnailView::collectShelfRows(const CategoryItem* category, QVector<int>& rows) const
{
    // A missing or collapsed header skips the whole subtree, its child categories included.
    if (!category || !category->header || !category->header->isExpanded())
        return;
    if (!category->items.isEmpty())
        collectShelfRows(category->items, rows);
    for (const CategoryItem* child : category->children)
        collectShelfRows(child, rows);
}

void MyThumbnailView::collectShelfRows(const QList<AbstractThumbnailItem*>& items, QVector<int>& rows) const
{
    // Consecutive items with the same ground line share one board; starting at 0 means an item
    // whose ground line is exactly 0 adds no board.
    double lastGround = 0.0;
    for (AbstractThumbnailItem* item : items) {
        if (!item || !passesFilter(item))
            continue;
        const QRectF place = item->sceneBoundingRect();
        // Every item that passes the filter gets its culling place, even when it adds no new
        // board.
        culling.place(item, place);
        const double ground = place.bottom() - item->getMargin()[MarginProperty::Bottom];
        if (ground == lastGround)
            continue;
        lastGround = ground;
        // The board sits above the reflection and a third of the shelf height above the ground.
        // With a ground at 300, a reflection of 20 and a shelf height of 30, the board starts at
        // 271.
        rows.append(int(ground - reflectionOf(item) - shelfHeight / 3 + 1.0));
    }
}

void MyThumbnailView::adjustShelf(bool force)
{
    // The board spans the scene width less the margin on each side.
    const int width = int(sceneRect().width()) - 2 * shelfMargin;
    if (!shelfPainter.painterFlags())
        return;
    // Without force, the existing board is kept while its width in view pixels matches.
    if (!force && !shelfPixmap.isNull() && qRound(logicalSize(shelfPixmap).width()) == width)
        return;
    if (width <= 0 || shelfHeight + shelfThickness <= 0) {
        shelfPixmap = QPixmap();
        return;
    }

    const qreal ratio = viewport()->devicePixelRatioF();
    // The top surface, flat, darkest at its back edge.
    const int topHeight = qMax(0, shelfAngle / 2 + shelfHeight);
    QImage top = screenImage(width, topHeight, ratio);
    if (!top.isNull()) {
        QPainter painter(&top);
        const QRectF r(0.0, 0.0, width, topHeight);
        shelfPainter.paint(&painter, r);
        // The back edge is darkened at least to an alpha of 80, fading out by 80 percent of the
        // depth.
        BackgroundPainter shading(shade(Qt::Vertical, {{0.0, QColor(0, 0, 0, qMax(backDarknessLevel, 80))},
                                                       {0.8, QColor(0, 0, 0, 0)},
                                                       {1.0, QColor(0, 0, 0, 0)}}));
        shading.setBorderPainter(BorderPainter(0.0, 0.0, QColor(0, 0, 0, 180)));
        shading.paint(&painter, r);
    }

    const int boardHeight = shelfHeight + shelfThickness;
    QImage board = screenImage(width, boardHeight, ratio);
    QPainter painter(&board);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The front edge is the lower strip, shelfThickness high, under the top surface's shelfHeight.
    const QRectF front(0.0, shelfHeight, width, shelfThickness);
    if (shelfThickness > 0) {
        shelfPainter.paint(&painter, front);
        shade(Qt::Vertical, {{0.0, QColor(0, 0, 0, 0)},
                             {0.2, QColor(0, 0, 0, 0)},
                             {0.8, QColor(0, 0, 0, 80)},
                             {1.0, QColor(0, 0, 0, 120)}})
            .paint(&painter, front);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(edgePen());
    // The line along the front's top is drawn by hand only when there is no top surface to cover
    // it.
    if (top.isNull())
        painter.drawLine(QPointF(1.0, shelfHeight), QPointF(width - 1.0, shelfHeight));
    painter.drawLine(QPointF(0.0, shelfHeight), QPointF(0.0, boardHeight));
    painter.drawLine(QPointF(width, shelfHeight), QPointF(width, boardHeight));
    painter.drawLine(QPointF(1.0, boardHeight), QPointF(width - 1.0, boardHeight));

    if (!top.isNull()) {
        const double w = width;
        const double h = topHeight;
        // The flat top's back edge shrinks by shelfAngle on each side while its front edge keeps
        // the full width at shelfHeight, giving the perspective of a board going back.
        painter.setTransform(quadTransform(
            QPolygonF({QPointF(0.0, 0.0), QPointF(0.0, h), QPointF(w, h), QPointF(w, 0.0)}),
            QPolygonF({QPointF(shelfAngle, 0.0), QPointF(0.0, shelfHeight), QPointF(width, shelfHeight),
                       QPointF(width - shelfAngle, 0.0)})));
        painter.drawImage(0, 0, top);
    }
    painter.end();
    shelfPixmap = QPixmap::fromImage(board);
}

QPixmap MyThumbnailView::sidePanel(const QRect& area, int depth) const
{
    // The source, darkening towards the inner edge.
    const int sourceWidth = shelfMargin + shelfAngle + depth / 2;
    const int sourceHeight = area.height() + sidePanelOffset + depth;
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage source = screenImage(qMax(0, sourceWidth), qMax(0, sourceHeight), ratio);
    if (!source.isNull()) {
        QPainter painter(&source);
        const QRectF whole(0.0, 0.0, sourceWidth, sourceHeight);
        cabinetPainter.paint(&painter, whole);
        shade(Qt::Horizontal, {{0.0, QColor(0, 0, 0, 0)}, {1.0, QColor(0, 0, 0, qMax(backDarknessLevel, 80))}})
            .paint(&painter, whole);
        painter.setPen(edgePen());
        painter.drawLine(QPointF(sourceWidth, 1.0), QPointF(sourceWidth, sourceHeight - 1.0));
    }

    // Seen in perspective: the inner edge reaches higher than the outer one.
    const int width = shelfAngle + shelfMargin;
    const int height = area.height() + 2 * depth + sidePanelOffset;
    if (width <= 0 || height <= 0)
        return QPixmap();
    QImage panel = screenImage(width, height, ratio);
    if (!source.isNull()) {
        QPainter painter(&panel);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double w = sourceWidth;
        const double h = sourceHeight;
        // The source's inner edge maps to the panel's right edge over its full height; its outer
        // edge starts depth lower, so the inner edge reaches higher than the outer one.
        painter.setTransform(quadTransform(
            QPolygonF({QPointF(w, 0.0), QPointF(0.0, 0.0), QPointF(0.0, h), QPointF(w, h)}),
            QPolygonF({QPointF(width, 0.0), QPointF(0.0, depth), QPointF(0.0, height),
                       QPointF(width, area.height() + depth + sidePanelOffset)})));
        painter.drawImage(0, 0, source);
    }
    // The strip above depth is cut off, leaving area height plus sidePanelOffset, which the
    // cabinet body draws that much higher.
    return QPixmap::fromImage(band(panel, depth, area.height() + sidePanelOffset));
}

void MyThumbnailView::adjustBackground(bool force)
{
    const QRect area(QPoint(0, 0), viewport()->size());
    if (!cabinetPainter.painterFlags())
        return;
    if (!force && !cabinetPixmap.isNull() && logicalSize(cabinetPixmap).toSize() == area.size())
        return;
    if (area.isEmpty()) {
        cabinetPixmap = QPixmap();
        return;
    }

    // The side panels' perspective depth: with a shelf height of 30, a margin of 20 and an angle
    // of 40, it is 30 + 15 = 45.
    const int depth = shelfHeight + (shelfHeight * shelfMargin) / shelfAngle;
    const QPixmap left = sidePanel(area, depth);
    QPixmap right;
    if (!left.isNull()) {
        // The right panel is the left one mirrored left to right, with the device pixel ratio set
        // again on the new pixmap.
        right = QPixmap::fromImage(left.toImage().mirrored(true, false));
        right.setDevicePixelRatio(left.devicePixelRatioF());
    }
    // Laid out in the view's pixels, whatever the screen's.
    const int leftWidth = qRound(logicalSize(left).width());
    const int rightWidth = qRound(logicalSize(right).width());

    QImage body = screenImage(area.width(), area.height(), viewport()->devicePixelRatioF());
    QPainter painter(&body);
    painter.setRenderHint(QPainter::Antialiasing);
    // A transparent cabinet leaves out the back panel and its darkening, so only the side panels
    // are drawn.
    if (!transparent) {
        const int backWidth = area.width() - leftWidth - rightWidth;
        cabinetPainter.paint(&painter, QRectF(leftWidth, -backPanelOffset, backWidth, area.height() + backPanelOffset));
        painter.fillRect(QRectF(leftWidth, 0, backWidth, area.height()), QColor(0, 0, 0, backDarknessLevel));
    }
    // Both side panels are raised by sidePanelOffset, so their bottoms meet the viewport's bottom.
    if (!left.isNull())
        painter.drawPixmap(0, -sidePanelOffset, left);
    if (!right.isNull())
        painter.drawPixmap(area.width() - rightWidth, -sidePanelOffset, right);
    painter.end();
    cabinetPixmap = QPixmap::fromImage(body);
}
