#include "ThumbnailJobs.h"

#include "FileInfoProvider.h"
#include "ItemPropertiesDialog.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "OutsidePictures.h"
#include "OverrideCursor.h"
#include "SafariBookmarksParser.h"
#include "ShelfParts.h"
#include "ShelfPictureLoader.h"
#include "ShelfStatusBar.h"
#include "StoreOwner.h"
#include "StoreWriter.h"
#include "StylePatternPixmaps.h"
#include "TextFunctions.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QUrl>

#include <memory>

namespace {

// The page size a web page is rendered at.
constexpr int webPageWidth = 1100;
constexpr int webPageHeight = 825;
// The white frame round a photo.
constexpr int photoBorder = 8;
// The film strip around a video's frame: band width and perforation spacing.
constexpr int filmBorderSize = 30;
constexpr int filmBorderSpacing = 18;

// The fields every job record shares: the key and file name of the thumbnail, the
// item and the size the helper makes.
template <typename Data>
Data* newJob(MyThumbnailItem* item)
{
    auto* data = new Data;
    data->key = getHash(item->properties.target, QCryptographicHash::Md5);
    data->thumbName = ThumbnailCache::getThumbnailName(item->properties.target);
    data->thumbFormat = QStringLiteral("PNG");
    data->item = item;
    data->thumbWidth = VorendaGlobal::SHELF_THUMBSIZE;
    data->thumbHeight = VorendaGlobal::SHELF_THUMBSIZE;
    return data;
}

// Hands one job to its client, which writes into the cache folder.
template <typename Client, typename Data>
void startJob(Client* client, Data* data)
{
    // The helper writes into the cache of the store this session holds, never into a
    // store folder made again by its name: without it the item keeps its picture. The
    // folder is made by the writer's thread, which alone waits on the store.
    const QString cache = VorendaGlobal::getCacheLocation();
    const QString key = data->key;
    auto held = std::make_shared<std::unique_ptr<Data>>(data);
    auto made = std::make_shared<bool>(false);
    StoreWriter::ofProcess().submit(
        QStringLiteral("cache:") + key, [cache, made] { *made = StoreOwner::ofProcess().makeFolder(cache); }, client,
        [client, held, made, cache, key] {
            if (*made && *held)
                client->start({{key, held->release()}}, cache);
        });
}

// The cabinet item a record was made for; null when it went meanwhile.
template <typename Data>
MyThumbnailItem* itemOf(const Data* data)
{
    return data ? qobject_cast<MyThumbnailItem*>(data->item.data()) : nullptr;
}

// Whether a web item's page is rendered: one from the web or a local file. An address
// of any other scheme (javascript:, data: ...) would have the renderer run what it says.
bool isRenderedAddress(const QString& target)
{
    const QString scheme = QUrl(target).scheme().toLower();
    return QDir::isAbsolutePath(target) || scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("file");
}

} // namespace

ThumbnailJobs::ThumbnailJobs(VorendaShelf& shelf)
    : shelf(shelf)
    , madePictures([this](MyThumbnailItem* item, const QString& path, const QPixmap& picture,
                          const QString& error) { showMadePicture(item, path, picture, error); })
{
}

void ThumbnailJobs::setUp()
{
    QObject::connect(shelf.kestrimClient, &KestrimnailClient::thumbCreated, &shelf, &VorendaShelf::onKestrimCreated);
    QObject::connect(shelf.dovalinClient, &DovalinnailClient::thumbCreated, &shelf, &VorendaShelf::onDovalinCreated);
    QObject::connect(shelf.dovalinClient, &DovalinnailClient::thumbSkipped, &shelf,
                     [this](const DovalinnailClient::Data* data, const PictureRefusal& reason) {
                         dovalinSkipped(data, reason);
                     });
    QObject::connect(shelf.tulmarClient, &TulmarnailClient::thumbCreated, &shelf, &VorendaShelf::onTulmarCreated);
    QObject::connect(shelf.sarnekClient, &SarneknailClient::thumbCreated, &shelf, &VorendaShelf::onSarnekCreated);
    QObject::connect(shelf.weblocParser, &WeblocParser::parsed, &shelf, &VorendaShelf::onWeblocParsed);
    OutsidePictures* outside = &OutsidePictures::instance();
    // An item keeps the version of a picture it was given when the file changes.
    outside->addUser(&shelf, [this](const QString& path) { return ShelfParts::of(shelf).cache.shows(path); });
    QObject::connect(outside, &OutsidePictures::made, &shelf,
                     [this](const QString& source, int box) { outsidePictureMade(source, box); });
    QObject::connect(&madeIconTimer, &QTimer::timeout, &shelf, [this] { showMadeIcons(); });
    QObject::connect(outside, &OutsidePictures::refused, &shelf,
                     [this](const QString& source, int box, const PictureRefusal& reason) {
                         outsidePictureRefused(source, box, reason);
                     });
}

