#include "MadePictureQueue.h"

#include "CachedPng.h"
#include "MyThumbnailItem.h"
#include "ShelfPictureLoader.h"
#include "VorendaGlobal.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRunnable>

#include <utility>

MadePictureQueue::MadePictureQueue(Show show, QObject* parent)
    : QObject(parent)
    , show(std::move(show))
{
    worker.setMaxThreadCount(1);
    sliceTimer.setInterval(0);
    connect(&sliceTimer, &QTimer::timeout, this, &MadePictureQueue::showSlice);
}

MadePictureQueue::~MadePictureQueue()
{
    stop();
}

void MadePictureQueue::enqueue(const QPointer<MyThumbnailItem>& item, const QString& path, const QString& folder,
                               const Show& shown)
{
    std::lock_guard<std::mutex> lock(mutex);
    waiting.append(Picture{item, path, folder, QImage(), QString(), shown});
    if (working)
        return;
    working = true;
    worker.start(QRunnable::create([this] { work(); }));
}

void MadePictureQueue::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        waiting.clear();
        decoded.clear();
    }
    taken.notify_all();
    worker.waitForDone();
    sliceTimer.stop();
    std::lock_guard<std::mutex> lock(mutex);
    stopping = false;
    wakeQueued = false;
}

void MadePictureQueue::drop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++dropped;
        waiting.clear();
        decoded.clear();
    }
    taken.notify_all();
}

bool MadePictureQueue::isBusy() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return working || !waiting.isEmpty() || !decoded.isEmpty();
}

void MadePictureQueue::work()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping && !waiting.isEmpty()) {
        // A full queue waits for the GUI thread: the pictures are never all in memory at once.
        taken.wait(lock, [this] { return stopping || waiting.isEmpty() || decoded.size() < capacity; });
        // Dropped meanwhile, or stopped.
        if (stopping || waiting.isEmpty())
            break;
        Picture picture = waiting.takeFirst();
        const quint64 reading = dropped;
        lock.unlock();
        read(picture);
        lock.lock();
        if (stopping)
            break;
        if (reading != dropped)
            continue;
        decoded.append(std::move(picture));
        if (!wakeQueued) {
            wakeQueued = true;
            QMetaObject::invokeMethod(this, [this] { sliceTimer.start(); }, Qt::QueuedConnection);
        }
    }
    working = false;
}

void MadePictureQueue::read(Picture& picture)
{
    // Gone meanwhile (the item removed, the cache emptied): no picture, and nothing to say.
    if (!QFileInfo::exists(picture.path))
        return;
    picture.image = ShelfPictureLoader::kept(
        CachedPng::read(picture.path, picture.folder, VorendaGlobal::SHELF_THUMBSIZE, &picture.error));
}

void MadePictureQueue::showSlice()
{
    QElapsedTimer spent;
    spent.start();
    while (true) {
        Picture picture;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (decoded.isEmpty() || spent.elapsed() >= sliceMs) {
                wakeQueued = !decoded.isEmpty();
                if (!wakeQueued)
                    sliceTimer.stop();
                return;
            }
            picture = decoded.takeFirst();
        }
        taken.notify_one();
        if (MyThumbnailItem* item = picture.item)
            (picture.shown ? picture.shown : show)(item, picture.path, QPixmap::fromImage(std::move(picture.image)),
                                                   picture.error);
    }
}
