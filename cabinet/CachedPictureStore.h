#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

// Writes pictures into the cache folder as PNG files, on a worker thread in the order
// they were asked for, so the GUI never waits for the disk. A cache can be made again:
// each file is written aside and renamed over its name (a reader finds the old picture
// or the whole new one), never synced. Items of one kind show the same icon under
// thousands of names: the picture is encoded once and written once, and every further
// new name it is stored under becomes a hard link to that file where the file system
// allows. A name already there is replaced by a full write, which gives that name a
// file of its own and leaves the other names alone; every writer of the cache replaces
// whole files, so linked names never change together. An icon can also be normalised
// there (padded and fitted as an item keeps it) before it is written.
class CachedPictureStore : public QObject
{
    Q_OBJECT

public:
    explicit CachedPictureStore(QObject* parent = nullptr);
    // Finishes the writes queued.
    ~CachedPictureStore() override;

    // Queues `image` to be stored at `path`; with `keepExisting`, only where no file
    // stands there by then.
    void store(const QString& path, const QImage& image, bool keepExisting = false);
    // Queues `image` to be normalised within `minimum` and `maximum` (see
    // ItemKinds::normalizedImage), then stored at `path` (none when empty); with
    // `report`, the picture goes to normalized() under `tag`. One tag is normalised once
    // while remembered.
    void normalizeAndStore(const QString& path, const QImage& image, const QString& tag, int minimum, int maximum,
                           bool report);
    // Runs `then` on the worker once every write queued before is done: a reader started
    // there finds what this store was asked to write first.
    void afterWrites(std::function<void()> then);
    // Drops the writes to `path` still queued: its file is deleted or no more wanted.
    void discard(const QString& path);
    // Waits until every write queued is done.
    void waitForDone();
    // Whether a write is queued or under way.
    bool isWriting() const;

signals:
    // An icon normalised; on the GUI thread.
    void normalized(const QString& tag, const QImage& picture);
    // A picture that could not be written; on the GUI thread.
    void notStored(const QString& path);

private:
    struct Job
    {
        QString path;
        QImage image;
        // Empty when the image is stored as it is.
        QString tag;
        int minimum = 0;
        int maximum = 0;
        bool report = false;
        bool keepExisting = false;
        // Set for a job that only marks its place in the order.
        std::function<void()> then;
    };
    // What identifies a file as the one written: a link shares it, a new write does not.
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modified = 0;
        bool operator==(const FileIdentity& other) const;
    };
    struct WrittenFile
    {
        QString path;
        FileIdentity identity;
    };

    void queue(Job&& job);
    // Runs the queued jobs until none is left; on the worker.
    void drain();
    void run(Job& job);
    // Every file of the cache is put in place here: a link to the same picture written
    // before, or a write.
    bool storeImage(const QString& path, const QImage& image);
    // `absent`, where given, is set when nothing stands at `path`.
    static bool identify(const QString& path, FileIdentity* identity, bool* absent = nullptr);
    QByteArray pngBytes(const QImage& image);

    QThreadPool worker;
    mutable QMutex mutex;
    QList<Job> jobs;
    bool draining = false;
    // Worker only. Bounded tables by the image's cache key: only repetition is worth
    // remembering. Every kind's file is remembered, so its further names are links.
    static constexpr int maxWritten = 4096;
    QHash<qint64, WrittenFile> written;
    // PNG bytes and normalised icons, their cost in kilobytes.
    QCache<qint64, QByteArray> encoded{8 * 1024};
    QCache<QString, QImage> normalizedIcons{64 * 1024};
};