void ThumbnailJobs::abort()
{
    // Not waited for: a read the store keeps waiting must not hold up a quit.
    madePictures.drop();
    ShelfParts::of(shelf).cache.dropReads();
    shelf.kestrimClient->abort();
    shelf.dovalinClient->abort();
    shelf.sarnekClient->abort();
    shelf.tulmarClient->abort();
    shelf.weblocParser->abort();
    shelf.bookmarksParser->abort();
}

void ThumbnailJobs::requestKestrimnail(MyThumbnailItem* item)
{
    if (!item || item->properties.target.isEmpty() || !isRenderedAddress(item->properties.target))
        return;
    auto* data = newJob<KestrimnailClient::Data>(item);
    data->url = item->properties.target;
    data->pageWidth = webPageWidth;
    data->pageHeight = webPageHeight;
    startJob(shelf.kestrimClient, data);
}

void ThumbnailJobs::requestDovalinnail(MyThumbnailItem* item)
{
    if (!item || item->properties.target.isEmpty())
        return;
    auto* data = newJob<DovalinnailClient::Data>(item);
    data->filePath = item->properties.target;
    data->photoBorder = photoBorder;
    startJob(shelf.dovalinClient, data);
}

void ThumbnailJobs::requestTulmarnail(MyThumbnailItem* item)
{
    if (!item || item->properties.target.isEmpty())
        return;
    auto* data = newJob<TulmarnailClient::Data>(item);
    data->filePath = item->properties.target;
    data->thumbAlpha = 255;
    data->thumbTime = 0;
    data->filmBorderSize = filmBorderSize;
    data->filmBorderSpacing = filmBorderSpacing;
    data->filmBorderColor = QColor(0, 0, 0, 230);
    data->filmBackColor = QColor(0, 0, 0, 255);
    startJob(shelf.tulmarClient, data);
}

void ThumbnailJobs::requestSarneknail(MyThumbnailItem* item)
{
    if (!item || item->properties.target.isEmpty())
        return;
    auto* data = newJob<SarneknailClient::Data>(item);
    data->filePath = item->properties.target;
    startJob(shelf.sarnekClient, data);
}

void ThumbnailJobs::showJobPicture(MyThumbnailItem* item, const QString& key)
{
    // A picture the user chose after the job was queued stays.
    if (item->properties.customthumb)
        return;
    const QString path = ThumbnailCache::getCachePath(QStringLiteral("%1.%2").arg(key, VorendaGlobal::THUMBEXT));
    // Decoded and fitted on a worker: a helper reports hundreds at once.
    madePictures.enqueue(item, path, VorendaGlobal::getCacheLocation());
}

void ThumbnailJobs::showMadePicture(MyThumbnailItem* item, const QString& path, const QPixmap& picture,
                                    const QString& error)
{
    // A picture the user chose while this one was read stays too.
    if (item->properties.customthumb)
        return;
    if (picture.isNull()) {
        if (!error.isEmpty())
            VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: Picture '%1' not read: %2").arg(path, error));
        return;
    }
    replaceThumbnail(item, path);
    // Fitted on the queue's worker already: fitting a long thin picture again would set it
    // on a transparent ground.
    showKeptPicture(item,
                    picture,
                    VorendaShelf::getThumbnailSize(item->properties.type, false, item->properties.thumbsize));
}

