#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class MyThumbnailItem;

// Which items show an icon that only stands in for the pictures the image helper makes
// of files (a launcher's picture file, an icon of the user's own theme), by those files:
// recorded when an item's icon is asked for, so that a picture that arrives reaches its
// items without asking anything of the others. An item that is destroyed leaves.
class AwaitedIcons
{
public:
    AwaitedIcons();
    ~AwaitedIcons();
    AwaitedIcons(const AwaitedIcons&) = delete;
    AwaitedIcons& operator=(const AwaitedIcons&) = delete;

    // `item` now waits for the pictures of `files` only; none takes it out.
    void await(MyThumbnailItem* item, const QStringList& files);
    void forget(MyThumbnailItem* item);
    // The items waiting for the picture of `file`, which they wait for no more.
    QList<MyThumbnailItem*> take(const QString& file);
    QList<MyThumbnailItem*> waitingFor(const QString& file) const;
    QStringList awaitedBy(MyThumbnailItem* item) const;
    // The files waited for, each once.
    int fileCount() const { return items.size(); }

private:
    QHash<QString, QSet<MyThumbnailItem*>> items;
    QHash<MyThumbnailItem*, QStringList> files;
    // The items whose destruction is watched, and the holder of those connections.
    QSet<MyThumbnailItem*> watched;
    QObject watcher;
};
