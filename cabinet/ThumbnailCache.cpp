#include "ThumbnailCache.h"

#include "CachedPictureStore.h"
#include "CachedPng.h"
#include "ClipboardPictures.h"
#include "DesktopEntry.h"
#include "FileInfoProvider.h"
#include "IconStandIns.h"
#include "ItemKinds.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "OutsidePictures.h"
#include "ProgramFolders.h"
#include "ShelfLog.h"
#include "ShelfParts.h"
#include "TextFunctions.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

namespace {

// The text whose digest names the icon all web links share.
const char webLinkMarker[] = ".Bookmark";

// The cache file the image helper makes of the icon file a desktop entry names, at the
// size the entry's icon is asked for; empty for an item that is no such entry.
QString entryIconPicture(const MyThumbnailItem& item)
{
    if (!DesktopEntry::hasDesktopSuffix(item.properties.target))
        return QString();
    const QString icon = DesktopEntry(item.properties.target).iconName();
    if (!QDir::isAbsolutePath(icon))
        return QString();
    return OutsidePictures::instance().cachedPath(icon, FileInfoProvider::getSize(FileInfoProvider::Size256).width());
}

} // namespace

ThumbnailCache::ThumbnailCache(VorendaShelf& shelf)
    : shelf(shelf)
    , reads(std::make_unique<MadePictureQueue>(
          [](MyThumbnailItem*, const QString&, const QPixmap&, const QString&) {}))
    , files(std::make_unique<CachedPictureStore>())
    , standIns(std::make_unique<IconStandIns>(shelf))
{
    QObject::connect(files.get(), &CachedPictureStore::notStored, &shelf,
                     [this](const QString& path) { notStored(path); });
    QObject::connect(files.get(), &CachedPictureStore::normalized, &shelf,
                     [this](const QString& tag, const QImage& picture) { iconNormalized(tag, picture); });
}

ThumbnailCache::~ThumbnailCache() = default;

QString ThumbnailCache::getThumbnailName(const QString& text)
{
    return QStringLiteral("%1.%2").arg(getHash(text, QCryptographicHash::Md5), VorendaGlobal::THUMBEXT);
}

QString ThumbnailCache::getCachePath(const QString& thumbnailName)
{
    return QDir(VorendaGlobal::getCacheLocation()).absoluteFilePath(thumbnailName);
}

QString ThumbnailCache::iconName(const QString& target, const QString& itemName) const
{
    if (shelf.fileInfoProvider->isGenericIcon(target))
        return getThumbnailName(QLatin1Char('.') + QFileInfo(target).suffix().toUpper());
    return getThumbnailName(target.isEmpty() ? itemName : target);
}

QString ThumbnailCache::store(const QString& name, const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return QString();
    const QString path = getCachePath(name);
    if (VorendaGlobal::readOnlyConfig)
        return path;
    // The shared copy in memory is stale once its file is written again.
    forgetSharedIcon(path);
    // Written on the worker: the item names its file now, and a write that fails is
    // logged; the next load makes the picture again.
    files->store(path, pixmap.toImage());
    return path;
}

void ThumbnailCache::notStored(const QString& path)
{
    ShelfLog::write(shelf, QStringLiteral("Couldn't save thumbnail '%1'").arg(path));
}

void ThumbnailCache::waitForWrites()
{
    files->waitForDone();
}

bool ThumbnailCache::isWriting() const
{
    return files->isWriting();
}

void ThumbnailCache::forgetSharedIcon(const QString& path)
{
    if (sharedIcons.remove(path) == 0)
        return;
    const QString prefix = path + QLatin1Char('#');
    for (auto it = normalizedIcons.begin(); it != normalizedIcons.end();) {
        if (it.key().startsWith(prefix))
            it = normalizedIcons.erase(it);
        else
            ++it;
    }
}

bool ThumbnailCache::fileInUse(const QString& path, const QSet<AbstractThumbnailItem*>& leaving) const
{
    QList<VorendaShelf*> cabinets = VorendaGlobal::shelves;
    if (!cabinets.contains(&shelf))
        cabinets.append(&shelf);
    const QString cache = VorendaGlobal::getCacheLocation();
    for (VorendaShelf* cabinet : qAsConst(cabinets)) {
        const QList<AbstractThumbnailItem*> items = cabinet->view->getAllItems();
        for (AbstractThumbnailItem* other : items) {
            if (leaving.contains(other))
                continue;
            auto* item = qobject_cast<MyThumbnailItem*>(other);
            if (item && !item->properties.thumbnail.isEmpty()
                && QDir(cache).absoluteFilePath(item->properties.thumbnail) == path)
                return true;
        }
    }
    return false;
}

