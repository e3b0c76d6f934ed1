/*
 * Paints a border around a rectangle from eight pictures, then optionally strokes an outline over
 * them in one colour. The four corner pictures are drawn once each, and the four edge pictures are
 * tiled in the space between them. The pictures may be clipped to the outline. The outline is a
 * given path, or else a rounded rectangle built from the width and radius. Equality and the stream
 * operators cover every field in one fixed order, and reading replaces the target only when the
 * whole stream read succeeds.
 */
#include "BorderPainter.h"

#include "BorderPathFunctions.h"
#include "BoundedStreamReaders.h"
#include "ImageFunctions.h"
#include "SharpPixmap.h"

#include <QPainter>

namespace {

void drawTiled(QPainter* painter, const QRectF& target, const QPixmap& pixmap)
{
    // A rect too small for its corners leaves no room for the edge.
    if (!pixmap.isNull() && target.width() > 0 && target.height() > 0)
        painter->drawTiledPixmap(target, pixmap, QPointF(0, 0));
}

void drawCorner(QPainter* painter, const QPointF& topLeft, const QPixmap& pixmap)
{
    if (!pixmap.isNull())
        painter->drawPixmap(topLeft, pixmap);
}

} // namespace

// Width 0, radius 0, an invalid colour and no pictures: paint draws no pictures and strokes
// nothing.
BorderPainter::BorderPainter()
    : BorderPainter(0.0, 0.0, QColor())
{
}

BorderPainter::BorderPainter(double width, double radius, const QColor& color)
    : m_width(width)
    , m_radius(radius)
    , m_color(color)
    , m_clipImages(false)
{
}

BorderPainter::BorderPainter(const QPainterPath& path, double width, const QColor& color)
    : BorderPainter(width, 0.0, color)
{
    m_path = path;
}

void BorderPainter::setImages(const QPixmap& topLeft, const QPixmap& top, const QPixmap& topRight,
                              const QPixmap& right, const QPixmap& bottomRight, const QPixmap& bottom,
                              const QPixmap& bottomLeft, const QPixmap& left, bool clip)
{
    // The pictures are stored clockwise from the top left, the same order the stream writes and
    // reads them.
    m_images = {topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left};
    m_clipImages = clip;
}

QPixmap BorderPainter::image(int index) const
{
    // An index outside the eight pieces gives a null pixmap instead of reading past the array.
    return index >= 0 && index < ImageCount ? m_images[index] : QPixmap();
}

QPainterPath BorderPainter::painterPath(const QRectF& rect) const
{
    // A path that is set wins and is used whatever the rect's size; only without one does the
    // outline follow the rect.
    return m_path.isEmpty() ? getRoundRectPath(rect, m_width, m_radius) : m_path;
}

void BorderPainter::paint(QPainter* painter, const QRectF& rect) const
{
    if (!painter)
        return;
    const QPainterPath shape = painterPath(rect);
    // The save is paired with the restore further down, which drops the clip before the stroke, so
    // the outline itself is not clipped. The clip intersects with any clip the caller already set.
    if (m_clipImages) {
        painter->save();
        if (!shape.isEmpty())
            painter->setClipPath(shape, Qt::IntersectClip);
    }
    painter->setRenderHint(QPainter::Antialiasing);

    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    // Pieces are measured on the screen, not in pixels: a doubled drawing covers the place
    // of its own, twice as fine. A null image measures 0 by 0, so the neighbouring edge
    // runs into its corner.
    const QSizeF topLeft = logicalSize(m_images[TopLeftImage]);
    const QSizeF top = logicalSize(m_images[TopImage]);
    const QSizeF topRight = logicalSize(m_images[TopRightImage]);
    const QSizeF right = logicalSize(m_images[RightImage]);
    const QSizeF bottomRight = logicalSize(m_images[BottomRightImage]);
    const QSizeF bottom = logicalSize(m_images[BottomImage]);
    const QSizeF bottomLeft = logicalSize(m_images[BottomLeftImage]);
    const QSizeF left = logicalSize(m_images[LeftImage]);

    drawCorner(painter, QPointF(x, y), m_images[TopLeftImage]);
    // The top edge fills the space between the corners: in a 100-wide rect with corners 8 wide
    // each, it starts at x + 8 and is 84 wide. A rect narrower than 16 gives a negative width,
    // which drawTiled skips.
    drawTiled(painter, QRectF(x + topLeft.width(), y, w - topLeft.width() - topRight.width(), top.height()),
              m_images[TopImage]);
    drawCorner(painter, QPointF(x + w - topRight.width(), y), m_images[TopRightImage]);
    drawTiled(painter, QRectF(x, y + topLeft.height(), left.width(), h - topLeft.height() - bottomLeft.height()),
              m_images[LeftImage]);
    drawCorner(painter, QPointF(x, y + h - bottomLeft.height()), m_images[BottomLeftImage]);
    drawTiled(painter,
              QRectF(x + bottomLeft.width(), y + h - bottom.height(), w - bottomLeft.width() - bottomRight.width(),
                     bottom.height()),
              m_images[BottomImage]);
    drawCorner(painter, QPointF(x + w - bottomRight.width(), y + h - bottomRight.height()), m_images[BottomRightImage]);
    drawTiled(painter,
              QRectF(x + w - right.width(), y + topRight.height(), right.width(),
                     h - topRight.height() - bottomRight.height()),
              m_images[RightImage]);

    if (m_clipImages)
        painter->restore();

    if (m_color.isValid()) {
        painter->setBrush(Qt::NoBrush);
        // A radius above 1 gets round caps and joins so the curve stays smooth. Otherwise flat
        // caps and miter joins keep square corners sharp.
        const bool round = m_radius > 1.0;
        painter->setPen(QPen(QBrush(m_color), m_width, Qt::SolidLine, round ? Qt::RoundCap : Qt::FlatCap,
                             round ? Qt::RoundJoin : Qt::MiterJoin));
        painter->drawPath(shape);
    }
}

bool BorderPainter::operator==(const BorderPainter& other) const
{
    // The scalar fields are checked first, and the pictures are compared only when those all
    // match.
    if (m_width != other.m_width || m_radius != other.m_radius || m_color != other.m_color
        || m_clipImages != other.m_clipImages || m_path != other.m_path)
        return false;
    for (int i = 0; i < ImageCount; ++i) {
        if (!samePixmaps(m_images[i], other.m_images[i]))
            return false;
    }
    return true;
}

QDataStream& operator<<(QDataStream& stream, const BorderPainter& painter)
{
    // Order: width, radius, colour, eight pictures, clip flag, path; operator>> reads the same
    // order.
    stream << painter.m_width << painter.m_radius << painter.m_color;
    for (const QPixmap& image : painter.m_images)
        stream << image;
    return stream << painter.m_clipImages << painter.m_path;
}

QDataStream& operator>>(QDataStream& stream, BorderPainter& painter)
{
    // The values are read into a temporary, so a stream that fails partway leaves the target as a
    // default painter, never half filled.
    BorderPainter read;
    stream >> read.m_width >> read.m_radius;
    readColor(stream, read.m_color);
    for (QPixmap& image : read.m_images) {
        // Reading stops at the first picture that cannot be read; the remaining reads and the
        // status check below decide the result.
        if (!readPixmap(stream, image))
            break;
    }
    stream >> read.m_clipImages;
    readPainterPath(stream, read.m_path);
    painter = stream.status() == QDataStream::Ok ? read : BorderPainter();
    return stream;
}