void ThumbnailJobs::showCachedPicture(MyThumbnailItem* item, const QString& path, const QPixmap& picture)
{
    awaited.forget(item);
    const QString shown = item->properties.thumbnail;
    replaceThumbnail(item, path);
    // The cabinet's file may have been written with the name the item had at first.
    if (shown != path)
        ShelfParts::of(shelf).dataFile.scheduleSave();
    MyThumbnailItem::Properties& properties = item->properties;
    showKeptPicture(item, picture,
                    VorendaShelf::getThumbnailSize(properties.type, properties.customthumb, properties.thumbsize));
}

void ThumbnailJobs::showKeptPicture(MyThumbnailItem* item, const QPixmap& picture, int size)
{
    item->setImage(picture);
    item->setImageSize(VorendaShelf::normalizeSize(ShelfPictureLoader::keptSize(picture.size()), size));
    // Results come one by one: the view is laid out once for those of a moment.
    AbstractThumbnailView* itemView = item->getView();
    if (itemView == shelf.view)
        ShelfParts::of(shelf).items.schedulePictureLayout();
    else if (itemView)
        itemView->updateLayout();
    if (ItemPropertiesDialog::visible() && ItemPropertiesDialog::instance()->item == item)
        ItemPropertiesDialog::instance()->updatePicture();
}

void ThumbnailJobs::requestFor(MyThumbnailItem* item)
{
    switch (item->properties.type) {
    case ThumbImage:
    case ThumbPhoto:
        requestDovalinnail(item);
        break;
    case ThumbVideo:
        requestTulmarnail(item);
        break;
    case ThumbWebPage:
        requestKestrimnail(item);
        break;
    case ThumbAudio:
        requestSarneknail(item);
        break;
    default: {
        // A picture's name on a FIFO or a device: no helper is asked, but the user is told.
        const QString& target = item->properties.target;
        if (!target.isEmpty() && shelf.fileInfoProvider->isImage(QFileInfo(target))) {
            const PictureRefusal state = PictureRefusal::ofFileState(target);
            if (state.why() == PictureRefusal::Reason::NotAFile)
                tellRefusal(item, target, state);
        }
        break;
    }
    }
}

void ThumbnailJobs::kestrimCreated(const KestrimnailClient::Data* data)
{
    if (MyThumbnailItem* item = itemOf(data))
        showJobPicture(item, data->key);
}

void ThumbnailJobs::dovalinCreated(const DovalinnailClient::Data* data)
{
    MyThumbnailItem* item = itemOf(data);
    if (!item)
        return;
    item->properties.width = data->imageSize.width();
    item->properties.height = data->imageSize.height();
    item->properties.type = data->isPhoto ? ThumbPhoto : ThumbImage;
    item->setPictureRefusal(QString(), QString());
    showJobPicture(item, data->key);
}

void ThumbnailJobs::dovalinSkipped(const DovalinnailClient::Data* data, const PictureRefusal& reason)
{
    if (MyThumbnailItem* item = itemOf(data))
        tellRefusal(item, data->filePath, reason);
}

void ThumbnailJobs::tellRefusal(MyThumbnailItem* item, const QString& file, const PictureRefusal& reason)
{
    VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: Picture of '%1' not made: %2").arg(file, reason.detail()));
    const QString text = reason.text();
    // The same refusal again (the item refreshed, the cabinet loaded anew) is not news.
    const bool told = item->pictureRefusal() == text;
    item->setPictureRefusal(text, VorendaShelf::tr("No picture can be shown: %1").arg(text));
    if (ItemPropertiesDialog::visible() && ItemPropertiesDialog::instance()->item == item)
        ItemPropertiesDialog::instance()->updatePicture();
    if (told)
        return;
    const QString name = QFileInfo(file).fileName();
    ShelfStatusBar(shelf).showMessageUntilSeen(
        VorendaShelf::tr("The picture of %1 cannot be shown: %2").arg(name, text), name);
}

void ThumbnailJobs::tulmarCreated(const TulmarnailClient::Data* data)
{
    MyThumbnailItem* item = itemOf(data);
    if (!item)
        return;
    MyThumbnailItem::Properties& properties = item->properties;
    properties.length = data->length;
    properties.width = data->imageSize.width();
    properties.height = data->imageSize.height();
    properties.bitrate = data->bitrate;
    properties.framerate = data->framerate;
    showJobPicture(item, data->key);
}