bool ThumbnailCache::shows(const QString& path) const
{
    const QString cache = VorendaGlobal::getCacheLocation();
    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    for (AbstractThumbnailItem* entry : items) {
        auto* item = qobject_cast<MyThumbnailItem*>(entry);
        if (item && !item->properties.thumbnail.isEmpty()
            && QDir(cache).absoluteFilePath(item->properties.thumbnail) == path)
            return true;
    }
    return ClipboardPictures::held().contains(path);
}

bool ThumbnailCache::isOwnCacheFile(const QString& path, const QString& cache)
{
    // Only pictures this program cached, never a file the user's data points at.
    const QString cacheFolder = QDir(cache).canonicalPath();
    const QFileInfo info(path);
    return !cacheFolder.isEmpty() && info.exists() && !info.isSymLink()
        && QFileInfo(info.absolutePath()).canonicalFilePath() == cacheFolder;
}

void ThumbnailCache::dropOutsidePicture(const QString& path)
{
    if (VorendaGlobal::readOnlyConfig || path.isEmpty())
        return;
    const QString file = QDir(VorendaGlobal::getCacheLocation()).absoluteFilePath(path);
    if (!OutsidePictures::isOutsidePicture(file) || ClipboardPictures::held().contains(file) || fileInUse(file, {}))
        return;
    deleteAfterWrites({file});
}

void ThumbnailCache::deleteAfterWrites(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    for (const QString& path : paths)
        files->discard(path);
    // On the writer, after the writes asked for before and before those asked for after:
    // the store's disk never keeps the GUI thread waiting.
    const QString cache = VorendaGlobal::getCacheLocation();
    files->afterWrites([paths, cache] {
        for (const QString& path : paths) {
            if (isOwnCacheFile(path, cache))
                QFile::remove(path);
        }
    });
}

void ThumbnailCache::remove(const QList<AbstractThumbnailItem*>& items)
{
    shelf.thumbSizeAnchor = nullptr;
    if (VorendaGlobal::readOnlyConfig)
        return;
    const QDir cache(VorendaGlobal::getCacheLocation());
    const QSet<AbstractThumbnailItem*> leaving(items.cbegin(), items.cend());
    // Items on the clipboard come back with their pictures when pasted.
    const QSet<QString> onClipboard = ClipboardPictures::held();
    QSet<QString> handled;
    QSet<QString> entryIcons;
    QStringList unused;
    for (AbstractThumbnailItem* entry : items) {
        auto* item = qobject_cast<MyThumbnailItem*>(entry);
        if (item) {
            const QString icon = entryIconPicture(*item);
            if (!icon.isEmpty())
                entryIcons.insert(icon);
        }
        if (!item || item->properties.thumbnail.isEmpty())
            continue;
        // Items of other kinds show icons their kind shares, unless given a picture.
        const int type = item->properties.type;
        const bool given =
            item->properties.customthumb && OutsidePictures::isOutsidePicture(item->properties.thumbnail);
        if (!given && type != ThumbImage && type != ThumbPhoto && type != ThumbVideo)
            continue;
        const QString path = cache.absoluteFilePath(item->properties.thumbnail);
        if (handled.contains(path))
            continue;
        handled.insert(path);
        if (onClipboard.contains(path) || fileInUse(path, leaving))
            continue;
        unused.append(path);
        forgetSharedIcon(path);
    }
    deleteAfterWrites(unused);
    removeEntryIcons(entryIcons, leaving, onClipboard);
}

