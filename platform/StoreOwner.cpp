#include "StoreOwner.h"

#include "LockHolderRecord.h"
#include "StoreLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

QString cleanAbsolute(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The id of the file system that `fd` lies on, as it names itself: the same after it was
// mounted again through another device (an ext4 drive's is made of its UUID); 0 where it
// tells none.
quint64 fileSystemOf(int fd)
{
    struct statfs info = {};
    if (::fstatfs(fd, &info) != 0)
        return 0;
    quint32 halves[2];
    static_assert(sizeof halves == sizeof info.f_fsid, "fsid is two ints");
    std::memcpy(halves, &info.f_fsid, sizeof halves);
    return quint64(halves[0]) << 32 | halves[1];
}

// Whether the mount `id` is in this process's mount table: one unmounted lazily stays
// alive while a descriptor holds it, but is no longer there.
bool isMounted(qint64 id)
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return true;
    const QByteArray wanted = QByteArray::number(id) + ' ';
    for (;;) {
        const QByteArray line = table.readLine();
        if (line.isEmpty())
            return false;
        if (line.startsWith(wanted))
            return true;
    }
}

// The mount `fd` lies on, where the mount table shows it; -1 where it cannot be told. In a
// chroot or a container the table lists only the mounts below its root: a store on a mount
// above it is never listed, and its absence from the table tells nothing.
qint64 mountOf(int fd)
{
#ifdef STATX_MNT_ID
    struct statx info = {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &info) == 0 && (info.stx_mask & STATX_MNT_ID)
        && isMounted(qint64(info.stx_mnt_id)))
        return qint64(info.stx_mnt_id);
#else
    Q_UNUSED(fd)
#endif
    return -1;
}

// Errors of a store that is not there (as opposed to one that does not answer).
bool isAbsence(int error)
{
    return error == ENOENT || error == ENOTDIR;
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
        std::unique_lock<std::mutex> locker(mutex);
        if (folderFd >= 0)
            ::close(folderFd);
        folderFd = fd;
        struct stat info = {};
        openedInode = ::fstat(fd, &info) == 0 ? info.st_ino : 0;
        openedFileSystem = fileSystemOf(fd);
        openedMount = mountOf(fd);
        std::lock_guard<std::mutex> shown(stateMutex);
        path = cleaned;
        lostReason = 0;
        takenBy.clear();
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
    std::unique_lock<std::mutex> locker(mutex);
    if (folderFd >= 0)
        ::close(folderFd);
    folderFd = -1;
    std::lock_guard<std::mutex> shown(stateMutex);
    path.clear();
}

bool StoreOwner::isOpen() const
{
    std::lock_guard<std::mutex> shown(stateMutex);
    return !path.isEmpty();
}

QString StoreOwner::folder() const
{
    std::lock_guard<std::mutex> shown(stateMutex);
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
    std::lock_guard<std::mutex> shown(stateMutex);
    return !relativePath(other).isEmpty();
}

bool StoreOwner::isOpenedMountThere() const
{
    return openedMount < 0 || isMounted(openedMount);
}

bool StoreOwner::isSameFolder(const struct stat& named) const
{
    if (named.st_ino != openedInode)
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool sameFileSystem = fileSystemOf(fd) == openedFileSystem;
    ::close(fd);
    return sameFileSystem;
}

LockHolderRecord StoreOwner::lockRecordAtPath() const
{
    const QByteArray name = QFile::encodeName(StoreLock::lockFilePath(path));
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return LockHolderRecord();
    struct stat info = {};
    const bool isFile = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const LockHolderRecord found = isFile ? LockHolderRecord::readFrom(fd) : LockHolderRecord();
    ::close(fd);
    return found;
}

StoreOwner::Loss StoreOwner::lossByLockRecord() const
{
    const LockHolderRecord record = lockRecordAtPath();
    return record.isValid() && !record.namesSameHolder(LockHolderRecord::ofThisProcess()) ? Taken : Unreachable;
}

bool StoreOwner::reopen()
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(folderFd);
    folderFd = fd;
    struct stat info = {};
    openedInode = ::fstat(fd, &info) == 0 ? info.st_ino : 0;
    openedFileSystem = fileSystemOf(fd);
    openedMount = mountOf(fd);
    return true;
}