void ThumbnailJobs::sarnekCreated(const SarneknailClient::Data* data)
{
    MyThumbnailItem* item = itemOf(data);
    if (!item)
        return;
    MyThumbnailItem::Properties& properties = item->properties;
    properties.length = data->length;
    properties.bitrate = data->bitrate;
    properties.samplerate = data->samplerate;
    properties.bitdepth = data->bitdepth;
    properties.channels = data->channels;
    showJobPicture(item, data->key);
}

void ThumbnailJobs::weblocParsed(const WeblocParser::Data* data)
{
    MyThumbnailItem* item = itemOf(data);
    if (!item || data->url.isEmpty())
        return;
    item->properties.target = data->url;
    item->properties.type = ThumbWebPage;
    // What the item opens changed: saved as any change is, not with a picture's layout.
    ShelfParts::of(shelf).dataFile.scheduleSave();
    requestKestrimnail(item);
    ShelfParts::of(shelf).items.showWebItemNotice();
}

void ThumbnailJobs::parseWebloc(MyThumbnailItem* item)
{
    if (!item || item->properties.target.isEmpty())
        return;
    auto* data = new WeblocParser::Data;
    data->filePath = item->properties.target;
    data->item = item;
    shelf.weblocParser->start(data);
}

void ThumbnailJobs::setCustomThumbnail(MyThumbnailItem* item, const QString& file)
{
    if (!item || file.isEmpty())
        return;
    const int box = VorendaGlobal::SHELF_THUMBSIZE;
    OutsidePictures& outside = OutsidePictures::instance();
    // The same picture chosen before, for this or another item, is made once.
    const QImage made = outside.picture(file, box);
    if (!made.isNull()) {
        showCustomThumbnail(item, outside.cachedPath(file, box),
                            VorendaShelf::normalizeImage(QPixmap::fromImage(made)));
        return;
    }
    // Known at once for a file that is gone or no regular file, and for one refused before.
    const PictureRefusal refusal = outside.refusal(file, box);
    if (!refusal.isNull()) {
        customPictureRefused({item}, file, refusal);
        return;
    }
    customWaiting.append(CustomPicture{item, file});
}

void ThumbnailJobs::replaceThumbnail(MyThumbnailItem* item, const QString& path)
{
    const QString shown = item->properties.thumbnail;
    item->properties.thumbnail = path;
    // The picture from outside it was given before is not needed by it any more.
    if (shown != path)
        ShelfParts::of(shelf).cache.dropOutsidePicture(shown);
}

void ThumbnailJobs::showCustomThumbnail(MyThumbnailItem* item, const QString& path, const QPixmap& picture)
{
    awaited.forget(item);
    replaceThumbnail(item, path);
    item->properties.customthumb = true;
    item->setPictureRefusal(QString(), QString());
    // A picture of the user's own is never held to the icon size.
    showKeptPicture(item, picture, item->properties.thumbsize);
    ShelfParts::of(shelf).dataFile.scheduleSave();
}

void ThumbnailJobs::outsidePictureMade(const QString& source, int box)
{
    if (box == StylePatternPixmaps::tileSide && shelf.style.usesPattern(source)) {
        shelf.onApplyStyle(shelf.style, AllElements, true);
        return;
    }
    if (box == VorendaGlobal::SHELF_THUMBSIZE) {
        for (int i = customWaiting.size() - 1; i >= 0; --i) {
            if (customWaiting.at(i).source != source)
                continue;
            const CustomPicture waiting = customWaiting.takeAt(i);
            if (!waiting.item)
                continue;
            // Read on a worker: the store's disk never keeps the GUI thread waiting.
            ShelfParts::of(shelf).cache.readForItem(
                waiting.item, OutsidePictures::instance().cachedPath(source, box),
                [this](MyThumbnailItem* item, const QString& path, const QPixmap& picture, const QString& error) {
                    if (!error.isEmpty())
                        VorendaGlobal::addToLog(
                            QStringLiteral("VorendaShelf: Picture '%1' not read: %2").arg(path, error));
                    if (!picture.isNull())
                        showCustomThumbnail(item, path, picture);
                });
        }
    }
    if (box == FileInfoProvider::getSize(FileInfoProvider::Size256).width() && !madeIcons.contains(source)) {
        madeIcons.append(source);
        madeIconTimer.start(0);
    }
}