void ThumbnailCache::removeEntryIcons(QSet<QString> pictures, const QSet<AbstractThumbnailItem*>& leaving,
                                      const QSet<QString>& onClipboard)
{
    if (pictures.isEmpty())
        return;
    // The entries that stay keep the pictures of their icon files.
    QList<VorendaShelf*> cabinets = VorendaGlobal::shelves;
    if (!cabinets.contains(&shelf))
        cabinets.append(&shelf);
    for (VorendaShelf* cabinet : qAsConst(cabinets)) {
        const QList<AbstractThumbnailItem*> items = cabinet->view->getAllItems();
        for (AbstractThumbnailItem* other : items) {
            auto* item = qobject_cast<MyThumbnailItem*>(other);
            if (item && !leaving.contains(other))
                pictures.remove(entryIconPicture(*item));
        }
    }
    QStringList unused;
    for (const QString& path : qAsConst(pictures))
        if (!onClipboard.contains(path) && !fileInUse(path, leaving))
            unused.append(path);
    deleteAfterWrites(unused);
}

bool ThumbnailCache::isCached(const QString& path)
{
    return CachedPng::isInside(path, VorendaGlobal::getCacheLocation());
}

QPixmap ThumbnailCache::readPicture(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QPixmap();
    QString error;
    const QImage image =
        CachedPng::read(path, VorendaGlobal::getCacheLocation(), VorendaGlobal::SHELF_THUMBSIZE, &error);
    if (image.isNull())
        VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: Picture '%1' not read: %2").arg(path, error));
    return QPixmap::fromImage(image);
}

QPixmap ThumbnailCache::loadPicture(const QString& path)
{
    const auto shared = sharedIcons.constFind(path);
    if (shared != sharedIcons.constEnd())
        return shared.value();
    return readPicture(path);
}

QPixmap ThumbnailCache::systemIcon(const QFileInfo& info, QStringList* awaited) const
{
    const auto sizeClass =
        VorendaGlobal::SHELF_ICONSIZE == 256 ? FileInfoProvider::Size256 : FileInfoProvider::Size48;
    return shelf.fileInfoProvider->icon(info, sizeClass, false, awaited);
}

QString ThumbnailCache::normalizedIconKey(qint64 iconKey)
{
    return QStringLiteral("%1 %2 %3")
        .arg(iconKey)
        .arg(VorendaGlobal::SHELF_MINIMAGESIZE)
        .arg(VorendaGlobal::SHELF_MAXTHUMBSIZE);
}

void ThumbnailCache::keepNormalizedIcon(const QString& key, const QPixmap& picture)
{
    if (normalizedSystemIcons.size() >= maxNormalizedSystemIcons)
        normalizedSystemIcons.clear();
    normalizedSystemIcons.insert(key, picture);
}

QPixmap ThumbnailCache::normalizedSystemIcon(const QFileInfo& info, QStringList* awaited)
{
    // The provider hands out the same picture for the same icon: thousands of items of
    // a few kinds share a few pictures in memory.
    const QPixmap icon = systemIcon(info, awaited);
    const QString key = normalizedIconKey(icon.cacheKey());
    const auto found = normalizedSystemIcons.constFind(key);
    if (found != normalizedSystemIcons.constEnd())
        return found.value();
    const QPixmap picture = VorendaShelf::normalizeImage(icon);
    keepNormalizedIcon(key, picture);
    return picture;
}

QString ThumbnailCache::sharedIconKey(const QString& path)
{
    // The prefix forgetSharedIcon drops.
    return path + QLatin1Char('#') + QString::number(VorendaGlobal::SHELF_MAXTHUMBSIZE);
}

QPixmap ThumbnailCache::kindIcon(const QString& target, int type)
{
    return normalizedSystemIcon(type == ThumbWebPage ? webLinkIconSource() : QFileInfo(target));
}

QPixmap ThumbnailCache::storedItemIcon(const QString& target, const QString& itemName, QString& path,
                                       QStringList* awaited)
{
    // A web link that showed the icon web links share shows it again.
    const bool webLink = isWebLinkIcon(path);
    QStringList unmade;
    const QPixmap icon = systemIcon(webLink ? webLinkIconSource() : QFileInfo(target), &unmade);
    const QString name = QFileInfo(storedIconPath(target, itemName, path)).fileName();
    if (awaited)
        *awaited = unmade;
    // An icon that stands in for the image helper's picture is not stored: the next load
    // finds no file and asks for it again.
    const bool stored = unmade.isEmpty() && !icon.isNull() && !VorendaGlobal::readOnlyConfig;
    path = icon.isNull() && unmade.isEmpty() ? QString() : getCachePath(name);
    const QString key = normalizedIconKey(icon.cacheKey());
    const auto found = normalizedSystemIcons.constFind(key);
    if (found != normalizedSystemIcons.constEnd() || icon.isNull()
        || !ItemKinds::needsNormalizing(icon.size(), VorendaGlobal::SHELF_MINIMAGESIZE,
                                        VorendaGlobal::SHELF_MAXTHUMBSIZE)) {
        const QPixmap picture = found != normalizedSystemIcons.constEnd() ? found.value() : icon;
        if (stored)
            store(name, picture);
        return picture;
    }
    // Normalised and written on the worker; until then the icon itself stands in, drawn
    // at the size it will have, and is replaced where it shows once the picture comes.
    if (stored)
        forgetSharedIcon(path);
    // The first request of a picture asks for it back; the others only write.
    const bool report = !normalizing.contains(key);
    normalizing.insert(key);
    files->normalizeAndStore(stored ? path : QString(), icon.toImage(), key, VorendaGlobal::SHELF_MINIMAGESIZE,
                             VorendaGlobal::SHELF_MAXTHUMBSIZE, report);
    return icon;
}

