#include "ItemKinds.h"

#include "FileInfoProvider.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QFileInfo>
#include <QPainter>

ThumbType ItemKinds::thumbnailType(const FileInfoProvider& provider, const QFileInfo& info)
{
    if (!info.isFile())
        return ThumbIcon;
    if (provider.isWebPage(info))
        return ThumbWebPage;
    if (provider.isImage(info))
        return ThumbImage;
    if (provider.isVideo(info))
        return ThumbVideo;
    if (provider.isAudio(info))
        return ThumbAudio;
    return ThumbIcon;
}

bool ItemKinds::isIcon(int type, bool customThumb)
{
    const bool thumbnailKind = type == ThumbImage || type == ThumbPhoto || type == ThumbVideo || type == ThumbWebPage;
    return !thumbnailKind && !customThumb;
}

int ItemKinds::thumbnailSize(int type, bool customThumb, int size)
{
    return isIcon(type, customThumb) ? qMin(size, VorendaGlobal::SHELF_ICONSIZE) : size;
}

QSize ItemKinds::normalizeSize(QSize size, int max)
{
    const int w = size.width();
    const int h = size.height();
    // An empty picture has no aspect ratio to keep.
    if (w <= 0 || h <= 0)
        return size;
    const int bound = h > w ? qMin(h, max) : qMin(w, max);
    QSize result = size.scaled(bound, bound, Qt::KeepAspectRatio);
    // A tall, thin picture keeps a usable width; its height may then pass the bound.
    if (h > w && result.width() <= VorendaGlobal::SHELF_MINIMAGESIZE) {
        const int minimum = VorendaGlobal::SHELF_MINIMAGESIZE;
        result = QSize(minimum, int(qint64(minimum) * h / w));
    }
    return result;
}

bool ItemKinds::needsNormalizing(const QSize& size, int minimum, int maximum)
{
    return size.width() < minimum || size.height() < minimum || size.width() > maximum || size.height() > maximum;
}

QImage ItemKinds::normalizedImage(QImage image, int minimum, int maximum)
{
    if (image.isNull())
        return image;
    if (image.width() < minimum || image.height() < minimum) {
        // A tiny picture stands on the bottom edge of a transparent ground. A long sliver
        // (a scroll or a banner scaled into its box) would be a line there that can be
        // neither seen nor clicked: it lies in the middle of a white ground, as in a frame.
        const bool sliver = qMin(image.width(), image.height()) < leastVisibleSide
            && qMax(image.width(), image.height()) >= minimum;
        QImage ground(qMax(image.width(), minimum), qMax(image.height(), minimum),
                      QImage::Format_ARGB32_Premultiplied);
        ground.fill(sliver ? Qt::white : Qt::transparent);
        QPainter painter(&ground);
        painter.setRenderHint(QPainter::Antialiasing);
        const double x = ground.width() / 2.0 - image.width() / 2.0;
        const double y = sliver ? ground.height() / 2.0 - image.height() / 2.0 : ground.height() - image.height();
        painter.drawImage(QPointF(x, y), image);
        painter.end();
        image = ground;
    }
    if (image.width() > maximum || image.height() > maximum)
        image = image.scaled(maximum, maximum, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QPixmap ItemKinds::normalizeImage(QPixmap pixmap)
{
    const int minimum = VorendaGlobal::SHELF_MINIMAGESIZE;
    const int maximum = VorendaGlobal::SHELF_MAXTHUMBSIZE;
    if (pixmap.isNull() || !needsNormalizing(pixmap.size(), minimum, maximum))
        return pixmap;
    return QPixmap::fromImage(normalizedImage(pixmap.toImage(), minimum, maximum));
}

// ---- The cabinet's entry points

ThumbType VorendaShelf::getThumbnailType(const QFileInfo& info) const
{
    return ItemKinds::thumbnailType(*fileInfoProvider, info);
}

bool VorendaShelf::isIcon(int type, bool customThumb)
{
    return ItemKinds::isIcon(type, customThumb);
}

int VorendaShelf::getThumbnailSize(int type, bool customThumb, int size)
{
    return ItemKinds::thumbnailSize(type, customThumb, size);
}

QSize VorendaShelf::normalizeSize(QSize size, int max)
{
    return ItemKinds::normalizeSize(size, max);
}

QPixmap VorendaShelf::normalizeImage(QPixmap pixmap)
{
    return ItemKinds::normalizeImage(pixmap);
}
