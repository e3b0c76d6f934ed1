#include "SharpPixmap.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QtMath>

QPixmap sharpPixmap(const QString& path)
{
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QFileInfo file(path);
        const QString doubled = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@2x.")
            + file.suffix();
        QPixmap sharp(doubled);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(path);
}

QPixmap sharpCanvas(int width, int height)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap canvas(qCeil(width * ratio), qCeil(height * ratio));
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    return canvas;
}

QSizeF logicalSize(const QPixmap& pixmap)
{
    // A null pixmap has no ratio to divide by.
    return pixmap.isNull() ? QSizeF(0, 0) : QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
}