QString ThumbnailCache::storedIconPath(const QString& target, const QString& itemName, const QString& path) const
{
    return getCachePath(isWebLinkIcon(path) ? getThumbnailName(QLatin1String(webLinkMarker))
                                            : iconName(target, itemName));
}

void ThumbnailCache::iconNormalized(const QString& key, const QImage& picture)
{
    normalizing.remove(key);
    bool known = false;
    const qint64 standIn = key.section(QLatin1Char(' '), 0, 0).toLongLong(&known);
    const QPixmap pixmap = QPixmap::fromImage(picture);
    // Limits changed meanwhile: the stand-ins are normalised again when they are fitted.
    if (key == normalizedIconKey(standIn))
        keepNormalizedIcon(key, pixmap);
    if (known)
        standIns->replace(standIn, pixmap);
}

bool ThumbnailCache::isWebLinkIcon(const QString& path)
{
    return !path.isEmpty() && getCachePath(path) == getCachePath(getThumbnailName(QLatin1String(webLinkMarker)));
}

QFileInfo ThumbnailCache::webLinkIconSource()
{
    return QFileInfo(ProgramFolders::dataFile(QStringLiteral("vorenda.url")));
}

ThumbnailCache::FirstPicture ThumbnailCache::firstPicture(const QString& name, const QString& target, QPixmap pixmap,
                                                          GenericType type)
{
    FirstPicture first;
    const QString targetThumbName = getThumbnailName(target.isEmpty() ? name : target);
    if (!pixmap.isNull() && type != GenericWebUrl) {
        first.path = store(getThumbnailName(targetThumbName + QUuid::createUuid().toString()), pixmap);
        first.picture = VorendaShelf::normalizeImage(pixmap);
        return first;
    }

    if (type == GenericWebUrl) {
        // The system is asked for the web-link icon once; later links share it. It is
        // stored once, and again only where its file went. One that stands in for the
        // image helper's picture is kept in memory only, and by this link only.
        first.path = getCachePath(getThumbnailName(QLatin1String(webLinkMarker)));
        pixmap = sharedIcons.value(first.path);
        const bool held = !pixmap.isNull();
        if (!held)
            pixmap = systemIcon(webLinkIconSource(), &first.awaited);
        first.sharedIcon = first.awaited.isEmpty();
        if (first.sharedIcon && !held)
            first.path = store(QFileInfo(first.path).fileName(), pixmap);
        else if (first.sharedIcon && !VorendaGlobal::readOnlyConfig)
            files->store(first.path, pixmap.toImage(), true);
        // The page's own thumbnail, where one was made before, spares rendering it again.
        first.cached << getCachePath(targetThumbName);
        first.request = false;
        const QString key = sharedIconKey(first.path);
        if (first.sharedIcon && normalizedIcons.contains(key)) {
            first.picture = normalizedIcons.value(key);
        } else {
            first.picture = VorendaShelf::normalizeImage(pixmap);
            if (first.sharedIcon && !first.path.isEmpty()) {
                sharedIcons.insert(first.path, pixmap);
                normalizedIcons.insert(key, first.picture);
            }
        }
        return first;
    }

    // A thumbnail of the target, else (for a plain document) the icon every document of
    // its suffix shares: read on a worker while the icon of its kind stands in.
    first.cached << getCachePath(targetThumbName);
    QString thumbName = targetThumbName;
    if (shelf.fileInfoProvider->isGenericIcon(target)) {
        thumbName = iconName(target, name);
        first.sharedIcon = true;
    }
    first.path = getCachePath(thumbName);
    const QString key = sharedIconKey(first.path);
    if (first.sharedIcon && normalizedIcons.contains(key)) {
        // Thousands of files of one kind share one picture in memory.
        first.picture = normalizedIcons.value(key);
        return first;
    }
    if (first.sharedIcon)
        first.cached << first.path;
    first.picture = VorendaShelf::normalizeImage(normalizedSystemIcon(QFileInfo(target), &first.awaited));
    first.iconName = thumbName;
    return first;
}

