#include "SharedBackgrounds.h"

#include "SharpPixmap.h"

#include <QCoreApplication>
#include <QPainter>

QCache<SharedBackgrounds::Look, QPixmap>& SharedBackgrounds::pictures()
{
    static QCache<Look, QPixmap> cache(64);
    // Pictures go before the application object does, not after it.
    static const bool cleared = [] {
        qAddPostRoutine([] { pictures().clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return cache;
}

QPixmap SharedBackgrounds::rendered(const BackgroundPainter& painter, const QSize& size)
{
    if (size.isEmpty())
        return QPixmap();
    const Look look{painter, size};
    if (const QPixmap* shared = pictures().object(look))
        return *shared;
    // As fine as the screen: a header's outline stays sharp at twice the pixels.
    QPixmap pixmap = sharpCanvas(size.width(), size.height());
    if (pixmap.isNull())
        return pixmap;
    QPainter pixmapPainter(&pixmap);
    painter.paint(&pixmapPainter, QRectF(QPointF(0.0, 0.0), QSizeF(size)));
    pixmapPainter.end();
    pictures().insert(look, new QPixmap(pixmap), 1);
    return pixmap;
}
