#include "StoreLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden, so that a copy of the store made while it is in use does not take it along.
const QString lockName = QStringLiteral(".vorenda.lock");

// The lines QLockFile writes too: process id, program, host.
QByteArray holderText()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n';
}

// The host named in the lock file at `path`.
QString hostIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(4096)).split(QLatin1Char('\n')).value(2).trimmed();
}

// Whether `fd` is still the file at `path`: a holder that ended may have removed it
// between our open and our lock, and another may have made a new one.
bool isFileAt(int fd, const QByteArray& path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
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
    return QDir(folder).absoluteFilePath(lockName);
}

StoreLock::Result StoreLock::lock(const QString& folder)
{
    holder.clear();
    const QString path = lockFilePath(folder);
    if (fd >= 0 && lockedPath == path)
        return Locked;
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Read-only: the lock needs no more, and a file open for writing would keep
        // the file system from being remounted read-only.
        const int handle = ::open(native.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (handle < 0)
            return Unavailable;
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(handle);
            if (!held)
                return Unavailable;
            holder = hostIn(path);
            return HeldElsewhere;
        }
        if (!isFileAt(handle, native)) {
            ::close(handle);
            continue;
        }
        // Who holds it, for the message another start shows; written in place, as the
        // lock is on this very file.
        QFile text(path);
        if (text.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            text.write(holderText());
            text.close();
        }
        unlock();
        fd = handle;
        lockedPath = path;
        return Locked;
    }
    return Unavailable;
}

void StoreLock::unlock()
{
    if (fd < 0)
        return;
    // Removed while still locked, so that no other start takes the lock on a file
    // that is gone.
    QFile::remove(lockedPath);
    ::close(fd);
    fd = -1;
    lockedPath.clear();
}
