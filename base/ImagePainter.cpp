/*
 * Draws a pixmap into a rectangle in one style: stretched, fitted, filled, tiled, or at its own
 * size at a centre, edge or corner. scaledSize picks the drawn size from the style, targetRect
 * places that size in the rectangle, and paint draws it. Scaled pixmaps are taken from a cache
 * looked up by target size. Setting the style or the image replaces that cache, so a scaled copy
 * of an earlier image or style is never drawn.
 */
#include "ImagePainter.h"

#include "BoundedStreamReaders.h"
#include "ImageFunctions.h"
#include "ScaledPixmapCache.h"
#include "SharpPixmap.h"

#include <QPainter>

namespace {

bool scales(ImagePainter::Style style)
{
    return style == ImagePainter::Stretch || style == ImagePainter::Fit || style == ImagePainter::Fill;
}

// Any value outside Stretch to BottomRight, such as one read from a stream, is drawn as Stretch.
ImagePainter::Style knownStyle(ImagePainter::Style style)
{
    return style >= ImagePainter::Stretch && style <= ImagePainter::BottomRight ? style : ImagePainter::Stretch;
}

} // namespace

ImagePainter::ImagePainter(Style style)
    : ImagePainter(QPixmap(), style)
{
}

ImagePainter::ImagePainter(const QPixmap& image, Style style)
    : m_style(style)
    , m_image(image)
    , m_cache(new ScaledPixmapCache)
{
}

void ImagePainter::setStyle(Style style)
{
    m_style = style;
    m_cache.reset(new ScaledPixmapCache);
}

void ImagePainter::setImage(const QPixmap& image)
{
    m_image = image;
    m_cache.reset(new ScaledPixmapCache);
}

QSize ImagePainter::scaledSize(const QSizeF& target) const
{
    // Sides are rounded: a target of 100.6 by 50.4 gives 101 by 50.
    const QSize whole(qRound(target.width()), qRound(target.height()));
    // On the screen a doubled drawing is as large as its own.
    const QSize image = logicalSize(m_image).toSize();
    switch (knownStyle(m_style)) {
    case Fit:
        // For an image of 200 by 100 in 100 by 100, Fit gives 100 by 50 and Fill gives 200 by 100.
        return image.scaled(whole, Qt::KeepAspectRatio);
    case Fill:
        return image.scaled(whole, Qt::KeepAspectRatioByExpanding);
    case Stretch:
        return whole;
    default:
        // Tile and the placing styles keep the image's logical size.
        return image;
    }
}

QPixmap ImagePainter::scaledPixmap(const QSize& target) const
{
    if (m_cache->holds(target))
        return m_cache->pixmap();
    // The target already keeps the aspect ratio where the style asks for it. A doubled
    // drawing is scaled to twice the target, so it keeps its finer pixels.
    const qreal ratio = m_image.devicePixelRatioF();
    // The target already holds the aspect ratio, so it is ignored here. With ratio 2, a target of
    // 100 by 50 scales to 200 by 100 device pixels, and setting the ratio shows it at 100 by 50.
    QPixmap scaled = m_image.scaled(target * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    m_cache->store(target, scaled);
    return scaled;
}

QRectF ImagePainter::targetRect(const QRectF& rect) const
{
    if (m_image.isNull())
        return QRectF();
    const Style style = knownStyle(m_style);
    // Tiles cover the whole rectangle from its corner.
    if (style == Tile)
        return rect;
    const QSizeF size = scaledSize(rect.size());
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const double pw = size.width();
    const double ph = size.height();
    // With x 0, w 100 and pw 60, centreX is 20; with Fill, pw can exceed w and centreX goes
    // negative.
    const double centreX = x + w / 2 - pw / 2;
    const double centreY = y + h / 2 - ph / 2;
    QPointF topLeft(x, y);
    switch (style) {
    case Fit:
    case Fill:
    case Center:
        topLeft = QPointF(centreX, centreY);
        break;
    case CenterTop:
        topLeft = QPointF(centreX, y);
        break;
    case CenterRight:
        topLeft = QPointF(x + w - pw, centreY);
        break;
    case CenterBottom:
        topLeft = QPointF(centreX, y + h - ph);
        break;
    case CenterLeft:
        topLeft = QPointF(x, centreY);
        break;
    case TopRight:
        topLeft = QPointF(x + w - pw, y);
        break;
    case BottomLeft:
        topLeft = QPointF(x, y + h - ph);
        break;
    case BottomRight:
        topLeft = QPointF(x + w - pw, y + h - ph);
        break;
    default: // Stretch, TopLeft
        break;
    }
    return QRectF(topLeft, size);
}

void ImagePainter::paint(QPainter* painter, const QRectF& rect, const QPainterPath& clip) const
{
    if (!painter || m_image.isNull())
        return;
    // Saving and restoring keeps the hint and clip from reaching later drawing.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!clip.isEmpty())
        painter->setClipPath(clip, Qt::IntersectClip);
    if (knownStyle(m_style) == Tile) {
        painter->drawTiledPixmap(rect, m_image, QPointF(0, 0));
    } else {
        const QRectF target = targetRect(rect);
        // A scaled target that rounds to empty, such as Fit into a zero-width rectangle, draws
        // nothing.
        if (!scales(knownStyle(m_style))) {
            painter->drawPixmap(target.topLeft(), m_image);
        } else if (!target.size().toSize().isEmpty()) {
            painter->drawPixmap(target.topLeft(), scaledPixmap(target.size().toSize()));
        }
    }
    painter->restore();
}

bool ImagePainter::operator==(const ImagePainter& other) const
{
    return m_style == other.m_style && samePixmaps(m_image, other.m_image);
}

QDataStream& operator<<(QDataStream& stream, const ImagePainter& painter)
{
    return stream << painter.image() << qint32(painter.style());
}

QDataStream& operator>>(QDataStream& stream, ImagePainter& painter)
{
    QPixmap image;
    qint32 style = 0;
    readPixmap(stream, image);
    stream >> style;
    // On any stream error the painter becomes a default one rather than keeping half-read values.
    painter = stream.status() == QDataStream::Ok ? ImagePainter(image, ImagePainter::Style(style)) : ImagePainter();
    return stream;
}