void ThumbnailJobs::showMadeIcons()
{
    // Within a frame's time, so that the program answers while hundreds arrive.
    constexpr int budgetMs = 16;
    QElapsedTimer spent;
    spent.start();
    while (!madeIcons.isEmpty() && spent.elapsed() < budgetMs)
        showMadeIcon(madeIcons.takeFirst());
    if (madeIcons.isEmpty())
        madeIconTimer.stop();
}

void ThumbnailJobs::showMadeIcon(const QString& source)
{
    // An entry's own picture, or a theme icon of the user's, replaces the icon its items
    // showed meanwhile. Items that show one cache file share their icon: it is asked for
    // and written once.
    struct Icon
    {
        QString path;
        QPixmap picture;
        QStringList awaited;
    };
    QHash<QString, Icon> icons;
    ThumbnailCache& cache = ShelfParts::of(shelf).cache;
    const QList<MyThumbnailItem*> waiting = awaited.take(source);
    for (MyThumbnailItem* item : waiting) {
        const MyThumbnailItem::Properties& properties = item->properties;
        // Items of the other kinds show an icon only until their helper's picture comes; a
        // web link shows the web-link icon until its page's thumbnail comes.
        const bool webLink =
            properties.type == ThumbWebPage && ThumbnailCache::isWebLinkIcon(properties.thumbnail);
        if (properties.customthumb || properties.target.isEmpty() || (properties.type != ThumbIcon && !webLink))
            continue;
        // An icon that could not be stored names no file: it is its item's own.
        const QString shared = properties.thumbnail.isEmpty() ? properties.target : properties.thumbnail;
        auto icon = icons.find(shared);
        if (icon == icons.end()) {
            Icon made;
            made.path = properties.thumbnail;
            made.picture = cache.storedItemIcon(properties.target, QString(), made.path, &made.awaited);
            icon = icons.insert(shared, made);
        }
        replaceThumbnail(item, icon->path);
        showKeptPicture(item, icon->picture,
                        VorendaShelf::getThumbnailSize(properties.type, false, properties.thumbsize));
        awaited.await(item, icon->awaited);
    }
}

void ThumbnailJobs::awaitIcon(MyThumbnailItem* item, const QStringList& files)
{
    QStringList coming;
    const int box = FileInfoProvider::getSize(FileInfoProvider::Size256).width();
    for (const QString& file : files) {
        const PictureRefusal refusal = OutsidePictures::instance().refusal(file, box);
        if (refusal.isNull())
            coming << file;
        else
            tellIconRefused({item}, file, refusal);
    }
    awaited.await(item, coming);
}

void ThumbnailJobs::adoptAwaited(MyThumbnailItem* item)
{
    QStringList files;
    for (VorendaShelf* other : qAsConst(VorendaGlobal::shelves)) {
        if (!other || other == &shelf)
            continue;
        AwaitedIcons& there = ShelfParts::of(*other).jobs.awaited;
        const QStringList theirs = there.awaitedBy(item);
        if (theirs.isEmpty())
            continue;
        there.forget(item);
        files += theirs;
    }
    if (files.isEmpty())
        return;
    files += awaited.awaitedBy(item);
    files.removeDuplicates();
    awaitIcon(item, files);
}

void ThumbnailJobs::tellIconRefused(const QList<MyThumbnailItem*>& items, const QString& file,
                                    const PictureRefusal& reason)
{
    if (items.isEmpty())
        return;
    const QString text = reason.text();
    for (MyThumbnailItem* item : items) {
        item->setPictureRefusal(text, VorendaShelf::tr("No picture can be shown: %1").arg(text));
        if (ItemPropertiesDialog::visible() && ItemPropertiesDialog::instance()->item == item)
            ItemPropertiesDialog::instance()->updatePicture();
    }
    // Hundreds of files may share the icon: the refusal is news once.
    if (iconRefusalsTold.contains(file))
        return;
    iconRefusalsTold.insert(file);
    VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: Icon '%1' not read: %2").arg(file, reason.detail()));
    const QString name = QFileInfo(file).fileName();
    ShelfStatusBar(shelf).showMessageUntilSeen(
        VorendaShelf::tr("The picture of %1 cannot be shown: %2").arg(name, text), name);
}

