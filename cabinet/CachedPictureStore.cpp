#include "CachedPictureStore.h"

#include "AtomicImageSave.h"
#include "ImageWithoutMetadata.h"
#include "ItemKinds.h"
#include "StoreOwner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutexLocker>
#include <QRunnable>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

bool CachedPictureStore::FileIdentity::operator==(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size && modified == other.modified;
}

CachedPictureStore::CachedPictureStore(QObject* parent)
    : QObject(parent)
{
    // One worker: the writes to a name land in the order they were asked for.
    worker.setMaxThreadCount(1);
}

CachedPictureStore::~CachedPictureStore()
{
    waitForDone();
}

void CachedPictureStore::store(const QString& path, const QImage& image, bool keepExisting)
{
    if (image.isNull() || path.isEmpty())
        return;
    Job job{path, image, QString(), 0, 0, false, keepExisting, {}};
    queue(std::move(job));
}

void CachedPictureStore::normalizeAndStore(const QString& path, const QImage& image, const QString& tag,
                                           int minimum, int maximum, bool report)
{
    if (image.isNull())
        return;
    queue(Job{path, image, tag, minimum, maximum, report, false, {}});
}

void CachedPictureStore::afterWrites(std::function<void()> then)
{
    Job job;
    job.then = std::move(then);
    queue(std::move(job));
}

void CachedPictureStore::queue(Job&& job)
{
    QMutexLocker lock(&mutex);
    jobs.append(std::move(job));
    if (draining)
        return;
    draining = true;
    worker.start(QRunnable::create([this] { drain(); }));
}

void CachedPictureStore::discard(const QString& path)
{
    QMutexLocker lock(&mutex);
    for (Job& job : jobs) {
        if (job.path == path)
            job.path.clear();
    }
}

void CachedPictureStore::waitForDone()
{
    worker.waitForDone();
}

bool CachedPictureStore::isWriting() const
{
    // Drained only once the last job taken has run.
    QMutexLocker lock(&mutex);
    return draining;
}

void CachedPictureStore::drain()
{
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&mutex);
            if (jobs.isEmpty()) {
                draining = false;
                return;
            }
            job = jobs.takeFirst();
        }
        run(job);
    }
}

void CachedPictureStore::run(Job& job)
{
    if (job.then) {
        job.then();
        return;
    }
    QImage image = job.image;
    if (!job.tag.isEmpty()) {
        if (const QImage* known = normalizedIcons.object(job.tag)) {
            image = *known;
        } else {
            image = ItemKinds::normalizedImage(image, job.minimum, job.maximum);
            normalizedIcons.insert(job.tag, new QImage(image), qMax(1, int(image.sizeInBytes() / 1024)));
        }
        // Queued to the GUI thread; the destructor waits for the worker first.
        if (job.report)
            emit normalized(job.tag, image);
    }
    struct stat status {};
    if (job.keepExisting && ::lstat(QFile::encodeName(job.path).constData(), &status) == 0)
        return;
    if (!job.path.isEmpty() && !storeImage(job.path, image))
        emit notStored(job.path);
}

bool CachedPictureStore::identify(const QString& path, FileIdentity* identity, bool* absent)
{
    struct stat status {};
    const bool found = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
    if (absent)
        *absent = !found && errno == ENOENT;
    if (!found || !S_ISREG(status.st_mode))
        return false;
    identity->device = quint64(status.st_dev);
    identity->inode = quint64(status.st_ino);
    identity->size = qint64(status.st_size);
    identity->modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

bool CachedPictureStore::storeImage(const QString& path, const QImage& image)
{
    // Into the store this session holds alone (plain checks, safe on this worker); its
    // cache folder may be made in it.
    if (image.isNull() || path.isEmpty() || !StoreOwner::ofProcess().makeFolder(QFileInfo(path).absolutePath()))
        return false;
    const auto found = written.constFind(image.cacheKey());
    FileIdentity source;
    if (found != written.constEnd() && identify(found->path, &source) && source == found->identity) {
        FileIdentity target;
        bool absent = false;
        if (identify(path, &target, &absent) && target == source)
            return true;
        if (absent && ::link(QFile::encodeName(found->path).constData(), QFile::encodeName(path).constData()) == 0)
            return true;
    }
    const QByteArray bytes = pngBytes(image);
    // Written beside its name and renamed over it, so a reader never sees half a
    // picture. Not waited for on the disk: a cache lost with the power is made again.
    QString error;
    if (bytes.isEmpty() || !saveBytesAtomically(path, bytes, &error, CrashSafety::Remade))
        return false;
    FileIdentity identity;
    if (identify(path, &identity)) {
        if (written.size() >= maxWritten)
            written.clear();
        written.insert(image.cacheKey(), WrittenFile{path, identity});
    }
    return true;
}

QByteArray CachedPictureStore::pngBytes(const QImage& image)
{
    if (const QByteArray* known = encoded.object(image.cacheKey()))
        return *known;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // An icon drawn from a theme's PNG keeps that file's text: the reader of the cache
    // would refuse the picture, and its item would look the icon up at every load.
    QImageWriter writer(&buffer, "png");
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(imageWithoutMetadata(image)))
        return QByteArray();
    encoded.insert(image.cacheKey(), new QByteArray(bytes), qMax(1, int(bytes.size() / 1024)));
    return bytes;
}
