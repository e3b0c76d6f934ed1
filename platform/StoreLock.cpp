#include "StoreLock.h"

#include "LockHolderRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden, so that a copy of the store made while it is in use does not take it along.
const char lockName[] = ".vorenda.lock";

// How often a lock file that changed under us is looked at again.
const int attempts = 5;

// A descriptor closed when it goes out of scope, unless it is released.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd(fd)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }
    int release()
    {
        const int kept = fd;
        fd = -1;
        return kept;
    }

private:
    int fd;
};

bool isSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the lock file's name in `folder` still names the file `fd`.
bool isNamedBy(int fd, int folder)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(folder, lockName, &named, AT_SYMLINK_NOFOLLOW) == 0
        && isSameFile(opened, named);
}

// Writes all of `text` into the new file `fd`.
bool writeAll(int fd, const QByteArray& text)
{
    qint64 done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::pwrite(fd, text.constData() + done, size_t(text.size() - done), done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// Whether link(2) failed as the file system makes no second names at all.
bool makesNoLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

bool lacksRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// A new lock file in `dir` holding this process's record, opened with `access`; -1 with
// errno set where none can be made (EEXIST: one stands there). The record is written under
// a name of its own and then linked to the lock file's name, so that no start ever finds
// the lock file without it, or with half of it. Where the file system makes no links, the
// file is made under its name and written at once; on a full disk it is made empty, a lock
// all the same where the file system locks (as a disk copied to, filled to the last page,
// still is held).
int makeWithRecord(int dir, int access)
{
    const QByteArray record = LockHolderRecord::ofThisProcess().text();
    const QByteArray staged =
        QByteArray(lockName) + '-' + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    Descriptor file(::openat(dir, staged.constData(), access | O_CREAT | O_EXCL, 0644));
    if (!file.isOpen() && !lacksRoom(errno))
        return -1;
    if (file.isOpen()) {
        const bool written = writeAll(file.get(), record);
        const int linked = written ? ::linkat(dir, staged.constData(), dir, lockName, 0) : -1;
        const int why = errno;
        ::unlinkat(dir, staged.constData(), 0);
        if (linked == 0)
            return file.release();
        if (written ? !makesNoLinks(why) : !lacksRoom(why)) {
            errno = why;
            return -1;
        }
    }
    Descriptor direct(::openat(dir, lockName, access | O_CREAT | O_EXCL, 0644));
    if (!direct.isOpen())
        return -1;
    if (!writeAll(direct.get(), record)) {
        const int failed = errno;
        if (lacksRoom(failed) && ::ftruncate(direct.get(), 0) == 0)
            return direct.release();
        if (isNamedBy(direct.get(), dir))
            ::unlinkat(dir, lockName, 0);
        errno = failed;
        return -1;
    }
    return direct.release();
}

// The host named by the lock file `fd`.
QString hostNamedIn(int fd)
{
    char text[4096];
    const ssize_t got = ::pread(fd, text, sizeof text, 0);
    if (got <= 0)
        return QString();
    return QString::fromUtf8(text, int(got)).split(QLatin1Char('\n')).value(2).trimmed();
}

// The lock file in `folder` opened for reading, when it is a file: never through a link,
// and never a pipe or a device, whose opening or reading could wait or do something.
int openToRead(int folder)
{
    Descriptor file(::openat(folder, lockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info = {};
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return file.release();
}

// Whether another process locks the lock file in `folder` that this one cannot use (a
// file of another user, say): while one is held, not even a shared lock, which a file
// open for reading can take, is granted. Sets `host` to the host it names.
bool lockedByAnother(int folder, QString* host)
{
    const Descriptor file(openToRead(folder));
    if (!file.isOpen() || ::flock(file.get(), LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return false;
    *host = hostNamedIn(file.get());
    return true;
}

// The file `fd` is open on, opened again for reading only: through the process's own
// table of descriptors, so that it is that very file and never what its name names
// now. -1 where that table cannot be read.
int reopenForReading(int fd)
{
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(fd);
    return ::open(own.constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
}

} // namespace

StoreLock::~StoreLock()
{
    unlock();
}

StoreLock& StoreLock::ofProcess()
{
    static StoreLock lock;
    return lock;
}

QString StoreLock::lockFilePath(const QString& folder)
{
    return QDir(folder).absoluteFilePath(QLatin1String(lockName));
}

StoreLock::Result StoreLock::lock(const QString& folder)
{
    holder.clear();
    blocker = NoObstacle;
    blockerErrno = 0;
    const QString path = lockFilePath(folder);
    if (isLocked() && lockedPath == path)
        return Locked;
    // A lock on this folder alone, kept from an earlier try, is taken anew.
    if (!isLocked() && lockedPath == path)
        unlock();

    Descriptor directory(::open(QFile::encodeName(QDir(folder).absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.isOpen()) {
        blocker = FolderUnusable;
        blockerErrno = errno;
        return Unavailable;
    }
    const int dir = directory.get();
    const bool dirLocked = ::flock(dir, LOCK_EX | LOCK_NB) == 0;
    if (!dirLocked && errno == EWOULDBLOCK) {
        // Folders are locked on this computer alone: the holder runs here, whatever a
        // lock file there says.
        holder = QSysInfo::machineHostName();
        return HeldElsewhere;
    }
    // Other errors: a file system that locks no folders; the lock file still may be had.

    const auto refuse = [&](Obstacle why, int errorNumber) {
        blocker = why;
        blockerErrno = errorNumber;
        if (dirLocked && !isLocked()) {
            unlock();
            folderFd = directory.release();
            folderLocked = true;
            lockedPath = path;
        }
        return Unavailable;
    };
    // Each file is opened for writing, so that a network file system's lock service
    // locks it too, and never through a link.
    const int access = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // What stands there is looked at before it is opened: a pipe or a device is
        // never opened, another user's file never locked for writing.
        struct stat standing = {};
        if (::fstatat(dir, lockName, &standing, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISREG(standing.st_mode))
                return refuse(NotAFile, 0);
            if (standing.st_uid != ::geteuid())
                return lockedByAnother(dir, &holder) ? HeldElsewhere : refuse(NotOwnFile, 0);
            // A lock file of ours: held by a program of ours elsewhere, or left by one
            // that ended. Nothing is ever written into it (it may be another file's name
            // too): once it is locked here and its record names no holder, its name is
            // removed, as a holder removes it at its end, and a new one is made in its
            // place.
            const Descriptor left(::openat(dir, lockName, access));
            if (!left.isOpen()) {
                const int why = errno;
                if (why == ELOOP || why == EISDIR || why == ENXIO || why == ENOENT)
                    continue; // something else was put there since: looked at again
                return lockedByAnother(dir, &holder) ? HeldElsewhere : refuse(CannotCreate, why);
            }
            struct stat opened = {};
            if (::fstat(left.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid())
                continue;
            if (::flock(left.get(), LOCK_EX | LOCK_NB) != 0) {
                const int why = errno;
                if (why != EWOULDBLOCK)
                    return refuse(LockRefused, why);
                holder = hostNamedIn(left.get());
                return HeldElsewhere;
            }
            // Granted: but a file system may grant it falsely (FUSE without lock
            // forwarding, NFS without a lock manager), so the holder's record decides too.
            qint64 touched = 0;
            const LockHolderRecord record = LockHolderRecord::readFrom(left.get(), &touched);
            if (record.holdsNow(touched, QDateTime::currentSecsSinceEpoch())) {
                holder = record.host;
                return HeldElsewhere;
            }
            // Where it cannot be removed (a folder that is read-only for us), it cannot be
            // made anew either.
            if (isNamedBy(left.get(), dir) && ::unlinkat(dir, lockName, 0) != 0)
                return refuse(CannotCreate, errno);
            continue;
        }
        if (errno != ENOENT)
            return refuse(CannotCreate, errno);

        // Made here, and so no other file's name: the holder's record goes into it.
        Descriptor file(makeWithRecord(dir, access));
        if (!file.isOpen()) {
            const int why = errno;
            if (why == EEXIST)
                continue; // another start made one first
            return refuse(CannotCreate, why);
        }
        // Held through a descriptor open for reading only where the file system allows:
        // a file held open for writing would keep the store's file system from being
        // remounted read-only. Network file systems lock only files open for writing:
        // there the file is held as it was made.
        Descriptor reader(reopenForReading(file.get()));
        int holding = -1;
        if (reader.isOpen() && ::flock(reader.get(), LOCK_EX | LOCK_NB) == 0)
            holding = reader.get();
        else if ((!reader.isOpen() || errno != EWOULDBLOCK) && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            holding = file.get();
        if (holding < 0) {
            const int why = errno;
            if (why != EWOULDBLOCK)
                return refuse(LockRefused, why);
            continue; // another start took it for a left one first
        }
        // Another start may have removed it as left behind, between our making and our
        // lock, and made a new one.
        if (!isNamedBy(file.get(), dir))
            continue;
        unlock();
        folderFd = directory.release();
        folderLocked = dirLocked;
        fileFd = holding == reader.get() ? reader.release() : file.release();
        lockedPath = path;
        return Locked;
    }
    // The lock file changed at every look.
    return refuse(CannotCreate, EBUSY);
}

bool StoreLock::refresh()
{
    // Touched through the descriptor it is held by: never another file by its name.
    return fileFd >= 0 && isNamedBy(fileFd, folderFd) && ::futimens(fileFd, nullptr) == 0;
}

bool StoreLock::isStillHeld() const
{
    return !isLocked() || isNamedBy(fileFd, folderFd);
}

void StoreLock::unlock()
{
    if (fileFd >= 0) {
        // Removed while still locked, so that no other start takes the lock on a file
        // that is gone; only while its name is still this file's.
        if (isNamedBy(fileFd, folderFd))
            ::unlinkat(folderFd, lockName, 0);
        ::close(fileFd);
        fileFd = -1;
    }
    if (folderFd >= 0)
        ::close(folderFd);
    folderFd = -1;
    folderLocked = false;
    lockedPath.clear();
}