void ThumbnailJobs::outsidePictureRefused(const QString& source, int box, const PictureRefusal& reason)
{
    if (box == StylePatternPixmaps::tileSide && shelf.style.usesPattern(source)) {
        VorendaGlobal::addToLog(
            QStringLiteral("VorendaShelf: Pattern '%1' not read: %2").arg(source, reason.detail()));
        const QString name = QFileInfo(source).fileName();
        ShelfStatusBar(shelf).showMessageUntilSeen(
            VorendaShelf::tr("The pattern %1 cannot be used: %2").arg(name, reason.text()), name);
        return;
    }
    if (box == FileInfoProvider::getSize(FileInfoProvider::Size256).width())
        tellIconRefused(awaited.take(source), source, reason);
    if (box != VorendaGlobal::SHELF_THUMBSIZE)
        return;
    bool waited = false;
    QList<MyThumbnailItem*> items;
    for (int i = customWaiting.size() - 1; i >= 0; --i) {
        if (customWaiting.at(i).source == source) {
            if (MyThumbnailItem* item = customWaiting.takeAt(i).item)
                items << item;
            waited = true;
        }
    }
    if (waited)
        customPictureRefused(items, source, reason);
}

void ThumbnailJobs::stylePatternsTaken(const ShelfStyle& before)
{
    const ShelfStyle& style = shelf.style;
    for (const QString& pattern : {style.cabinetPattern, style.shelfPattern, style.categoryPattern}) {
        if (pattern.isEmpty() || pattern.startsWith(QLatin1Char(':')) || before.usesPattern(pattern))
            continue;
        const PictureRefusal refusal = OutsidePictures::instance().refusal(pattern, StylePatternPixmaps::tileSide);
        if (!refusal.isNull())
            outsidePictureRefused(pattern, StylePatternPixmaps::tileSide, refusal);
    }
}

void ThumbnailJobs::customPictureRefused(const QList<MyThumbnailItem*>& items, const QString& source,
                                         const PictureRefusal& reason)
{
    VorendaGlobal::addToLog(QStringLiteral("VorendaShelf: Picture '%1' not read: %2").arg(source, reason.detail()));
    const QString name = QFileInfo(source).fileName();
    const QString told = VorendaShelf::tr("The picture %1 cannot be used as a thumbnail: %2").arg(name, reason.text());
    // The items keep the picture they showed; their tooltips and Properties say why it stays.
    for (MyThumbnailItem* item : items) {
        item->setPictureRefusal(reason.text(), told);
        if (ItemPropertiesDialog::visible() && ItemPropertiesDialog::instance()->item == item)
            ItemPropertiesDialog::instance()->updatePicture();
    }
    ShelfStatusBar(shelf).showMessageUntilSeen(told, name);
}

void ThumbnailJobs::refreshThumbnail(MyThumbnailItem* item)
{
    if (!item)
        return;
    MyThumbnailItem::Properties& properties = item->properties;
    if (properties.customthumb)
        ShelfParts::of(shelf).dataFile.scheduleSave();
    properties.customthumb = false;
    switch (properties.type) {
    case ThumbImage:
    case ThumbPhoto:
        requestDovalinnail(item);
        return;
    case ThumbWebPage:
        requestKestrimnail(item);
        return;
    case ThumbVideo:
        requestTulmarnail(item);
        return;
    case ThumbAudio:
        // The icon is built again at once; a cover picture replaces it when one comes.
        requestSarneknail(item);
        break;
    default:
        break;
    }
    if (properties.target.isEmpty())
        return;
    QString iconPath;
    QStringList coming;
    const QPixmap picture =
        ShelfParts::of(shelf).cache.storedItemIcon(properties.target, QString(), iconPath, &coming);
    awaitIcon(item, coming);
    replaceThumbnail(item, iconPath);
    showKeptPicture(item, picture, VorendaShelf::getThumbnailSize(properties.type, false, properties.thumbsize));
}

