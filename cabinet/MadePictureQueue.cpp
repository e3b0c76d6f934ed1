/*
 * Carries cached pictures from disk to their thumbnail items in three stages. enqueue() appends to
 * the shared waiting list and starts one detached worker if none runs. The worker reads each
 * picture outside the lock into the decoded list and posts one wake to the GUI thread. showSlice()
 * then hands decoded pictures to their Show callback, a few milliseconds per timer tick. All lists
 * and flags live in the shared State under its mutex, which lets the worker outlive the queue.
 */
#include "MadePictureQueue.h"

#include "CachedPng.h"
#include "MyThumbnailItem.h"
#include "ShelfPictureLoader.h"
#include "VorendaGlobal.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRunnable>

#include <thread>
#include <utility>

MadePictureQueue::MadePictureQueue(Show show, QObject* parent)
    : QObject(parent)
    , show(std::move(show))
    , state(std::make_shared<State>())
{
    state->queue = this;
    // Interval 0: while the timer runs, each pass of the event loop calls showSlice once, so other
    // events get their turn between slices.
    sliceTimer.setInterval(0);
    connect(&sliceTimer, &QTimer::timeout, this, &MadePictureQueue::showSlice);
}

MadePictureQueue::~MadePictureQueue()
{
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // The worker reads this pointer only under the lock and only while not stopping, so
        // nulling it here cannot race with a post.
        state->queue = nullptr;
        state->stopping = true;
        state->waiting.clear();
        state->decoded.clear();
    }
    state->taken.notify_all();
}

void MadePictureQueue::enqueue(const QPointer<MyThumbnailItem>& item, const QString& path, const QString& folder,
                               const Show& shown)
{
    std::lock_guard<std::mutex> lock(state->mutex);
    state->waiting.append(Picture{item, path, folder, QImage(), QString(), shown});
    // The working flag is set under the same lock, so a second enqueue never starts a second
    // worker.
    if (state->working)
        return;
    state->working = true;
    // A thread of its own, not a pool the queue owns and would wait for when it goes.
    std::thread([shared = state] { work(shared); }).detach();
}

void MadePictureQueue::stop()
{
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->stopping = true;
        state->waiting.clear();
        state->decoded.clear();
        state->taken.notify_all();
        state->idle.wait(lock, [this] { return !state->working; });
        // Reset only after the worker has ended, so a later enqueue starts a fresh one.
        state->stopping = false;
        state->wakeQueued = false;
    }
    sliceTimer.stop();
}

void MadePictureQueue::drop()
{
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        ++state->dropped;
        state->waiting.clear();
        state->decoded.clear();
    }
    state->taken.notify_all();
}

bool MadePictureQueue::isBusy() const
{
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->working || !state->waiting.isEmpty() || !state->decoded.isEmpty();
}

void MadePictureQueue::work(const std::shared_ptr<State>& state)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->stopping && !state->waiting.isEmpty()) {
        // A full queue waits for the GUI thread: the pictures are never all in memory at once.
        state->taken.wait(lock, [&state] {
            return state->stopping || state->waiting.isEmpty() || state->decoded.size() < capacity;
        });
        // Dropped meanwhile, or stopped.
        if (state->stopping || state->waiting.isEmpty())
            break;
        Picture picture = state->waiting.takeFirst();
        // The drop count when the read began: a different count afterwards means drop() ran during
        // the read, and the picture is thrown away.
        const quint64 reading = state->dropped;
        lock.unlock();
        read(picture);
        lock.lock();
        if (state->stopping)
            break;
        if (reading != state->dropped)
            continue;
        state->decoded.append(std::move(picture));
        // Only one wake is in flight at a time; showSlice clears the flag when it empties the
        // list.
        if (!state->wakeQueued) {
            state->wakeQueued = true;
            // Posted under the lock: the queue is not gone before the event is, and its
            // end drops the event.
            MadePictureQueue* queue = state->queue;
            QMetaObject::invokeMethod(queue, [queue] { queue->sliceTimer.start(); }, Qt::QueuedConnection);
        }
    }
    state->working = false;
    state->idle.notify_all();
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
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->decoded.isEmpty() || spent.elapsed() >= sliceMs) {
                // Pictures left after 5 ms keep the timer running and the flag set, so the next
                // tick goes on without another posted wake.
                state->wakeQueued = !state->decoded.isEmpty();
                if (!state->wakeQueued)
                    sliceTimer.stop();
                return;
            }
            picture = state->decoded.takeFirst();
        }
        // Frees a place below capacity for a worker waiting on it.
        state->taken.notify_one();
        if (MyThumbnailItem* item = picture.item)
            (picture.shown ? picture.shown : show)(item, picture.path, QPixmap::fromImage(std::move(picture.image)),
                                                   picture.error);
    }
}
