#include "StoreLock.h"

#include "LockHolderRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// A descriptor closed when it goes out of scope, unless it is released.
class StoreLock::Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd(fd)
    {
    }
    ~Descriptor() { reset(-1); }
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
    void reset(int other)
    {
        if (fd >= 0)
            ::close(fd);
        fd = other;
    }

private:
    int fd;
};

namespace {

using Descriptor = StoreLock::Descriptor;


// Hidden, so that a copy of the store made while it is in use does not take it along.
const char lockName[] = ".vorenda.lock";

// How often a lock file that changed under us is looked at again.
const int attempts = 5;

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

// A new lock file in `dir` holding `record`, opened with `access`; -1 with errno set
// where none can be made (EEXIST: one stands there). The record is written under a name
// of its own and then linked to the lock file's name, so that no start ever finds the
// lock file without it, or with half of it. Where the file system makes no links, the
// file is made under its name and written at once; on a full disk it is made empty, a lock
// all the same where the file system locks (as a disk copied to, filled to the last page,
// still is held). It may be written by whoever may write the folder: another user who
// shares the store takes it over in place where a sticky folder keeps it from being
// removed.
int makeWithRecord(int dir, int access, const QByteArray& record)
{
    struct stat folder = {};
    const mode_t mode = 0644 | (::fstat(dir, &folder) == 0 ? folder.st_mode & (S_IWGRP | S_IWOTH) : 0);
    const QByteArray staged =
        QByteArray(lockName) + '-' + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    Descriptor file(::openat(dir, staged.constData(), access | O_CREAT | O_EXCL, 0644));
    if (!file.isOpen() && !lacksRoom(errno))
        return -1;
    if (file.isOpen()) {
        static_cast<void>(::fchmod(file.get(), mode));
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
    static_cast<void>(::fchmod(direct.get(), mode));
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

// The lock file `name` in `folder` opened for reading, when it is a file: never through a
// link, and never a pipe or a device, whose opening or reading could wait or do something.
int openToRead(int folder, const char* name = lockName)
{
    Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info = {};
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return file.release();
}

// What the file `fd` holds, at most a record's worth; false with errno set where it cannot
// be read.
bool readText(int fd, QByteArray* text)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        *text = QByteArray(buffer, int(got));
        return true;
    }
}

// The file `fd` is open on, opened again with `access`: through the process's own table
// of descriptors, so that it is that very file and never what its name names now. -1
// where that table cannot be read.
int reopen(int fd, int access)
{
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(fd);
    return ::open(own.constData(), access | O_NOCTTY | O_CLOEXEC);
}

// Whether a file looked at twice shows the same: the same file, size and last change.
bool looksSame(const struct stat& one, const struct stat& other)
{
    return isSameFile(one, other) && one.st_size == other.st_size && one.st_mtim.tv_sec == other.st_mtim.tv_sec
        && one.st_mtim.tv_nsec == other.st_mtim.tv_nsec;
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

QString StoreLock::holderHostIn(const QString& folder)
{
    const Descriptor file(openToRead(AT_FDCWD, QFile::encodeName(lockFilePath(folder)).constData()));
    return file.isOpen() ? LockHolderRecord::hostIn(LockHolderRecord::textOf(file.get())) : QString();
}

StoreLock::Result StoreLock::lock(const QString& folder)
{
    const std::lock_guard<std::recursive_mutex> locker(mutex);
    const Publish publishing{*this};
    retakeFolder.clear();
    holder.clear();
    blocker = NoObstacle;
    blockerErrno = 0;
    stopWatching();
    const QString path = lockFilePath(folder);
    if (fileFd >= 0 && lockedPath == path)
        return Locked;
    // A lock on this folder alone, kept from an earlier try, is taken anew.
    if (fileFd < 0 && lockedPath == path)
        unlock();

    Descriptor directory(::open(QFile::encodeName(QDir(folder).absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.isOpen()) {
        blocker = FolderUnusable;
        blockerErrno = errno;
        return Unavailable;
    }
    const bool dirLocked = ::flock(directory.get(), LOCK_EX | LOCK_NB) == 0;
    if (!dirLocked && errno == EWOULDBLOCK) {
        // Folders are locked on this computer alone: the holder runs here, whatever a
        // lock file there says.
        holder = QSysInfo::machineHostName();
        return HeldElsewhere;
    }
    // Other errors: a file system that locks no folders; the lock file still may be had.
    return acquire(directory, dirLocked, folder);
}

StoreLock::Result StoreLock::acquire(Descriptor& directory, bool dirLocked, const QString& folder)
{
    const int dir = directory.get();
    // Each file is opened for writing, so that a network file system's lock service
    // locks it too, and never through a link.
    const int access = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // What stands there is looked at before it is opened: a pipe or a device is
        // never opened.
        struct stat standing = {};
        if (::fstatat(dir, lockName, &standing, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISREG(standing.st_mode))
                return refuse(directory, dirLocked, folder, NotAFile, 0);
            // Held by a program elsewhere, or left by one that ended, whoever owns it.
            // Opened for writing where it may be, so that it can be taken over in place;
            // else for reading, which still locks it on this computer and tells who holds it.
            bool canWrite = true;
            Descriptor left(::openat(dir, lockName, access));
            if (!left.isOpen() && (errno == EACCES || errno == EPERM || errno == EROFS)) {
                canWrite = false;
                left.reset(::openat(dir, lockName, access & ~O_RDWR));
            }
            if (!left.isOpen()) {
                const int why = errno;
                if (why == ELOOP || why == EISDIR || why == ENXIO || why == ENOENT)
                    continue; // something else was put there since: looked at again
                // Not even readable: not a lock file this program makes.
                if (why == EACCES && standing.st_uid != ::geteuid())
                    return refuse(directory, dirLocked, folder, NotOwnFile, why);
                return refuse(directory, dirLocked, folder, CannotCreate, why);
            }
            struct stat opened = {};
            if (::fstat(left.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !isSameFile(opened, standing))
                continue;
            if (::flock(left.get(), LOCK_EX | LOCK_NB) != 0) {
                const int why = errno;
                if (why != EWOULDBLOCK)
                    return refuse(directory, dirLocked, folder, LockRefused, why);
                holder = LockHolderRecord::hostIn(LockHolderRecord::textOf(left.get()));
                return HeldElsewhere;
            }
            // Granted: but a file system may grant it falsely (FUSE without lock
            // forwarding, NFS without a lock manager), so the holder's record decides too.
            const QByteArray text = LockHolderRecord::textOf(left.get());
            const LockHolderRecord record = LockHolderRecord::parse(text);
            if (record.namesLiveProcessHere()) {
                holder = record.host;
                return HeldElsewhere;
            }
            if (record.isOfAnotherComputer()) {
                // Whether it runs there is seen by its record changing, whatever date
                // the file carries.
                stopWatching();
                watch.folder = folder;
                watch.folderFd = directory.release();
                watch.folderLocked = dirLocked;
                watch.fileFd = left.release();
                watch.fileWritable = canWrite;
                watch.text = text;
                watch.seen = opened;
                watch.since.start();
                holder = record.host;
                return Watching;
            }
            bool removed = false;
            const Result result = takeOver(directory, dirLocked, folder, left, canWrite, &removed);
            if (removed)
                continue;
            return result;
        }
        if (errno != ENOENT)
            return refuse(directory, dirLocked, folder, CannotCreate, errno);

        // Made here, and so no other file's name: the holder's record goes into it.
        const LockHolderRecord record = LockHolderRecord::ofThisProcess();
        Descriptor file(makeWithRecord(dir, access, record.text()));
        if (!file.isOpen()) {
            const int why = errno;
            if (why == EEXIST)
                continue; // another start made one first
            return refuse(directory, dirLocked, folder, CannotCreate, why);
        }
        // Held through a descriptor open for reading only where the file system allows:
        // a file held open for writing would keep the store's file system from being
        // remounted read-only. Network file systems lock only files open for writing:
        // there the file is held as it was made.
        Descriptor reader(reopen(file.get(), O_RDONLY));
        int holding = -1;
        if (reader.isOpen() && ::flock(reader.get(), LOCK_EX | LOCK_NB) == 0)
            holding = reader.get();
        else if ((!reader.isOpen() || errno != EWOULDBLOCK) && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            holding = file.get();
        if (holding < 0) {
            const int why = errno;
            if (why != EWOULDBLOCK)
                return refuse(directory, dirLocked, folder, LockRefused, why);
            continue; // another start took it for a left one first
        }
        // Another start may have removed it as left behind, between our making and our
        // lock, and made a new one.
        if (!isNamedBy(file.get(), dir))
            continue;
        const bool canWrite = holding == file.get();
        return hold(directory, dirLocked, folder, canWrite ? file.release() : reader.release(), canWrite, record);
    }
    // The lock file changed at every look.
    return refuse(directory, dirLocked, folder, CannotCreate, EBUSY);
}

StoreLock::Result StoreLock::takeOver(Descriptor& directory, bool dirLocked, const QString& folder,
                                      Descriptor& left, bool canWrite, bool* removed)
{
    const int dir = directory.get();
    *removed = false;
    // Gone or replaced since it was opened: looked at again.
    if (!isNamedBy(left.get(), dir) || ::unlinkat(dir, lockName, 0) == 0) {
        *removed = true;
        return Unavailable;
    }
    // Removed as a holder removes it at its end, and made anew where that can be done;
    // where not (a sticky folder, another user's file, a file system that shows every
    // file as another's), rewritten in place, under our lock, at its name: a lock file of
    // another name would not be seen by other starts. Never a file with another name
    // besides (it may be another file), and never one this process cannot write.
    const int why = errno;
    if (why != EACCES && why != EPERM)
        return refuse(directory, dirLocked, folder, CannotCreate, why);
    struct stat opened = {};
    if (!canWrite || ::fstat(left.get(), &opened) != 0 || opened.st_nlink != 1)
        return refuse(directory, dirLocked, folder, Unreplaceable, why);
    const LockHolderRecord record = LockHolderRecord::ofThisProcess();
    const QByteArray text = record.text();
    if (!writeAll(left.get(), text) || ::ftruncate(left.get(), text.size()) != 0)
        return refuse(directory, dirLocked, folder, CannotCreate, errno);
    return hold(directory, dirLocked, folder, left.release(), true, record);
}

StoreLock::Result StoreLock::refuse(Descriptor& directory, bool dirLocked, const QString& folder, Obstacle why,
                                    int errorNumber)
{
    blocker = why;
    blockerErrno = errorNumber;
    if (dirLocked && fileFd < 0) {
        unlock();
        folderFd = directory.release();
        folderLocked = true;
        lockedPath = lockFilePath(folder);
    }
    return Unavailable;
}

StoreLock::Result StoreLock::hold(Descriptor& directory, bool dirLocked, const QString& folder, int fd,
                                  bool canWrite, const LockHolderRecord& record)
{
    unlock();
    folderFd = directory.release();
    folderLocked = dirLocked;
    fileFd = fd;
    // Which file it is never changes while it is held: asked once, not at every check.
    if (::fstat(fileFd, &fileSeen) != 0)
        fileSeen = {};
    fileWritable = canWrite;
    lost = false;
    own = record;
    lockedPath = lockFilePath(folder);
    return Locked;
}

StoreLock::Result StoreLock::lookAgain()
{
    const std::lock_guard<std::recursive_mutex> locker(mutex);
    const Publish publishing{*this};
    holder.clear();
    blocker = NoObstacle;
    blockerErrno = 0;
    if (watch.fileFd < 0)
        return Unavailable;
    // Owned here while looked at; given back while the watch goes on.
    Descriptor directory(watch.folderFd);
    Descriptor left(watch.fileFd);
    watch.folderFd = watch.fileFd = -1;
    const bool dirLocked = watch.folderLocked;
    const bool canWrite = watch.fileWritable;
    const QString folder = watch.folder;
    // Read through a new opening of its name: a network file system shows what another
    // computer wrote only then.
    const Descriptor named(openToRead(directory.get()));
    struct stat now = {};
    if (!named.isOpen() || ::fstat(named.get(), &now) != 0 || !isSameFile(now, watch.seen)) {
        // Removed or replaced meanwhile: looked at anew, with the folder still locked.
        stopWatching();
        return acquire(directory, dirLocked, folder);
    }
    const QByteArray text = LockHolderRecord::textOf(named.get());
    if (text != watch.text || !looksSame(now, watch.seen)) {
        // Changed: its holder runs.
        holder = LockHolderRecord::parse(text).host;
        if (holder.isEmpty())
            holder = LockHolderRecord::parse(watch.text).host;
        stopWatching();
        return HeldElsewhere;
    }
    if (watch.since.elapsed() < watchMilliseconds()) {
        watch.folderFd = directory.release();
        watch.fileFd = left.release();
        holder = LockHolderRecord::parse(text).host;
        return Watching;
    }
    // It stood still for two refresh periods: nobody holds it.
    stopWatching();
    bool removed = false;
    const Result result = takeOver(directory, dirLocked, folder, left, canWrite, &removed);
    return removed ? acquire(directory, dirLocked, folder) : result;
}

void StoreLock::stopWatching()
{
    const std::lock_guard<std::recursive_mutex> locker(mutex);
    const Publish publishing{*this};
    if (watch.fileFd >= 0)
        ::close(watch.fileFd);
    if (watch.folderFd >= 0)
        ::close(watch.folderFd);
    watch = Watch();
}

StoreLock::Standing StoreLock::standing(int* error)
{
    const std::lock_guard<std::recursive_mutex> locker(mutex);
    int why = 0;
    const auto unsure = [&](int number) {
        why = number;
        if (error)
            *error = why;
        return Unsure;
    };
    if (error)
        *error = 0;
    if (!retakeFolder.isEmpty())
        return unsure(ENOENT);
    if (fileFd < 0)
        return Ours;
    // The folder held is still the one at its path: a drive unmounted lazily keeps it
    // alive, and nothing is written there (the drive may be back on another device).
    struct stat heldFolder = {};
    struct stat namedFolder = {};
    if (::fstat(folderFd, &heldFolder) != 0)
        return unsure(errno);
    if (::stat(QFile::encodeName(QFileInfo(lockedPath).absolutePath()).constData(), &namedFolder) != 0)
        return unsure(errno);
    if (!isSameFile(heldFolder, namedFolder))
        return unsure(0);
    // Read at its name, opened anew.
    errno = 0;
    const Descriptor named(openToRead(folderFd));
    if (!named.isOpen()) {
        // Something that is no file (a folder, a pipe) stands there: 0.
        return unsure(errno == ELOOP ? 0 : errno);
    }
    struct stat now = {};
    QByteArray text;
    if (::fstat(named.get(), &now) != 0 || !readText(named.get(), &text))
        return unsure(errno);
    const LockHolderRecord record = LockHolderRecord::parse(text);
    if (record.isValid() && !record.namesSameHolder(own))
        return Taken;
    if (fileSeen.st_ino == 0 || !isSameFile(fileSeen, now))
        return unsure(0);
    // Our file, held by us: whatever else it holds (nothing, after a start on a full
    // disk; a record cut short) is made our record again, as soon as there is room.
    if (!record.isValid())
        static_cast<void>(writeOwnRecord());
    return Ours;
}

bool StoreLock::writeOwnRecord()
{
    const Descriptor writer(fileWritable ? -1 : reopen(fileFd, O_WRONLY));
    const int fd = fileWritable ? fileFd : writer.get();
    const QByteArray text = own.text();
    return fd >= 0 && writeAll(fd, text) && ::ftruncate(fd, text.size()) == 0;
}

bool StoreLock::isStillHeld()
{
    return standing() == Ours;
}

StoreLock::Result StoreLock::retake()
{
    const std::lock_guard<std::recursive_mutex> locker(mutex);
    const Publish publishing{*this};
    const QString folder = heldFolder();
    if (folder.isEmpty())
        return Unavailable;
    // The old descriptors go first: the folder's own lock would refuse a second holder
    // even in this process, and a drive that went keeps its device while one is open.
    // Nothing is removed: the file at the lock's name is not the one held.
    if (fileFd >= 0)
        ::close(fileFd);
    if (folderFd >= 0)
        ::close(folderFd);
    fileFd = folderFd = -1;
    fileSeen = {};
    folderLocked = false;
    lockedPath.clear();
    const Result result = lock(folder);
    if (result != Locked && fileFd < 0)
        retakeFolder = folder;
    return result;
}

QString StoreLock::heldFolder() const
{
    if (!retakeFolder.isEmpty())
        return retakeFolder;
    return fileFd >= 0 ? QDir::cleanPath(QFileInfo(lockedPath).absolutePath()) : QString();
}

void StoreLock::publish()
{
    Shown now;
    now.folder = heldFolder();
    now.locked = fileFd >= 0;
    now.holdsFolder = folderLocked;
    now.holder = holder;
    now.blocker = blocker;
    now.blockerErrno = blockerErrno;
    const std::lock_guard<std::mutex> locker(shownMutex);
    shown = now;
}

QString StoreLock::folder() const
{
    const std::lock_guard<std::mutex> locker(shownMutex);
    return shown.folder;
}

bool StoreLock::isLocked() const
{
    const std::lock_guard<std::mutex> locker(shownMutex);
    return shown.locked;
}

bool StoreLock::holdsFolder() const
{
    const std::lock_guard<std::mutex> locker(shownMutex);
    return shown.holdsFolder;
}

QString StoreLock::holderHost() const
{
    const std::lock_guard<std::mutex> locker(shownMutex);
    return shown.holder;
}

StoreLock::Obstacle StoreLock::obstacle() const
{
    const std::lock_guard<std::mutex> locker(shownMutex);
    return shown.blocker;
}

int StoreLock::errorNumber() const
{
    const std::lock_guard<std::mutex> locker(shownMutex);
    return shown.blockerErrno;
}

bool StoreLock::refresh()
{
    const std::lock_guard<std::recursive_mutex> locker(mutex);
    if (fileFd < 0 || lost)
        return false;
    // Taken by another session (one on another computer that found our record standing
    // still, while this computer slept): never written again, not even touched. A lock
    // file that is not ours at its name for another reason is not written either, but
    // may be ours again once taken again.
    const Standing now = standing();
    if (now != Ours) {
        lost = now == Taken;
        return false;
    }
    // Rewritten in place, of the same size, through the descriptor it is held by (opened
    // for writing for the moment where it is held open for reading): never another file
    // by its name. The count changes the record, the touch its date, for file systems
    // that show the one or the other late.
    ++own.refreshes;
    const Descriptor writer(fileWritable ? -1 : reopen(fileFd, O_WRONLY));
    const int fd = fileWritable ? fileFd : writer.get();
    if (fd >= 0) {
        static_cast<void>(writeAll(fd, own.text()));
        static_cast<void>(::futimens(fd, nullptr));
    } else {
        static_cast<void>(::futimens(fileFd, nullptr));
    }
    return true;
}

void StoreLock::unlock()
{
    const std::lock_guard<std::recursive_mutex> locker(mutex);
    const Publish publishing{*this};
    retakeFolder.clear();
    stopWatching();
    if (fileFd >= 0) {
        // Removed while still locked, so that no other start takes the lock on a file
        // that is gone; only while it is still this process's. Where it cannot be removed
        // (a sticky folder), its record names an ended holder once this process ends.
        if (isStillHeld())
            ::unlinkat(folderFd, lockName, 0);
        ::close(fileFd);
        fileFd = -1;
        fileSeen = {};
    }
    if (folderFd >= 0)
        ::close(folderFd);
    folderFd = -1;
    folderLocked = false;
    fileWritable = false;
    lost = false;
    lockedPath.clear();
}