StoreOwner::Loss StoreOwner::currentLoss(int* reason)
{
    *reason = 0;
    if (lost == Taken)
        return Taken;
    struct stat named = {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0) {
        *reason = errno;
        // Gone from its path while its file system is still mounted: renamed, moved or
        // removed; else its drive went. Any other error: it does not answer.
        if (isAbsence(*reason) && !isOpenedMountThere())
            return NotMounted;
        return Unreachable;
    }
    if (!S_ISDIR(named.st_mode)) {
        *reason = ENOTDIR;
        return Replaced;
    }
    struct stat held = {};
    const bool same =
        ::fstat(folderFd, &held) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    StoreLock& lock = StoreLock::ofProcess();
    const bool lockedHere = lock.folder() == path;
    if (!same) {
        const Loss notBack = isOpenedMountThere() ? Replaced : NotMounted;
        if (!isSameFolder(named))
            return notBack;
        // Back holding another session's record, it is that session's. Any other lock
        // file (ours; none or an empty one, where the drive went before its writes
        // reached it) is taken again.
        if (lockedHere && lossByLockRecord() == Taken)
            return Taken;
        // Back through another mount or device: opened and locked anew, so that nothing
        // is written through the old one.
        if (!reopen()) {
            *reason = errno;
            return Unreachable;
        }
        if (!lockedHere)
            return NoLoss;
        return retakeLock(reason);
    }
    int error = 0;
    switch (lock.standing(&error)) {
    case StoreLock::Ours:
        return NoLoss;
    case StoreLock::Taken:
        return Taken;
    case StoreLock::Unsure:
        break;
    }
    // No evidence of another holder. A read that failed (no descriptor free, the file
    // system's error) is tried again at the next check; a lock file removed or replaced
    // by something else is taken again.
    *reason = error != 0 ? error : EBUSY;
    if ((error != 0 && error != ENOENT) || !lockedHere)
        return Unreachable;
    return retakeLock(reason);
}

StoreOwner::Loss StoreOwner::retakeLock(int* reason)
{
    StoreLock& lock = StoreLock::ofProcess();
    if (lock.retake() == StoreLock::Locked)
        return NoLoss;
    // Something that is no lock file of ours stands in its place, or another process
    // here holds the folder: busy, unless the lock file names another holder.
    *reason = lock.errorNumber() != 0 ? lock.errorNumber() : EBUSY;
    return lossByLockRecord();
}

bool StoreOwner::isStillOurs()
{
    bool changed = false;
    Loss now = NoLoss;
    {
        std::unique_lock<std::mutex> locker(mutex);
        if (folderFd < 0)
            return lost == NoLoss;
        int reason = 0;
        now = currentLoss(&reason);
        const bool newlyTaken = now == Taken && lost != Taken;
        const QString holder = newlyTaken ? StoreLock::holderHostIn(path) : QString();
        std::lock_guard<std::mutex> shown(stateMutex);
        changed = now != lost;
        lost = now;
        lostReason = now == NoLoss ? 0 : reason;
        if (newlyTaken)
            takenBy = holder;
    }
    if (changed)
        emit lossChanged();
    return now == NoLoss;
}

StoreOwner::Loss StoreOwner::loss() const
{
    std::lock_guard<std::mutex> shown(stateMutex);
    return lost;
}

int StoreOwner::lossReason() const
{
    std::lock_guard<std::mutex> shown(stateMutex);
    return lostReason;
}

QString StoreOwner::lockHolderHost() const
{
    std::lock_guard<std::mutex> shown(stateMutex);
    return lost == Taken ? takenBy : QString();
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
    std::unique_lock<std::mutex> locker(mutex);
    const QString relative = relativePath(folderPath);
    if (folderFd < 0) {
        // No store opened: nothing to go through.
        locker.unlock();
        return QDir().mkpath(folderPath);
    }
    if (relative.isEmpty())
        return false;
    // Folders made take the store's group and permission bits: a store a group shares
    // stays writable for the others whatever this user's umask.
    struct stat store = {};
    const bool storeKnown = ::fstat(folderFd, &store) == 0;
    int dir = openBelow(QStringLiteral("."));
    const QStringList levels = relative == QLatin1String(".") ? QStringList() : relative.split(QLatin1Char('/'));
    for (const QString& level : levels) {
        if (dir < 0)
            break;
        const QByteArray name = QFile::encodeName(level);
        const bool made = ::mkdirat(dir, name.constData(), 0777) == 0;
        if (!made && errno != EEXIST) {
            ::close(dir);
            return false;
        }
        const int next = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (made && next >= 0 && storeKnown) {
            // As far as this process may: another group than its own needs membership.
            static_cast<void>(::fchown(next, uid_t(-1), store.st_gid));
            static_cast<void>(::fchmod(next, store.st_mode & 07777));
        }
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
    std::unique_lock<std::mutex> locker(mutex);
    const int dir = openBelow(relativePath(QFileInfo(file).absolutePath()));
    if (dir < 0)
        return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}
