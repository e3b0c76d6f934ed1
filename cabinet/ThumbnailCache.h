#pragma once

#include "ThumbType.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <memory>

class AbstractThumbnailItem;
class CachedPictureStore;
class IconStandIns;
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

    // The system icon of a path at the size class items use; `awaited` as
    // FileInfoProvider::icon tells it.
    QPixmap systemIcon(const QFileInfo& info, QStringList* awaited = nullptr) const;
    // normalizeImage of the system icon, shared by every item of the same icon.
    QPixmap normalizedSystemIcon(const QFileInfo& info, QStringList* awaited = nullptr);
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

    // The first picture of a new item, normalized, and its file: a cached thumbnail of
    // the target, the shared icon of its kind or of web links, the supplied picture
    // stored under a name of its own, or the system icon.
    struct FirstPicture
    {
        QPixmap picture;
        QString path;
        // False when the picture is a web page's own thumbnail already.
        bool request = true;
        // The files whose pictures the image helper makes for the icon shown, which only
        // stands in until they come.
        QStringList awaited;
    };
    FirstPicture firstPicture(const QString& name, const QString& target, QPixmap supplied, GenericType type);

private:
    static QString normalizedIconKey(qint64 iconKey);
    void keepNormalizedIcon(const QString& key, const QPixmap& picture);
    // A system icon normalised on the worker: kept, and put on the items its stand-in shows on.
    void iconNormalized(const QString& key, const QImage& picture);
    void notStored(const QString& path);
    void forgetSharedIcon(const QString& path);
    // Deletes the `pictures` made of desktop entries' icon files that no entry but those
    // `leaving` names, nor any item shows.
    void removeEntryIcons(QSet<QString> pictures, const QSet<AbstractThumbnailItem*>& leaving,
                          const QSet<QString>& onClipboard);
    // Whether `path` names a regular file of this program's directly inside the cache folder.
    static bool isOwnCacheFile(const QString& path);
    // Whether another item of any cabinet still shows the cache file `path`.
    bool fileInUse(const QString& path, const QSet<AbstractThumbnailItem*>& leaving) const;

    VorendaShelf& shelf;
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
