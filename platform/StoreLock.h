#pragma once

#include <QString>

// The lock a running program holds on its store folder: a file in the folder, locked
// with flock(2) for as long as the program runs, that names the host and the process
// that hold it. The runtime folder's single-instance lock keeps one program per
// session; this one keeps two sessions that share a home (a network home on two
// machines, a store in a shared folder) from writing over each other's files. The
// kernel, or the network file system's lock service, drops the lock when its holder
// dies, so a lock left by a crash is simply taken over. The file is held open only for
// reading: a store on a file system that is to be remounted read-only does not stand
// in the way.
class StoreLock
{
public:
    StoreLock() = default;
    ~StoreLock();

    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // The lock of this process.
    static StoreLock& ofProcess();

    enum Result {
        Locked,        // this process holds the lock on the folder
        HeldElsewhere, // another process holds it: holderHost() says where
        Unavailable    // the lock file cannot be made (a read-only folder, say)
    };
    // Takes the lock on `folder` without waiting; a lock this process held on
    // another folder is given up once the new one is held.
    Result lock(const QString& folder);
    // Gives the lock up and removes its file.
    void unlock();
    bool isLocked() const { return fd >= 0; }

    // The host named by the lock that another process holds (empty when it names
    // none); set by lock().
    QString holderHost() const { return holder; }
    // The lock file in `folder`.
    static QString lockFilePath(const QString& folder);

private:
    int fd = -1;
    QString lockedPath;
    QString holder;
};
