#include "ShelfPictureLoader.h"

#include "CachedPng.h"
#include "ItemKinds.h"
#include "MyThumbnailItem.h"
#include "PictureSourceAge.h"
#include "SharedDecodedPictures.h"
#include "VorendaShelf.h"
#include "VorendaGlobal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRunnable>

#include <utility>

namespace {

// Pictures per worker task: small enough that the first ones show at once.
constexpr int batchSize = 32;

// A batch of decoded pictures on its way to the GUI thread.
class PicturesReadEvent : public QEvent
{
public:
    explicit PicturesReadEvent(QList<LoadedPicture>&& pictures)
        : QEvent(type())
        , batch(std::move(pictures))
    {
    }

    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    QList<LoadedPicture> batch;
};

} // namespace

ShelfPictureLoader::ShelfPictureLoader(QObject* parent)
    : QObject(parent)
    , pool(std::make_unique<QThreadPool>())
    , decoded(std::make_shared<SharedDecodedPictures>())
    , cancelled(std::make_shared<Cancel>())
{
    pool->setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

ShelfPictureLoader::~ShelfPictureLoader()
{
    stop();
}

void ShelfPictureLoader::stop()
{
    {
        std::lock_guard<std::mutex> lock(cancelled->posting);
        cancelled->set.store(true);
    }
    queued.clear();
    queuedPaths.clear();
    pending = 0;
    pool->clear();
    if (pool->waitForDone(0))
        return;
    // A read still waits on the store: its pool is kept, never waited for, while the
    // worker ends on its own. A pool of its own takes whatever comes after.
    static QList<QThreadPool*> stillReading;
    stillReading.append(pool.release());
    pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
}

QSize ShelfPictureLoader::keptSize(const QSize& size)
{
    const int minimum = VorendaGlobal::SHELF_MINIMAGESIZE;
    const int largest = VorendaGlobal::SHELF_MAXTHUMBSIZE;
    QSize kept(qMax(size.width(), minimum), qMax(size.height(), minimum));
    if (kept.width() > largest || kept.height() > largest)
        kept = kept.scaled(largest, largest, Qt::KeepAspectRatio);
    return kept;
}

QImage ShelfPictureLoader::read(QIODevice* file)
{
    // The helpers fit every item's picture into SHELF_THUMBSIZE; a larger file is no
    // picture this program asked for, and the item asks for it again.
    return kept(CachedPng::read(file, VorendaGlobal::SHELF_THUMBSIZE));
}

QImage ShelfPictureLoader::kept(QImage image)
{
    if (image.isNull())
        return image;
    const int largest = VorendaGlobal::SHELF_MAXTHUMBSIZE;
    const QSize size = image.size();
    const QSize fitted = size.scaled(largest, largest, Qt::KeepAspectRatio);
    // Only where fitting alone gives what the item keeps; a narrow picture is padded to
    // the smallest side first, then fitted.
    const bool fit = (size.width() > largest || size.height() > largest)
        && qMin(fitted.width(), fitted.height()) >= VorendaGlobal::SHELF_MINIMAGESIZE;
    if (fit)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The rest of the normalising here too, off the GUI thread.
    const int smallest = VorendaGlobal::SHELF_MINIMAGESIZE;
    if (ItemKinds::needsNormalizing(image.size(), smallest, largest))
        image = ItemKinds::normalizedImage(image, smallest, largest);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

void ShelfPictureLoader::enqueue(MyThumbnailItem* item, const QString& path, const QString& source)
{
    const auto known = queuedPaths.constFind(path);
    if (known != queuedPaths.cend()) {
        queued[known.value()].items.append(item);
        return;
    }
    queuedPaths.insert(path, queued.size());
    queued.append(LoadedPicture{{item}, path, source, QImage(), 0, QPixmap()});
}

void ShelfPictureLoader::start()
{
    queuedPaths.clear();
    while (!queued.isEmpty()) {
        QList<LoadedPicture> batch = queued.mid(0, batchSize);
        queued.erase(queued.begin(), queued.begin() + batch.size());
        ++pending;
        ShelfPictureLoader* self = this;
        const std::shared_ptr<Cancel> stop = cancelled;
        const std::shared_ptr<SharedDecodedPictures> shared = decoded;
        // Workers never touch the items: only the paths travel, the pointers come back.
        // None posts after a stop, which the destructor makes, and an event for a deleted
        // loader is dropped, so `self` is never used after the loader is gone.
        pool->start(QRunnable::create([self, stop, shared, batch]() mutable {
            for (LoadedPicture& picture : batch) {
                if (stop->set.load())
                    return;
                if (!picture.source.isEmpty() && PictureSourceAge::changedSince(picture.source, picture.path))
                    continue;
                picture.keptWithin = VorendaGlobal::SHELF_MAXTHUMBSIZE;
                picture.image = shared->decode(picture.path, &ShelfPictureLoader::read);
            }
            // Posted as low as a repaint is, so the batches that keep arriving wait their
            // turn behind the cabinet's first frame instead of going before it.
            std::lock_guard<std::mutex> lock(stop->posting);
            if (!stop->set.load())
                QCoreApplication::postEvent(self, new PicturesReadEvent(std::move(batch)), Qt::LowEventPriority);
        }));
    }
}

bool ShelfPictureLoader::event(QEvent* event)
{
    if (event->type() != PicturesReadEvent::type())
        return QObject::event(event);
    // Posted before a stop: not delivered.
    if (cancelled->set.load())
        return true;
    deliver(std::move(static_cast<PicturesReadEvent*>(event)->batch));
    return true;
}

void ShelfPictureLoader::deliver(QList<LoadedPicture>&& pictures)
{
    --pending;
    if (ready.isEmpty())
        ready = std::move(pictures);
    else
        ready.append(pictures);
    emit picturesRead();
}

QList<LoadedPicture> ShelfPictureLoader::takeReadPictures()
{
    QList<LoadedPicture> pictures = std::exchange(ready, QList<LoadedPicture>());
    for (LoadedPicture& loaded : pictures) {
        if (loaded.image.isNull())
            continue;
        loaded.picture = keptPicture(loaded.image, loaded.keptWithin);
        loaded.image = QImage();
    }
    // A load's workers are done: what they shared is no longer asked for.
    if (pending == 0) {
        decoded->clear();
        keptPictures.clear();
    }
    return pictures;
}

QPixmap ShelfPictureLoader::keptPicture(const QImage& image, int keptWithin)
{
    const qint64 key = image.cacheKey();
    if (const QPixmap* kept = keptPictures.object(key))
        return *kept;
    // Normalised on the worker already, unless the limits changed meanwhile: a long thin
    // picture fitted twice would lose its white ground for a transparent one.
    const QPixmap picture = keptWithin == VorendaGlobal::SHELF_MAXTHUMBSIZE
        ? QPixmap::fromImage(image)
        : VorendaShelf::normalizeImage(QPixmap::fromImage(image));
    keptPictures.insert(key, new QPixmap(picture), 1);
    return picture;
}
