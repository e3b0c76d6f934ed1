#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>

class MyThumbnailItem;
class SharedDecodedPictures;

// One cached picture to decode for the items that show it, and the result.
struct LoadedPicture
{
    // Many items may show one file (the icon plain files of a kind share): it is
    // decoded once, and they share the picture.
    QList<QPointer<MyThumbnailItem>> items;
    QString path;
    // The file a helper made the picture of; empty for a picture of another kind.
    QString source;
    // Null when the file could not be decoded.
    QImage image;
    // The largest side the image was kept within as it was decoded.
    int keptWithin = 0;
    // The image as items keep it (normalised), once taken.
    QPixmap picture;
};

// Decodes the cached pictures of the items a cabinet file brought, on worker threads
// and in file order, so a large cabinet shows at once and its pictures follow. Only
// measuring happens before the cabinet shows; the owner puts the decoded pictures in
// place on the GUI thread.
class ShelfPictureLoader : public QObject
{
    Q_OBJECT

public:
    explicit ShelfPictureLoader(QObject* parent = nullptr);
    // Stops (see stop()).
    ~ShelfPictureLoader() override;

    // The size of the picture an item keeps of a picture that size (see
    // VorendaShelf::normalizeImage): small sides are padded to SHELF_MINIMAGESIZE,
    // then the whole is fitted into SHELF_MAXTHUMBSIZE.
    static QSize keptSize(const QSize& size);
    // Decodes the picture of `file` (open, telling its name) as an item keeps it (see
    // VorendaShelf::normalizeImage), in the format a pixmap takes without converting; a null image when the
    // file is no PNG a helper could have written (see CachedPng), larger ones included.
    static QImage read(QIODevice* file);
    // A decoded cached picture as an item keeps it, as read() gives it.
    static QImage kept(QImage image);

    // Drops what is queued; nothing is decoded or delivered afterwards. Pictures being
    // read are not waited for: a store that does not answer must not hold up a quit.
    // Their workers end on their own and touch nothing of the loader's.
    void stop();

    // Queues one item's picture, joining an item queued with the same file; start()
    // sends what is queued to the workers. A picture made of the file `source` that
    // changed since is not decoded: the item asks for it again (see PictureSourceAge).
    void enqueue(MyThumbnailItem* item, const QString& path, const QString& source = QString());
    void start();
    bool isBusy() const { return pending > 0; }

    // The pictures decoded since the last call, as items keep them; an entry's items
    // may be gone. Files of the same bytes give one shared picture.
    QList<LoadedPicture> takeReadPictures();

signals:
    // Decoded pictures wait to be taken; on the GUI thread.
    void picturesRead();

protected:
    bool event(QEvent* event) override;

private:
    void deliver(QList<LoadedPicture>&& pictures);
    QPixmap keptPicture(const QImage& image, int keptWithin);

    std::unique_ptr<QThreadPool> pool;
    QList<LoadedPicture> queued;
    // Where each file stands in `queued`.
    QHash<QString, int> queuedPaths;
    QList<LoadedPicture> ready;
    // Decoded once for files of the same bytes, on the workers.
    std::shared_ptr<SharedDecodedPictures> decoded;
    // Normalised once for each image shared so, on the GUI thread: the latest ones,
    // by the image's cache key.
    QCache<qint64, QPixmap> keptPictures{64};
    int pending = 0;
    // Set by stop(), so workers still queued do nothing, and none delivers to a loader
    // that may be gone: a worker posts holding `posting`.
    struct Cancel
    {
        std::atomic_bool set{false};
        std::mutex posting;
    };
    std::shared_ptr<Cancel> cancelled;
};
