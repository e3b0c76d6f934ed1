#pragma once

#include "LockHolderRecord.h"

#include <QElapsedTimer>
#include <QString>

#include <sys/stat.h>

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
// lock manager): the lock file holds its holder's record (LockHolderRecord), and a lock
// granted on a file whose record names a live holder is refused all the same. A holder
// on this computer is live while its process runs; one on another computer while its
// record changes: the holder rewrites it every refresh period, and a start that finds a
// record of another computer watches it for two periods before it takes the store.
//
// A lock file whose record names no holder (left by a crash) is taken over whoever owns
// it: removed and made anew, or, where the folder lets it not be removed (a sticky
// folder, another user's file), rewritten in place under our lock. A holder removes
// only its own file, and writes into it only while it is still its own.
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
        Unavailable,   // it cannot be had for another reason: obstacle() says which
        Watching       // a record of another computer is watched: lookAgain() goes on
    };
    // Why a lock was Unavailable.
    enum Obstacle {
        NoObstacle,
        FolderUnusable, // the store folder cannot be opened (errorNumber() says why)
        CannotCreate,   // the lock file cannot be made or opened (errorNumber() says why)
        NotAFile,       // a folder, a link, a pipe or a device stands at the lock file's path
        NotOwnFile,     // the lock file belongs to another user, who lets nobody read it
        LockRefused,    // the file system refuses the lock (errorNumber() says why)
        Unreplaceable   // left by a holder that ended, it can be neither removed nor written
    };

    // Takes the lock on `folder` without waiting. A lock this process held on another
    // folder is given up once the new one is Locked. When Unavailable, the folder's own
    // lock, where it could be had, is kept unless a whole lock is held already: other
    // sessions on this computer then still find the store in use. When Watching, both
    // locks are kept while the record is watched.
    Result lock(const QString& folder);
    // While Watching: looks at the watched record again. Watching while it did not change
    // and the watch lasts; HeldElsewhere once it changed (its holder is live); once it
    // stood still for watchMilliseconds(), the lock file is taken over and the result is
    // lock()'s. A lock file removed or replaced meanwhile is looked at anew.
    Result lookAgain();
    // How long a record of another computer is watched: two refresh periods.
    static int watchMilliseconds() { return 2 * LockHolderRecord::refreshMilliseconds(); }
    // Ends a watch without taking anything.
    void stopWatching();

    // Rewrites the record with the next count and touches the file, so that starts on
    // other computers see the holder live (call it every refresh period). It first checks
    // that the lock is still this process's (isStillHeld()); once it is not, it never
    // writes again and says false, as it does when no lock is held.
    bool refresh();
    // Whether the lock file at its name is still the one this process holds, with this
    // process's record in it; true where no lock is held (nothing to lose). Cheap enough
    // to ask before every write: it opens, reads and closes one small file.
    bool isStillHeld() const;
    // Gives the lock up and removes its file, where it is still this process's.
    void unlock();
    // Whether this process holds the whole lock (lock() said Locked).
    bool isLocked() const { return fileFd >= 0; }
    // Whether this process holds the store folder's own lock.
    bool holdsFolder() const { return folderLocked; }

    // The host named by the lock that another process holds (empty when it names
    // none), or by the record watched; set by lock() and lookAgain().
    QString holderHost() const { return holder; }
    // Why lock() said Unavailable, and the error number behind it (0 for none).
    Obstacle obstacle() const { return blocker; }
    int errorNumber() const { return blockerErrno; }
    // The lock file in `folder`.
    static QString lockFilePath(const QString& folder);
    // The host the lock file in `folder` names now, whoever holds it; empty when it
    // names none or is no file.
    static QString holderHostIn(const QString& folder);

    // A descriptor closed when it goes out of scope (the implementation's).
    class Descriptor;

private:
    // The loop of lock(): takes the lock file in the opened `directory`.
    Result acquire(Descriptor& directory, bool dirLocked, const QString& folder);
    // Refuses for `why`, keeping the folder's own lock where no whole lock is held.
    Result refuse(Descriptor& directory, bool dirLocked, const QString& folder, Obstacle why, int errorNumber);
    // The lock file `left`, locked here, whose record names no holder: removed (`removed`
    // set, to be made anew) or rewritten in place and held.
    Result takeOver(Descriptor& directory, bool dirLocked, const QString& folder, Descriptor& left, bool canWrite,
                    bool* removed);
    // Holds `fd`, the lock file in `directory` holding `record`, from now on.
    Result hold(Descriptor& directory, bool dirLocked, const QString& folder, int fd, bool canWrite,
                const LockHolderRecord& record);

    int folderFd = -1;
    bool folderLocked = false;
    int fileFd = -1;
    // The held file's device and inode.
    struct stat fileSeen = {};
    bool fileWritable = false;
    bool lost = false;
    LockHolderRecord own;
    QString lockedPath;
    QString holder;
    Obstacle blocker = NoObstacle;
    int blockerErrno = 0;

    // The watch of a record of another computer: the folder and the lock file, both
    // locked, and what the file held when the watch began.
    struct Watch {
        QString folder;
        int folderFd = -1;
        bool folderLocked = false;
        int fileFd = -1;
        bool fileWritable = false;
        QByteArray text;
        struct stat seen = {};
        QElapsedTimer since;
    } watch;
};
