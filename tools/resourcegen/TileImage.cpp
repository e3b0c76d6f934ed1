/*
 * Builds square texture tiles from a per-pixel colour function and supplies the straight-alpha
 * colour arithmetic those functions use. render samples the callback once per pixel and writes it
 * into a 32-bit image. mix, scaled, overlay and over combine colours in floating point, and
 * preview repeats a finished tile to check its seams.
 */
#include "TileImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace TileImage {

QImage render(const std::function<QColor(double u, double v)>& pixel, bool alpha, int scale)
{
    // Pixel centres are sampled, so u and v stay inside [0, 1): at side 256, x 0 gives 0.5/256 and
    // x 255 gives 255.5/256.
    const int side = TileSize * scale;
    QImage image(side, side, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        // Both formats store one QRgb per pixel, and ARGB32 is not premultiplied, so the
        // straight-alpha rgba() can be written directly.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = pixel((x + 0.5) / side, (y + 0.5) / side).rgba();
    }
    return image;
}

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double x)
{
    // With edges 0.66 and 0.8, x 0.73 gives t 0.5 and a result of 0.5.
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Clamping t keeps the result between a and b, and alpha is blended like the colour channels.
    t = clamp01(t);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor scaled(const QColor& color, double factor)
{
    return QColor::fromRgbF(clamp01(color.redF() * factor), clamp01(color.greenF() * factor),
                            clamp01(color.blueF() * factor), color.alphaF());
}

QColor overlay(double amount, const QColor& shade, const QColor& light, double shadeAlpha, double lightAlpha)
{
    QColor result = amount < 0.0 ? shade : light;
    // With amount -0.5 and shadeAlpha 0.55, the result is the shade colour at alpha 0.275.
    const double alpha = amount < 0.0 ? clamp01(-amount) * shadeAlpha : clamp01(amount) * lightAlpha;
    result.setAlphaF(clamp01(alpha));
    return result;
}

QImage preview(const QImage& tile, const QColor& base)
{
    QImage image(tile.width() * 2, tile.height() * 2, QImage::Format_RGB32);
    image.fill(base);
    QPainter painter(&image);
    // The tile brush repeats from the image origin, so the doubled canvas holds exactly 2 x 2
    // copies over the base fill.
    painter.fillRect(image.rect(), QBrush(tile));
    return image;
}

} // namespace TileImage

namespace TileImage {

QColor over(const QColor& below, const QColor& above)
{
    const double a = above.alphaF();
    const double b = below.alphaF() * (1.0 - a);
    const double out = a + b;
    // Both inputs fully transparent gives no weight to divide by, so transparent black is
    // returned.
    if (out <= 0.0)
        return QColor(0, 0, 0, 0);
    return QColor::fromRgbF((above.redF() * a + below.redF() * b) / out, (above.greenF() * a + below.greenF() * b) / out,
                            (above.blueF() * a + below.blueF() * b) / out, out);
}

} // namespace TileImage
