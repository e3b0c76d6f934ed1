#pragma once

#include "MadePictureQueue.h"
#include "ThumbType.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class AbstractThumbnailItem;
class CachedPictureStore;
class IconStandIns;
class MyThumbnailItem;
class QFileInfo;
class VorendaShelf;

// The pictures of one cabinet's items as PNG files in the cache folder, named
// "<md5 of a text>.<THUMBEXT>": the item's target for its own thumbnail, "." and an
// upper-case suffix for the icon that plain files of one kind share, ".Bookmark" for
// the web-link icon. The icons many items share are kept in memory once.
class ThumbnailCache
{
public:
    explicit ThumbnailCache(VorendaShelf& shelf);
    ~ThumbnailCache();

    ThumbnailCache(const ThumbnailCache&) = delete;
    ThumbnailCache& operator=(const ThumbnailCache&) = delete;

    static QString getThumbnailName(const QString& text);
    static QString getCachePath(const QString& thumbnailName);
    // The name of the icon an item of `target` keeps: the one its kind of file shares
    // when its icon is generic, else its own (`itemName`'s when there is no target).
    QString iconName(const QString& target, const QString& itemName) const;

    // Stores a picture under `name`, written on a worker; its path, or empty when there
    // is no picture. A write that fails is logged.
    QString store(const QString& name, const QPixmap& pixmap);
    // Waits until the pictures stored so far are written.
    void waitForWrites();
    // Whether pictures stored are still being written.
    bool isWriting() const;
    // Deletes the cached thumbnails that only these items use (items on the clipboard
    // use theirs too), the pictures from outside they were given or their desktop
    // entries' icon files were made into among them.
    void remove(const QList<AbstractThumbnailItem*>& items);
    // Deletes the cached picture from outside at `path` that an item was given and shows no
    // more, unless another item still shows it.
    void dropOutsidePicture(const QString& path);
    // Whether an item of this cabinet, or one of ours on the clipboard, shows the cache
    // file at `path`.
    bool shows(const QString& path) const;

    // Whether `path` names a file directly inside the cache folder, there or not.
    static bool isCached(const QString& path);
    // A cached picture from its file, at its own size: a PNG a helper wrote into the
    // cache folder (see CachedPng), no larger than an item's picture is made
    // (SHELF_THUMBSIZE a side); null for anything else.
    static QPixmap readPicture(const QString& path);
    // A cached picture, from memory when it is a shared icon.
    QPixmap loadPicture(const QString& path);
    // Whether the shared icon at `path` is in memory: loadPicture reads no file for it.
    bool holdsSharedIcon(const QString& path) const { return sharedIcons.contains(path); }

    // Reads the cached picture at `path` for `item` on workers, after every picture this
    // cache was asked to write before, so that the store's disk never keeps the GUI
    // thread waiting. `shown` gets it on the GUI thread as items keep it (see
    // MadePictureQueue), a null picture when there is none; not called once the item is gone.
    void readForItem(MyThumbnailItem* item, const QString& path, const MadePictureQueue::Show& shown);
    // The first of `paths` that holds a picture, read as above, for `item`: `found`
    // gets it (a shared icon from memory, where one is held), `none` is called when no
    // file holds one.
    using Found = std::function<void(MyThumbnailItem* item, const QString& path, const QPixmap& picture)>;
    void readFirstOf(MyThumbnailItem* item, QStringList paths, const Found& found,
                     const std::function<void(MyThumbnailItem* item)>& none);
    // Drops the reads still waiting and the one under way, without waiting for it.
    void dropReads();
    // Whether reads asked for have not all been answered yet.
    bool isReading() const;

