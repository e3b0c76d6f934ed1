#include "StoreOwner.h"

#include "StoreLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString cleanAbsolute(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The id of the mount that `name` (relative to `dir`, "" for `dir` itself) lies on; -1
// where the system does not tell.
int mountOf(int dir, const char* name)
{
#ifdef STATX_MNT_ID
    struct statx info = {};
    if (::statx(dir, name, *name ? 0 : AT_EMPTY_PATH, STATX_MNT_ID, &info) == 0 && (info.stx_mask & STATX_MNT_ID))
        return int(info.stx_mnt_id);
#else
    Q_UNUSED(dir)
    Q_UNUSED(name)
#endif
    return -1;
}

} // namespace

StoreOwner& StoreOwner::ofProcess()
{
    static StoreOwner* owner = new StoreOwner;
    return *owner;
}

StoreOwner::~StoreOwner()
{
    close();
}

bool StoreOwner::open(const QString& folder)
{
    const QString cleaned = cleanAbsolute(folder);
    const int fd = ::open(QFile::encodeName(cleaned).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool changed = false;
    {
        QMutexLocker locker(&mutex);
        if (folderFd >= 0)
            ::close(folderFd);
        folderFd = fd;
        path = cleaned;
        if (lost != NoLoss) {
            lost = NoLoss;
            changed = true;
        }
    }
    if (changed)
        emit lossChanged();
    return true;
}

void StoreOwner::close()
{
    QMutexLocker locker(&mutex);
    if (folderFd >= 0)
        ::close(folderFd);
    folderFd = -1;
    path.clear();
}

bool StoreOwner::isOpen() const
{
    QMutexLocker locker(&mutex);
    return folderFd >= 0;
}

QString StoreOwner::folder() const
{
    QMutexLocker locker(&mutex);
    return path;
}

QString StoreOwner::relativePath(const QString& other) const
{
    if (path.isEmpty())
        return QString();
    const QString cleaned = cleanAbsolute(other);
    if (cleaned == path)
        return QStringLiteral(".");
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    return cleaned.startsWith(prefix) ? cleaned.mid(prefix.size()) : QString();
}

bool StoreOwner::contains(const QString& other) const
{
    QMutexLocker locker(&mutex);
    return !relativePath(other).isEmpty();
}

StoreOwner::Loss StoreOwner::currentLoss() const
{
    if (lost == Taken || !StoreLock::ofProcess().isStillHeld())
        return Taken;
    struct stat held = {};
    if (::fstat(folderFd, &held) != 0 || held.st_nlink == 0)
        return Moved;
    struct stat named = {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0) {
        // A file system whose server or process went answers so.
        return errno == EIO || errno == ENOTCONN || errno == ESTALE ? Unmounted : Moved;
    }
    if (named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        return NoLoss;
    if (named.st_dev != held.st_dev)
        return Unmounted;
    // A folder bound onto the path from the same file system has its device: the mount
    // tells that what stands there now is the bare mount point.
    const int heldMount = mountOf(folderFd, "");
    const int namedMount = mountOf(AT_FDCWD, QFile::encodeName(path).constData());
    return heldMount >= 0 && namedMount >= 0 && heldMount != namedMount ? Unmounted : Moved;
}

bool StoreOwner::isStillOurs()
{
    bool changed = false;
    Loss now = NoLoss;
    {
        QMutexLocker locker(&mutex);
        if (folderFd < 0)
            return lost == NoLoss;
        now = currentLoss();
        changed = now != lost;
        lost = now;
    }
    if (changed)
        emit lossChanged();
    return now == NoLoss;
}

StoreOwner::Loss StoreOwner::loss() const
{
    QMutexLocker locker(&mutex);
    return lost;
}

QString StoreOwner::lockHolderHost() const
{
    return StoreLock::holderHostIn(folder());
}

int StoreOwner::openBelow(const QString& relative) const
{
    if (folderFd < 0 || relative.isEmpty())
        return -1;
    if (relative == QLatin1String("."))
        return ::dup(folderFd);
    return ::openat(folderFd, QFile::encodeName(relative).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool StoreOwner::makeFolder(const QString& folderPath)
{
    if (!isStillOurs())
        return false;
    QMutexLocker locker(&mutex);
    const QString relative = relativePath(folderPath);
    if (folderFd < 0) {
        // No store opened: nothing to go through.
        locker.unlock();
        return QDir().mkpath(folderPath);
    }
    if (relative.isEmpty())
        return false;
    int dir = openBelow(QStringLiteral("."));
    const QStringList levels = relative == QLatin1String(".") ? QStringList() : relative.split(QLatin1Char('/'));
    for (const QString& level : levels) {
        if (dir < 0)
            break;
        const QByteArray name = QFile::encodeName(level);
        if (::mkdirat(dir, name.constData(), 0777) != 0 && errno != EEXIST) {
            ::close(dir);
            return false;
        }
        const int next = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(dir);
        dir = next;
    }
    if (dir < 0)
        return false;
    ::close(dir);
    return true;
}

bool StoreOwner::syncFolderOf(const QString& file)
{
    QMutexLocker locker(&mutex);
    const int dir = openBelow(relativePath(QFileInfo(file).absolutePath()));
    if (dir < 0)
        return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}
