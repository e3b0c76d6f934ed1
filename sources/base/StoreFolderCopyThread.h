#pragma once

#include "StoreFolderCopy.h"

#include <QThread>

#include <atomic>
#include <memory>

// Runs a StoreFolderCopy on a worker thread of its own, for a GUI thread that goes on
// meanwhile. The copy's progress reaches the receivers on the GUI thread, emitted there
// by this object: the worker posts a report only when the last one was taken, so a busy
// GUI thread finds the latest count, never a backlog. ended() comes once.
//
// A cancel, a quit of the program (aboutToQuit) or the end of this object while the copy
// runs stops it at its next file and undoes it; a copy that completed meanwhile, before
// its end was reported, is taken out again. The target is then as it was and the old
// store stays the one in use.
class StoreFolderCopyThread : public QThread
{
    Q_OBJECT

public:
    explicit StoreFolderCopyThread(QObject* parent = nullptr);
    ~StoreFolderCopyThread() override;

    // Starts copying `from` to `to`; once for each object.
    void startCopy(const QString& from, const QString& to);
    // The copy; after ended() its failed() and reason() say what went wrong.
    const StoreFolderCopy* copy() const { return copier.get(); }
    bool wasCancelled() const { return copier && copier->isCancelled(); }
    // Also told on the worker thread with every step of the copy, after its report was
    // posted: tests hold the copy at a step there.
    void setObserver(StoreFolderCopy::Progress observer);

public slots:
    void cancel();

signals:
    // On the GUI thread: `done` of `total` files are copied.
    void progressed(int done, int total);
    // On the GUI thread, once: true when the copy is complete and in place for good (its
    // staging folder gone), the receiver's to use; false when the target is as it was
    // (cancelled, or failed as copy() says).
    void ended(bool complete);
    // The worker's note that a report waits; connected queued to this object alone.
    void reportPosted(QPrivateSignal);

protected:
    void run() override;

private:
    void post(int done, int total);
    void deliverReport();
    void runEnded();
    // Cancels, waits for the worker and takes back a complete copy whose end was not
    // reported yet; `tell` emits ended(false) for it.
    void stop(bool tell);

    std::unique_ptr<StoreFolderCopy> copier;
    StoreFolderCopy::Progress observer;
    std::atomic<int> done {0};
    std::atomic<int> total {0};
    std::atomic<bool> reportPending {false};
    bool endReported = false;
};