    // The system icon of a path at the size class items use; `awaited` as
    // FileInfoProvider::icon tells it.
    QPixmap systemIcon(const QFileInfo& info, QStringList* awaited = nullptr) const;
    // normalizeImage of the system icon, shared by every item of the same icon.
    QPixmap normalizedSystemIcon(const QFileInfo& info, QStringList* awaited = nullptr);
    // The icon of an item's kind (the web-link icon for a web page), normalised and not
    // stored: what a new item shows while its picture is read.
    QPixmap kindIcon(const QString& target, int type);
    // The system icon for an item whose picture is gone, stored in the cache; `path`
    // becomes the stored file's path. The icon is normalised and written on a worker:
    // until then the icon itself stands in (ShelfPictureLoader::keptSize gives the size
    // it will have), and it is replaced on every item that shows it once it comes. An icon that stands in for the image helper's
    // pictures of the `awaited` files is not stored: the next load finds no file and asks
    // for it again. A web link whose `path` was the web-link icon's file gets that icon
    // again.
    QPixmap storedItemIcon(const QString& target, const QString& itemName, QString& path,
                           QStringList* awaited = nullptr);
    // The file storedItemIcon names for that item, without looking its icon up: what a
    // cabinet keeps for an item whose icon comes later, so that the name holds then.
    QString storedIconPath(const QString& target, const QString& itemName, const QString& path) const;
    // Whether `path` names the cache file of the icon web links share, which a web link
    // shows until its page's thumbnail comes.
    static bool isWebLinkIcon(const QString& path);
    // The file whose system icon is the web-link icon.
    static QFileInfo webLinkIconSource();

    // The first picture of a new item, normalized, and its file: the supplied picture
    // stored under a name of its own, the icon of web links, or the icon of its kind,
    // which stands in while the cache is read (see settleFirstPicture).
    struct FirstPicture
    {
        QPixmap picture;
        QString path;
        // False when the helper is asked only once the cache was read.
        bool request = true;
        // The files whose pictures the image helper makes for the icon shown, which only
        // stands in until they come.
        QStringList awaited;
        // The cached files that may hold the item's picture, best first: a thumbnail of
        // the target, the shared icon of its kind, a web page's thumbnail.
        QStringList cached;
        // The name the icon shown is stored under when none of them holds a picture;
        // empty when it is stored already.
        QString iconName;
        // Whether the icon is the one every item of its kind shares.
        bool sharedIcon = false;
    };
    FirstPicture firstPicture(const QString& name, const QString& target, QPixmap supplied, GenericType type);
    // Reads the cached pictures of a new item that showed `first`: `found` gets the
    // first one there (its path, and the picture as items keep it). When none is, the
    // icon shown is stored for it, its path set in `first` and `none` called.
    void settleFirstPicture(MyThumbnailItem* item, const FirstPicture& first, const Found& found,
                            const std::function<void(MyThumbnailItem* item, const QString& path)>& none);

private:
    static QString normalizedIconKey(qint64 iconKey);
    // Where a shared icon file's picture, as items keep it at the current limit, is held.
    static QString sharedIconKey(const QString& path);
    void keepNormalizedIcon(const QString& key, const QPixmap& picture);
    // A system icon normalised on the worker: kept, and put on the items its stand-in shows on.
    void iconNormalized(const QString& key, const QImage& picture);
    void notStored(const QString& path);
    void forgetSharedIcon(const QString& path);
    // Deletes the `pictures` made of desktop entries' icon files that no entry but those
    // `leaving` names, nor any item shows.
    void removeEntryIcons(QSet<QString> pictures, const QSet<AbstractThumbnailItem*>& leaving,
                          const QSet<QString>& onClipboard);
    // Whether `path` names a regular file of this program's directly inside the folder `cache`.
    static bool isOwnCacheFile(const QString& path, const QString& cache);
    // Deletes the files of the cache's at `paths` on the writer, in order with its writes.
    void deleteAfterWrites(const QStringList& paths);
    // Whether another item of any cabinet still shows the cache file `path`.
    bool fileInUse(const QString& path, const QSet<AbstractThumbnailItem*>& leaving) const;

    VorendaShelf& shelf;
    // Before the store: its worker hands reads on to this queue until it is gone.
    std::unique_ptr<MadePictureQueue> reads;
    std::unique_ptr<CachedPictureStore> files;
    std::unique_ptr<IconStandIns> standIns;
    // Shared icon files as read (by path) and as kept in items (by path and maximum size).
    QHash<QString, QPixmap> sharedIcons;
    QHash<QString, QPixmap> normalizedIcons;
    // System icons as items keep them, by icon and picture limits; a bounded table, large
    // enough for every kind of a large store, so that its items share their pictures.
    static constexpr int maxNormalizedSystemIcons = 2048;
    QHash<QString, QPixmap> normalizedSystemIcons;
    // Those asked of the worker and not come yet.
    QSet<QString> normalizing;
};
