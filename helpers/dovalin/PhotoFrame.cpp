#include "PhotoFrame.h"

#include "ImagePainter.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstring>

bool hasPhotoProportions(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    const double ratio = double(std::max(size.width(), size.height())) / double(std::min(size.width(), size.height()));
    return ratio == 4.0 / 3.0 || ratio == 1.6;
}

QImage framePhoto(const QImage& picture, int border, const QSize& box)
{
    QImage canvas(picture.width() + 2 * border, picture.height() + 2 * border, QImage::Format_RGB32);
    if (canvas.isNull())
        return QImage();
    canvas.fill(Qt::white);
    if (!picture.hasAlphaChannel()) {
        // An opaque picture lands unchanged: copied in, the pixels are those a painter
        // gives, without the font configuration a painter loads first, which takes
        // longer than the rest of a phone photo's frame.
        const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
        if (opaque.isNull())
            return QImage();
        const size_t rowBytes = size_t(opaque.width()) * sizeof(QRgb);
        for (int y = 0; y < opaque.height(); ++y)
            std::memcpy(canvas.scanLine(border + y) + size_t(border) * sizeof(QRgb), opaque.constScanLine(y), rowBytes);
    } else {
        QPainter painter(&canvas);
        const ImagePainter framed(QPixmap::fromImage(picture), ImagePainter::Fit);
        framed.paint(&painter, QRectF(border, border, picture.width(), picture.height()), QPainterPath());
    }
    return canvas.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
