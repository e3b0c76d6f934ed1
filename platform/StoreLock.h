#pragma once

#include <QString>

// The lock a running program holds on its store folder, for as long as it runs. The
// runtime folder's single-instance lock keeps one program per session; this one keeps
// two sessions that share a home (a network home on two machines, a store in a shared
// folder) from writing over each other's files.
//
// Two locks are taken with flock(2), each on something that no name in the folder can
// be swapped for under it:
// - the store folder's own descriptor: it holds whatever stands at the lock file's
//   path, but only on this computer (network file systems lock no folders on their
//   server);
// - the lock file ".vorenda.lock", opened without following a link and checked by its
//   descriptor: network file systems carry this lock out on their server. It is held
//   open for reading only where the file system allows (a file open for writing would
//   keep the store's file system from being remounted read-only), and for writing on
//   those that lock no other.
// The kernel, or the network file system's lock service, drops both when their holder
// dies. A file system may grant both falsely (FUSE without lock forwarding, NFS without a
// lock manager): the lock file holds its holder's record (LockHolderRecord), written into
// a file this process made before the file gets its name, and a lock granted on a file
// whose record names a live holder is refused all the same. A lock file whose record
// names none (left by a crash) is locked, removed and made anew; the holder alone removes
// its own.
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
        Unavailable    // it cannot be had for another reason: obstacle() says which
    };
    // Why a lock was Unavailable.
    enum Obstacle {
        NoObstacle,
        FolderUnusable, // the store folder cannot be opened (errorNumber() says why)
        CannotCreate,   // the lock file cannot be made or opened (errorNumber() says why)
        NotAFile,       // a folder, a link, a pipe or a device stands at the lock file's path
        NotOwnFile,     // the lock file belongs to another user
        LockRefused     // the file system refuses the lock (errorNumber() says why)
    };

    // Takes the lock on `folder` without waiting. A lock this process held on another
    // folder is given up once the new one is Locked. When Unavailable, the folder's own
    // lock, where it could be had, is kept unless a whole lock is held already: other
    // sessions on this computer then still find the store in use.
    Result lock(const QString& folder);
    // Touches the lock file, as its record counts for other computers only while it is
    // fresh (call it every LockHolderRecord::refreshSeconds). False when no lock is held
    // or its file is no longer this process's.
    bool refresh();
    // Gives the lock up and removes its file.
    void unlock();
    // Whether the lock file at its name is still the one this process holds.
    bool isStillHeld() const;
    // Whether this process holds the whole lock (lock() said Locked).
    bool isLocked() const { return fileFd >= 0; }
    // Whether this process holds the store folder's own lock.
    bool holdsFolder() const { return folderLocked; }

    // The host named by the lock that another process holds (empty when it names
    // none); set by lock().
    QString holderHost() const { return holder; }
    // Why lock() said Unavailable, and the error number behind it (0 for none).
    Obstacle obstacle() const { return blocker; }
    int errorNumber() const { return blockerErrno; }
    // The lock file in `folder`.
    static QString lockFilePath(const QString& folder);

private:
    int folderFd = -1;
    bool folderLocked = false;
    int fileFd = -1;
    QString lockedPath;
    QString holder;
    Obstacle blocker = NoObstacle;
    int blockerErrno = 0;
};
