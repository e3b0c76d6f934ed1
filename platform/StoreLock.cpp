#include "StoreLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

namespace {

// Hidden, so that a copy of the store made while it is in use does not take it along.
const QString lockName = QStringLiteral(".vorenda.lock");

// Whether the lock file at `path` names this very process: a copy of the store made
// while this process ran holds one.
bool namesThisProcess(const QString& path)
{
    QLockFile other(path);
    qint64 pid = 0;
    QString host;
    QString application;
    return other.getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid()
        && host == QSysInfo::machineHostName();
}

} // namespace

StoreLock::StoreLock() = default;

StoreLock::~StoreLock() = default;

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
    if (file && file->isLocked() && lockedPath == path)
        return Locked;
    if (namesThisProcess(path))
        QFile::remove(path);
    auto taken = std::make_unique<QLockFile>(path);
    // Held for as long as the program runs: only a holder that no longer runs makes the
    // lock stale, never its age. A holder on another host cannot be asked; its lock
    // stays until that program ends there.
    taken->setStaleLockTime(0);
    if (taken->tryLock(0)) {
        unlock();
        file = std::move(taken);
        lockedPath = path;
        return Locked;
    }
    if (taken->error() != QLockFile::LockFailedError)
        return Unavailable;
    qint64 pid = 0;
    QString application;
    if (!taken->getLockInfo(&pid, &holder, &application))
        holder.clear();
    return HeldElsewhere;
}

void StoreLock::unlock()
{
    if (file)
        file->unlock();
    file.reset();
    lockedPath.clear();
}

bool StoreLock::isLocked() const
{
    return file && file->isLocked();
}
