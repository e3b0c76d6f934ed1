#include "SharpPixmap.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QtMath>

QPixmap resourcePixmap(const QString& path)
{
    // Only the program's own resources are read here: any other picture file is made by
    // the image helper, or read through SystemPictureFile.
    if (!path.startsWith(QLatin1String(":/")))
        return QPixmap();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    return QPixmap::fromImage(reader.read());
}

QPixmap sharpPixmap(const QString& path)
{
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const QFileInfo file(path);
        const QString doubled = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("@2x.")
            + file.suffix();
        QPixmap sharp = resourcePixmap(doubled);
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return resourcePixmap(path);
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
