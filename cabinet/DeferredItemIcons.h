#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

class MyThumbnailItem;
class VorendaShelf;

// The icons of the items a cabinet file brought without a picture in the cache (a cache
// emptied, a new machine, another icon theme): looked up once the cabinet shows, a
// slice at a time, so that a store of thousands of such items shows at once and answers
// meanwhile. An item that got a picture of another kind meanwhile keeps it.
class DeferredItemIcons
{
public:
    explicit DeferredItemIcons(VorendaShelf& shelf);

    // `item`, whose picture would have been at `path`, gets its icon soon.
    void enqueue(MyThumbnailItem* item, const QString& path);
    void stop();
    bool isBusy() const { return !waiting.isEmpty(); }

private:
    void step();
    void giveIcon(MyThumbnailItem& item);

    VorendaShelf& shelf;
    struct Waiting
    {
        QPointer<MyThumbnailItem> item;
        QString path;
    };
    QList<Waiting> waiting;
    int next = 0;
    QTimer timer;
};
