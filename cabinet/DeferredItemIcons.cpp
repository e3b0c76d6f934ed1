#include "DeferredItemIcons.h"

#include "MyThumbnailItem.h"
#include "ShelfParts.h"
#include "ShelfPictureLoader.h"
#include "VorendaShelf.h"

#include <QElapsedTimer>

namespace {

// Within a frame's time, so that the program answers meanwhile.
constexpr int sliceMs = 12;

} // namespace

DeferredItemIcons::DeferredItemIcons(VorendaShelf& shelf)
    : shelf(shelf)
{
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &shelf, [this] { step(); });
}

void DeferredItemIcons::enqueue(MyThumbnailItem* item, const QString& path)
{
    waiting.append(Waiting{item, path});
    if (!timer.isActive())
        timer.start();
}

void DeferredItemIcons::stop()
{
    timer.stop();
    waiting.clear();
    next = 0;
}

void DeferredItemIcons::step()
{
    QElapsedTimer spent;
    spent.start();
    bool resized = false;
    while (next < waiting.size() && spent.elapsed() < sliceMs) {
        const Waiting& entry = waiting.at(next++);
        MyThumbnailItem* item = entry.item;
        if (!item || item->properties.thumbnail != entry.path || !item->getImage().isNull())
            continue;
        const QSize before = item->getImageSize();
        giveIcon(*item);
        resized = resized || item->getImageSize() != before;
    }
    if (resized)
        ShelfParts::of(shelf).items.schedulePictureLayout();
    if (next < waiting.size())
        return;
    stop();
}

void DeferredItemIcons::giveIcon(MyThumbnailItem& item)
{
    MyThumbnailItem::Properties& p = item.properties;
    QStringList awaited;
    QString path = p.thumbnail;
    const QPixmap picture = ShelfParts::of(shelf).cache.storedItemIcon(p.target, p.name, path, &awaited);
    // The name the item was loaded with holds, unless the icon could not be stored as
    // such (no icon at all): then the cabinet is saved with the name it has now.
    if (path != p.thumbnail) {
        p.thumbnail = path;
        ShelfParts::of(shelf).dataFile.scheduleSave();
    }
    item.setImage(picture);
    item.setImageSize(VorendaShelf::normalizeSize(ShelfPictureLoader::keptSize(picture.size()), p.thumbsize));
    ShelfParts::of(shelf).jobs.awaitIcon(&item, awaited);
}
