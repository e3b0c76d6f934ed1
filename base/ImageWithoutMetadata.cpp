#include "ImageWithoutMetadata.h"

#include <QColorSpace>

QImage imageWithoutMetadata(const QImage& image)
{
    const bool profiled = image.colorSpace().isValid();
    if (image.textKeys().isEmpty() && !profiled)
        return image;
    QImage source = image;
    if (profiled && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
        // Qt converts a paletted picture back to its own format after the transform: a
        // one-bit palette would be dithered to black and white.
        if (source.colorCount() > 0)
            source = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        source = source.convertedToColorSpace(QColorSpace::SRgb);
    }
    // The same pixels, shared while `source` lives, and nothing of its metadata.
    QImage plain(source.constBits(), source.width(), source.height(), source.bytesPerLine(), source.format());
    plain.setColorTable(source.colorTable());
    plain.setDotsPerMeterX(source.dotsPerMeterX());
    plain.setDotsPerMeterY(source.dotsPerMeterY());
    return plain.copy();
}
