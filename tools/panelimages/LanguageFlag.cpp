/*
 * Paints small national flags into transparent images. `flag` sizes a 16 by 11 image times `scale`
 * and maps a unit square onto all of it. It lets a callback paint the field, then strokes a
 * translucent dark border in pixel units. `bands` uses it for flags made of stacked stripes;
 * `english` draws its own field through `flag`.
 */
#include "LanguageFlag.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>
#include <utility>

namespace LanguageFlag {

namespace {

constexpr int width = 16;
constexpr int height = 11;

// The flag's field drawn in a 0..1 box by `draw`, with a thin dark edge.
template<typename Draw>
QImage flag(int scale, Draw draw)
{
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.scale(width * scale, height * scale);
    draw(painter);
    // Restoring drops the unit-square scaling, so the border pen width `scale` below is in pixels.
    painter.restore();
    painter.setPen(QPen(QColor(0, 0, 0, 90), scale));
    painter.setBrush(Qt::NoBrush);
    // The inset of half a pen puts the stroke on the outermost pixel ring. At scale 2 the rect
    // spans 1 to 31, so the 2-pixel pen covers pixels 0-1 and 30-31.
    painter.drawRect(QRectF(0.5 * scale, 0.5 * scale, (width - 1.0) * scale, (height - 1.0) * scale));
    return image;
}

// Horizontal bands, top to bottom, each with its share of the height.
QImage bands(int scale, std::initializer_list<std::pair<QColor, double>> stripes)
{
    return flag(scale, [&](QPainter& painter) {
        double top = 0.0;
        for (const auto& stripe : stripes) {
            // Shares are not normalised. If they sum to less than 1, the rest stays transparent.
            painter.fillRect(QRectF(0.0, top, 1.0, stripe.second), stripe.first);
            top += stripe.second;
        }
    });
}

} // namespace

QImage english(int scale)
{
    const QColor blue(1, 33, 105);
    const QColor red(200, 16, 46);
    return flag(scale, [&](QPainter& painter) {
        painter.fillRect(QRectF(0.0, 0.0, 1.0, 1.0), blue);
        // Diagonals: white, with a narrower red one on top.
        QPen diagonal(Qt::white, 0.2);
        // A non-cosmetic pen scales with the painter, so 0.2 is a fifth of the unit square.
        diagonal.setCosmetic(false);
        painter.setPen(diagonal);
        painter.drawLine(QPointF(0.0, 0.0), QPointF(1.0, 1.0));
        painter.drawLine(QPointF(0.0, 1.0), QPointF(1.0, 0.0));
        diagonal.setColor(red);
        diagonal.setWidthF(0.07);
        painter.setPen(diagonal);
        painter.drawLine(QPointF(0.0, 0.0), QPointF(1.0, 1.0));
        painter.drawLine(QPointF(0.0, 1.0), QPointF(1.0, 0.0));
        // The upright cross: white, with red in the middle.
        painter.fillRect(QRectF(0.40, 0.0, 0.20, 1.0), Qt::white);
        painter.fillRect(QRectF(0.0, 0.33, 1.0, 0.34), Qt::white);
        painter.fillRect(QRectF(0.4375, 0.0, 0.125, 1.0), red);
        painter.fillRect(QRectF(0.0, 0.40, 1.0, 0.20), red);
    });
}

QImage spanish(int scale)
{
    const QColor red(170, 21, 27);
    const QColor yellow(241, 191, 0);
    // At scale 1 the 11-pixel height gives bands of 2.75, 5.5 and 2.75 pixels, so the band edges
    // are anti-aliased.
    return bands(scale, {{red, 0.25}, {yellow, 0.5}, {red, 0.25}});
}

QImage german(int scale)
{
    const double third = 1.0 / 3.0;
    return bands(scale, {{QColor(0, 0, 0), third}, {QColor(221, 0, 0), third}, {QColor(255, 206, 0), third}});
}

} // namespace LanguageFlag