void ThumbnailCache::settleFirstPicture(MyThumbnailItem* item, const FirstPicture& first, const Found& found,
                                        const std::function<void(MyThumbnailItem* item, const QString& path)>& none)
{
    if (first.cached.isEmpty())
        return;
    // What travels through the workers holds no pixmap: those stay on the GUI thread.
    const QString iconPath = first.path;
    const bool sharedIcon = first.sharedIcon;
    // One that stands in for the image helper's picture is kept in memory only.
    const QString iconName = first.awaited.isEmpty() ? first.iconName : QString();
    const QString key = sharedIconKey(iconPath);
    const Found shared = [this, iconPath, sharedIcon, key, found](MyThumbnailItem* item, const QString& path,
                                                                  const QPixmap& picture) {
        if (!sharedIcon || path != iconPath) {
            found(item, path, picture);
            return;
        }
        const auto known = normalizedIcons.constFind(key);
        if (known != normalizedIcons.constEnd()) {
            found(item, path, known.value());
            return;
        }
        sharedIcons.insert(path, picture);
        normalizedIcons.insert(key, picture);
        found(item, path, picture);
    };
    readFirstOf(item, first.cached, shared, [this, iconPath, sharedIcon, iconName, key, none](MyThumbnailItem* item) {
        QString path = iconPath;
        // The icon that stood in, and still shows, becomes the item's picture; one its kind
        // shares is stored once for the items of a batch.
        const bool held = sharedIcon && normalizedIcons.contains(key);
        if (!iconName.isEmpty() && !held && !item->properties.customthumb) {
            const QPixmap icon = item->getImage();
            path = store(iconName, icon);
            if (sharedIcon && !path.isEmpty()) {
                sharedIcons.insert(path, icon);
                normalizedIcons.insert(key, icon);
            }
        }
        none(item, path);
    });
}

void ThumbnailCache::readForItem(MyThumbnailItem* item, const QString& path, const MadePictureQueue::Show& shown)
{
    // Queued behind the writes: the worker hands it on to the readers when it gets there.
    const QPointer<MyThumbnailItem> reader(item);
    const QString folder = VorendaGlobal::getCacheLocation();
    MadePictureQueue* queue = reads.get();
    files->afterWrites([queue, reader, path, folder, shown] { queue->enqueue(reader, path, folder, shown); });
}

void ThumbnailCache::readFirstOf(MyThumbnailItem* item, QStringList paths, const Found& found,
                                 const std::function<void(MyThumbnailItem* item)>& none)
{
    if (paths.isEmpty()) {
        none(item);
        return;
    }
    const QString first = paths.takeFirst();
    readForItem(item, first,
                [this, paths, found, none](MyThumbnailItem* item, const QString& path, const QPixmap& picture,
                                           const QString& error) {
                    if (!error.isEmpty())
                        VorendaGlobal::addToLog(
                            QStringLiteral("VorendaShelf: Picture '%1' not read: %2").arg(path, error));
                    if (picture.isNull())
                        readFirstOf(item, paths, found, none);
                    else
                        found(item, path, picture);
                });
}

bool ThumbnailCache::isReading() const
{
    // A read waits behind the writes queued before it.
    return reads->isBusy() || files->isWriting();
}

void ThumbnailCache::dropReads()
{
    reads->drop();
}

// ---- The cabinet's entry points

QString VorendaShelf::cacheThumbnail(const QString& name, const QPixmap& pixmap)
{
    return ShelfParts::of(*this).cache.store(name, pixmap);
}

void VorendaShelf::removeCache(QList<AbstractThumbnailItem*> items)
{
    ShelfParts::of(*this).cache.remove(items);
}
