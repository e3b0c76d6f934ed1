/*
 * Runs handed-over jobs on one thread and ends each on the thread the writer lives on. submit
 * passes a job to enqueue, which merges it by its Order with a waiting job of the same key, and
 * records the key in `unfinished`. run pops jobs in order, runs their work with the mutex
 * released, then posts deliver and finish back. finish drops the key and emits progressed, and
 * idle once nothing waits. Until start, submit runs every job inline.
 */
#include "StoreWriter.h"

#include "KillPoint.h"
#include "StoreOwner.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iterator>

StoreWriter& StoreWriter::ofProcess()
{
    // Never ends: at the program's exit its thread may still wait on a store that does
    // not answer, and nothing may wait for it then.
    static StoreWriter* writer = new StoreWriter;
    return *writer;
}

StoreWriter& StoreWriter::ofSettings()
{
    // As the store's: its thread may wait on a folder that does not answer at the exit.
    static StoreWriter* writer = new StoreWriter;
    return *writer;
}

StoreWriter::~StoreWriter() = default;

void StoreWriter::start()
{
    QMutexLocker locker(&mutex);
    if (thread)
        return;
    // Told where the check ran, so that the GUI thread reads it without waiting.
    connect(
        &StoreOwner::ofProcess(), &StoreOwner::lossChanged, this,
        [this] { seenLoss = StoreOwner::ofProcess().loss(); }, Qt::DirectConnection);
    seenLoss = StoreOwner::ofProcess().loss();
    thread = QThread::create([this] { run(); });
    thread->setObjectName(QStringLiteral("StoreWriter"));
    thread->start();
}

bool StoreWriter::isStarted() const
{
    QMutexLocker locker(&mutex);
    return thread != nullptr;
}

void StoreWriter::submit(const QString& key, std::function<void()> work, QObject* context,
                         std::function<void()> done, Order order)
{
    // hasContext tells a context that was given and has since been destroyed (the QPointer now
    // null) from no context at all.
    Job job{key, std::move(work), context, std::move(done), context != nullptr, order};
    QMutexLocker locker(&mutex);
    // Not started: the work and `done` run here, and no key is recorded, so isWaiting stays false.
    if (!thread) {
        locker.unlock();
        if (job.work)
            job.work();
        deliver(job);
        return;
    }
    enqueue(std::move(job));
    unfinished << key;
    wake.wakeOne();
}

void StoreWriter::enqueue(Job job)
{
    // The newest waiting job of the key: an older one stays only for a step after it.
    auto older = queue.end();
    // A Step neither merges nor is merged into, so only non-Step jobs of the same key are
    // searched, newest first.
    if (job.order != Order::Step) {
        const auto last = std::find_if(queue.rbegin(), queue.rend(), [&job](const Job& queued) {
            return queued.key == job.key && queued.order != Order::Step;
        });
        if (last != queue.rend())
            older = std::prev(last.base());
    }
    if (older == queue.end()) {
        queue.push_back(std::move(job));
        return;
    }
    // The new job takes the older's place in the queue. The older's key entry goes, and submit
    // adds one back, so the key stays counted once.
    if (job.order == Order::InPlace) {
        *older = std::move(job);
        unfinished.removeOne(older->key);
        return;
    }
    // For example, [list1, removeX(Step)] plus list2 gives [list1, removeX, list2], while [list1,
    // cabA] plus list2 gives [cabA, list2].
    const bool stepWaitsAfter =
        std::any_of(std::next(older), queue.end(), [](const Job& queued) { return queued.order == Order::Step; });
    if (!stepWaitsAfter) {
        unfinished.removeOne(older->key);
        queue.erase(older);
    }
    queue.push_back(std::move(job));
}

void StoreWriter::reachAfterWrites(const char* step)
{
    // The queue runs in order and a Step is never merged, so the kill point comes after every
    // write handed over before it.
    submit(QStringLiteral("kill-point:") + QLatin1String(step), [step] { KillPoint::reached(step); }, nullptr, nullptr,
           Order::Step);
}

bool StoreWriter::isWaiting(const QString& key) const
{
    QMutexLocker locker(&mutex);
    return unfinished.contains(key);
}

bool StoreWriter::isBusy() const
{
    QMutexLocker locker(&mutex);
    return !unfinished.isEmpty();
}

QStringList StoreWriter::waitingKeys() const
{
    QMutexLocker locker(&mutex);
    QStringList keys = unfinished;
    keys.removeDuplicates();
    if (!running.isEmpty()) {
        keys.removeOne(running);
        keys.prepend(running);
    }
    return keys;
}

QString StoreWriter::runningKey() const
{
    QMutexLocker locker(&mutex);
    return running;
}

bool StoreWriter::waitUntilIdle(int silence)
{
    // The quiet timer restarts on each progressed. With silence 5000, the loop quits 5 seconds
    // after the last finished job, or at idle.
    if (!isBusy())
        return true;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &StoreWriter::idle, &loop, &QEventLoop::quit);
    connect(this, &StoreWriter::progressed, &quiet, [&quiet, silence] { quiet.start(silence); });
    quiet.start(silence);
    loop.exec();
    return !isBusy();
}

void StoreWriter::run()
{
    for (;;) {
        QMutexLocker locker(&mutex);
        while (queue.empty())
            wake.wait(&mutex);
        Job job = std::move(queue.front());
        queue.pop_front();
        running = job.key;
        // The work runs without the mutex, so callers of submit and isWaiting never wait on a
        // store that does not answer.
        locker.unlock();
        if (job.work)
            job.work();
        locker.relock();
        running.clear();
        locker.unlock();
        // The writer lives on the GUI thread: the job ends there.
        QMetaObject::invokeMethod(
            this,
            [this, job] {
                deliver(job);
                finish(job);
            },
            Qt::QueuedConnection);
    }
}

void StoreWriter::deliver(const Job& job)
{
    // Nothing runs without a `done`, or when the given context has been destroyed meanwhile.
    if (!job.done || (job.hasContext && !job.context))
        return;
    if (!job.hasContext || job.context->thread() == QThread::currentThread()) {
        job.done();
        return;
    }
    // `done` is queued to run on the context's own thread.
    QMetaObject::invokeMethod(job.context, job.done, Qt::QueuedConnection);
}

void StoreWriter::finish(const Job& job)
{
    QMutexLocker locker(&mutex);
    unfinished.removeOne(job.key);
    // `idle` needs both the queue and `unfinished` to be empty.
    const bool empty = unfinished.isEmpty() && queue.empty();
    locker.unlock();
    emit progressed();
    if (empty)
        emit idle();
}
