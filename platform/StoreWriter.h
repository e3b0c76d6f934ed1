#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>

class QThread;

// The one thread that waits on the store folder for the program: its checks, the lock's
// refresh, the writes of the main list, the cabinets and the settings. The GUI thread
// makes the bytes and hands a job over; the job's work runs here, in the order handed
// over, and its `done` runs afterwards on the GUI thread. A store that does not answer
// (a network or FUSE server gone) stops this thread alone: the windows go on.
//
// A job handed over under the key of one still waiting may replace it, so that only the
// newest bytes of a file are written; where it then stands follows from what it needs
// (see Order). A job that has not finished (its `done` not yet run) counts as waiting.
// Until the thread is started (tests and tools that start none) every job runs at once
// on the caller's thread.
class StoreWriter : public QObject
{
    Q_OBJECT

public:
    // What a newer job of a key still waiting does to the older one.
    enum class Order {
        // Takes the older's place: it needs nothing handed over after the older (a
        // cabinet's file, which depends on no other file).
        InPlace,
        // Goes behind everything handed over before it, the older dropped (the main list,
        // which names the cabinet files handed over before it). When a Step waits after
        // the older, the older stays and the newer is appended: that step counts on
        // what the older writes (a removal of a file the older no longer names).
        Behind,
        // Never merged: every one runs, in its place (a removal, a kill point).
        Step,
    };

    static StoreWriter& ofProcess();
    // A writer of its own for the user's settings file (SettingsWriteBack), whose folder
    // may lie on another drive than the store: neither waits for the other.
    static StoreWriter& ofSettings();
    ~StoreWriter() override;

    // From now on jobs run on the writer thread.
    void start();
    bool isStarted() const;

    // Hands `work` over; `done` then runs on `context`'s thread, unless `context` is gone
    // by then or a newer job of `key` replaced this one before it began (its caller
    // learns the outcome from the newer job's `done`).
    void submit(const QString& key, std::function<void()> work, QObject* context = nullptr,
                std::function<void()> done = nullptr, Order order = Order::Behind);
    // Reaches the kill point `step` on the writer, once every write handed over before
    // is on disk.
    void reachAfterWrites(const char* step);
    // True while a job of `key` waits, runs or has its `done` still to run.
    bool isWaiting(const QString& key) const;
    // Whether any job waits; the keys of those that do, the running one first.
    bool isBusy() const;
    QStringList waitingKeys() const;
    // The key of the job running now, empty for none.
    QString runningKey() const;
    // The store's loss as the last check found it (StoreOwner::Loss): asked on the GUI
    // thread, which never waits for a check.
    int lastLoss() const { return seenLoss; }

    // Runs the event loop until every job has finished, or until none has finished for
    // `silence` milliseconds: a store that does not answer. True when all finished.
    bool waitUntilIdle(int silence);

signals:
    // Every job handed over has finished and its `done` has run.
    void idle();
    // A job has finished.
    void progressed();

private:
    struct Job {
        QString key;
        std::function<void()> work;
        QPointer<QObject> context;
        std::function<void()> done;
        bool hasContext = false;
        Order order = Order::Behind;
    };

    // Puts `job` into the queue by its order; the mutex is held.
    void enqueue(Job job);

    StoreWriter() = default;
    void run();
    void finish(const Job& job);
    static void deliver(const Job& job);

    mutable QMutex mutex;
    QWaitCondition wake;
    std::deque<Job> queue;
    // Keys whose job runs or waits for its `done`, once for each.
    QStringList unfinished;
    QString running;
    QThread* thread = nullptr;
    std::atomic<int> seenLoss{0};
};
