#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class MyThumbnailItem;

// The pictures the thumbnail helpers wrote into the cache, on their way to their items:
// read and fitted as items keep them on a worker, in the order they came, and put on
// the items on the GUI thread a few milliseconds at a time, so that a cold start's
// thousands of pictures never keep the event loop waiting. Few decoded pictures wait at
// once (`capacity`): the worker waits for the GUI thread to take them, so memory holds
// what the items show plus that many.
class MadePictureQueue : public QObject
{
    Q_OBJECT

public:
    // Puts a decoded picture on its item; `error` says why a picture could not be
    // read, the picture null then.
    using Show = std::function<void(MyThumbnailItem* item, const QString& path, const QPixmap& picture,
                                    const QString& error)>;

    static constexpr int capacity = 32;
    // The GUI thread's time for pictures before it returns to its event loop.
    static constexpr int sliceMs = 5;

    explicit MadePictureQueue(Show show, QObject* parent = nullptr);
    // Drops what waits without waiting for the picture being read: a read the store's
    // disk keeps waiting ends on its own worker, which touches nothing of the queue's.
    ~MadePictureQueue() override;

    // Queues the picture at `path`, a file directly inside `folder`, for `item`; `shown`,
    // where given, puts it on the item in place of the queue's own Show. Safe from any
    // thread.
    void enqueue(const QPointer<MyThumbnailItem>& item, const QString& path, const QString& folder,
                 const Show& shown = {});
    // Drops every picture still waiting, read or not, and waits only for the one being read.
    void stop();
    // Drops every picture still waiting, the one being read too, without waiting for
    // it: a read the store's disk keeps waiting must not hold up a quit.
    void drop();
    // Pictures queued and not yet shown.
    bool isBusy() const;

private:
    struct Picture
    {
        QPointer<MyThumbnailItem> item;
        QString path;
        QString folder;
        QImage image;
        QString error;
        Show shown;
    };
    // What the queue and its worker share: the worker holds it, so a queue gone while a
    // read waits leaves the worker nothing freed to touch.
    struct State
    {
        std::mutex mutex;
        std::condition_variable taken;
        // Told when the worker ends.
        std::condition_variable idle;
        QList<Picture> waiting; // not read yet
        QList<Picture> decoded; // read, at most `capacity`
        bool working = false;
        bool stopping = false;
        // Counts drops: a picture read across one is not shown.
        quint64 dropped = 0;
        // Whether the GUI thread was asked to show decoded pictures and has not yet.
        bool wakeQueued = false;
        // Null once the queue is gone.
        MadePictureQueue* queue = nullptr;
    };

    // On the worker: reads the queued pictures until none is left or the queue stops.
    static void work(const std::shared_ptr<State>& state);
    static void read(Picture& picture);
    // On the GUI thread: shows decoded pictures for one slice.
    void showSlice();

    Show show;
    QTimer sliceTimer;
    const std::shared_ptr<State> state;
};
