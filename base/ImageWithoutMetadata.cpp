#include "ImageWithoutMetadata.h"

#include <QColorSpace>

QImage imageWithoutMetadata(const QImage& image)
{
    const bool profiled = image.colorSpace().isValid();
    if (image.textKeys().isEmpty() && !profiled)
        return image;
    const QImage source = profiled && image.colorSpace() != QColorSpace(QColorSpace::SRgb)
        ? image.convertedToColorSpace(QColorSpace::SRgb)
        : image;
    // The same pixels, shared while `source` lives, and nothing of its metadata.
    QImage plain(source.constBits(), source.width(), source.height(), source.bytesPerLine(), source.format());
    plain.setColorTable(source.colorTable());
    plain.setDotsPerMeterX(source.dotsPerMeterX());
    plain.setDotsPerMeterY(source.dotsPerMeterY());
    return plain.copy();
}