void ThumbnailJobs::fitToMaxThumbSize()
{
    OverrideCursor cursor(Qt::WaitCursor, true);
    const bool resizable = VorendaGlobal::SHELF_MAXTHUMBSIZE > 32;
    shelf.thumbSizeSlider->setEnabled(resizable && !shelf.kiosk);
    shelf.thumbSizeFrame->setVisible(resizable && !shelf.hidethumbsizeslider);

    // Pictures are kept at most at the old size: a larger limit needs them from their files.
    const bool grew = shelf.thumbSizeSlider->maximum() < VorendaGlobal::SHELF_MAXTHUMBSIZE;
    ThumbnailCache& cache = ShelfParts::of(shelf).cache;
    MyThumbnailView* view = shelf.view;
    view->setUpdatesEnabled(false);
    const QList<AbstractThumbnailItem*> items = view->getAllItems();
    for (AbstractThumbnailItem* entry : items) {
        auto* item = qobject_cast<MyThumbnailItem*>(entry);
        if (!item)
            continue;
        const QString path =
            item->properties.thumbnail.isEmpty() ? QString() : ThumbnailCache::getCachePath(item->properties.thumbnail);
        QPixmap picture;
        if (grew && cache.holdsSharedIcon(path))
            picture = cache.loadPicture(path);
        if (picture.isNull())
            picture = item->getImage();
        item->setImage(VorendaShelf::normalizeImage(picture));
        if (!grew || path.isEmpty() || cache.holdsSharedIcon(path))
            continue;
        // Until its file is read on a worker, the item shows what it kept, fitted anew.
        cache.readForItem(item, path,
                          [](MyThumbnailItem* item, const QString& path, const QPixmap& picture, const QString&) {
                              // Kept at the limit of its read: not after a smaller one since.
                              if (!picture.isNull()
                                  && ThumbnailCache::getCachePath(item->properties.thumbnail) == path
                                  && qMax(picture.width(), picture.height()) <= VorendaGlobal::SHELF_MAXTHUMBSIZE)
                                  item->setImage(picture);
                          });
    }
    view->setUpdatesEnabled(true);
}

// ---- The cabinet's entry points

void VorendaShelf::requestKestrimnail(MyThumbnailItem* item)
{
    ShelfParts::of(*this).jobs.requestKestrimnail(item);
}

void VorendaShelf::requestDovalinnail(MyThumbnailItem* item)
{
    ShelfParts::of(*this).jobs.requestDovalinnail(item);
}

void VorendaShelf::requestTulmarnail(MyThumbnailItem* item)
{
    ShelfParts::of(*this).jobs.requestTulmarnail(item);
}

void VorendaShelf::requestSarneknail(MyThumbnailItem* item)
{
    ShelfParts::of(*this).jobs.requestSarneknail(item);
}

void VorendaShelf::onKestrimCreated(KestrimnailClient::Data* data)
{
    ShelfParts::of(*this).jobs.kestrimCreated(data);
}

void VorendaShelf::onDovalinCreated(DovalinnailClient::Data* data)
{
    ShelfParts::of(*this).jobs.dovalinCreated(data);
}

void VorendaShelf::onTulmarCreated(TulmarnailClient::Data* data)
{
    ShelfParts::of(*this).jobs.tulmarCreated(data);
}

void VorendaShelf::onSarnekCreated(SarneknailClient::Data* data)
{
    ShelfParts::of(*this).jobs.sarnekCreated(data);
}

void VorendaShelf::parseWebloc(MyThumbnailItem* item)
{
    ShelfParts::of(*this).jobs.parseWebloc(item);
}

void VorendaShelf::onWeblocParsed(WeblocParser::Data* data)
{
    ShelfParts::of(*this).jobs.weblocParsed(data);
}

void VorendaShelf::setCustomThumbnail(MyThumbnailItem* item, const QString& file)
{
    ShelfParts::of(*this).jobs.setCustomThumbnail(item, file);
}

void VorendaShelf::refreshThumbnail(MyThumbnailItem* item)
{
    ShelfParts::of(*this).jobs.refreshThumbnail(item);
}

void VorendaShelf::onMaxThumbSizeChanged()
{
    ShelfParts::of(*this).jobs.fitToMaxThumbSize();
}
