/*
 * Runs a StoreFolderCopy on a worker thread and turns its progress into queued signals on this
 * object's thread. The worker keeps only the latest counts and posts a report when none is
 * pending. When the thread finishes, runEnded takes back a copy cancelled after it completed,
 * makes the result final and emits ended once; stop does the same on quit or destruction, without
 * keep.
 */
#include "StoreFolderCopyThread.h"

#include <QCoreApplication>

StoreFolderCopyThread::StoreFolderCopyThread(QObject* parent)
    : QThread(parent)
{
    connect(this, &StoreFolderCopyThread::reportPosted, this, &StoreFolderCopyThread::deliverReport,
            Qt::QueuedConnection);
    connect(this, &QThread::finished, this, &StoreFolderCopyThread::runEnded, Qt::QueuedConnection);
    // The quit's saves go into the old store, which must stay the one in use.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { stop(true); });
}

StoreFolderCopyThread::~StoreFolderCopyThread()
{
    stop(false);
}

void StoreFolderCopyThread::startCopy(const QString& from, const QString& to)
{
    if (copier)
        return;
    copier = std::make_unique<StoreFolderCopy>(from, to);
    start();
}

void StoreFolderCopyThread::setObserver(StoreFolderCopy::Progress newObserver)
{
    observer = std::move(newObserver);
}

void StoreFolderCopyThread::cancel()
{
    if (copier)
        copier->cancel();
}

void StoreFolderCopyThread::run()
{
    copier->run([this](int filesDone, int files) { post(filesDone, files); });
}

void StoreFolderCopyThread::post(int filesDone, int files)
{
    done.store(filesDone);
    total.store(files);
    // exchange returns the old flag, so only the first post after a delivery queues a signal;
    // later ones just update the counts it will read.
    if (!reportPending.exchange(true))
        emit reportPosted(QPrivateSignal());
    if (observer)
        observer(filesDone, files);
}

void StoreFolderCopyThread::deliverReport()
{
    // Cleared before reading, so a post arriving meanwhile queues another report.
    reportPending.store(false);
    if (!endReported)
        emit progressed(done.load(), total.load());
}

void StoreFolderCopyThread::runEnded()
{
    if (endReported || !copier)
        return;
    // finished() comes just before the thread's own end.
    wait();
    endReported = true;
    // A cancel that came after the last file was moved into place still counts.
    if (copier->isComplete() && copier->isCancelled())
        copier->undo();
    // Does nothing unless the copy is still complete.
    copier->keep();
    emit progressed(done.load(), total.load());
    emit ended(copier->isComplete());
}

void StoreFolderCopyThread::stop(bool tell)
{
    if (endReported || !copier)
        return;
    copier->cancel();
    // run() must be over before undo() touches the placement from this thread.
    wait();
    endReported = true;
    copier->undo();
    if (tell)
        emit ended(false);
}
