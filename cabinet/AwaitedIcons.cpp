/*
 * Keeps two mirrored indexes, file to waiting items and item to its awaited files, which every
 * change updates together so neither names what the other lacks. await first forgets the item's
 * old files, so an empty list simply clears it; take hands out a file's items and drops that file
 * from each of them; a destroyed item leaves through forget.
 */
#include "AwaitedIcons.h"

#include "MyThumbnailItem.h"

AwaitedIcons::AwaitedIcons() = default;

AwaitedIcons::~AwaitedIcons() = default;

void AwaitedIcons::await(MyThumbnailItem* item, const QStringList& awaited)
{
    if (!item)
        return;
    forget(item);
    if (awaited.isEmpty())
        return;
    QStringList unique;
    for (const QString& file : awaited) {
        if (file.isEmpty() || unique.contains(file))
            continue;
        unique << file;
        items[file].insert(item);
    }
    files.insert(item, unique);
    // The destroyed connection is made once per item; it belongs to watcher, so it cannot fire
    // once this object is gone.
    if (watched.contains(item))
        return;
    watched.insert(item);
    QObject::connect(item, &QObject::destroyed, &watcher, [this, item] {
        forget(item);
        watched.remove(item);
    });
}

void AwaitedIcons::forget(MyThumbnailItem* item)
{
    const auto found = files.find(item);
    if (found == files.end())
        return;
    for (const QString& file : qAsConst(found.value())) {
        const auto waiting = items.find(file);
        if (waiting == items.end())
            continue;
        waiting->remove(item);
        // A file nobody waits for leaves, which keeps fileCount exact.
        if (waiting->isEmpty())
            items.erase(waiting);
    }
    files.erase(found);
}

QList<MyThumbnailItem*> AwaitedIcons::take(const QString& file)
{
    const QSet<MyThumbnailItem*> waiting = items.take(file);
    for (MyThumbnailItem* item : waiting) {
        const auto left = files.find(item);
        if (left == files.end())
            continue;
        left->removeAll(file);
        if (left->isEmpty())
            files.erase(left);
    }
    return waiting.values();
}

QList<MyThumbnailItem*> AwaitedIcons::waitingFor(const QString& file) const
{
    return items.value(file).values();
}

QStringList AwaitedIcons::awaitedBy(MyThumbnailItem* item) const
{
    return files.value(item);
}
