#pragma once

#include "LockHolderRecord.h"

#include <QElapsedTimer>
#include <QString>

#include <mutex>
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
//
// The lock is lost to another session only on evidence: a whole record naming another
// holder at the lock file's name. Anything else found there (nothing, a folder, a pipe,
// a file cut short or empty, one that cannot be read) is no such evidence: the lock is
// taken again once it can be. Every member is behind one lock of its own, so that
// writers on any thread may ask while the GUI thread moves the lock with the store.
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
    // that the lock is still this process's (isStillHeld()); once another holder's record
    // stood there, it never writes again and says false, as it does when no lock is held
    // or the lock file is not ours at its name now.
    bool refresh();

    // Where the held lock stands now.
    enum Standing {
        Ours,   // the file at its name is the one held (or no lock is held)
        Unsure, // nothing, something else or a file that cannot be read stands there
        Taken   // a whole record of another holder stands there
    };
    // Looks at the lock file at its name, opened anew (a network file system shows
    // another computer's writes only then). The held file that holds no whole record (cut
    // short, or left empty on a full disk) is ours still: our record is written into it
    // again. `error` gets the error number behind Unsure (0 where something other than
    // the held file stands there, ENOENT where nothing does).
    Standing standing(int* error = nullptr);
    // Whether the lock file at its name is still the one this process holds, with this
    // process's record in it; true where no lock is held (nothing to lose). Cheap enough
    // to ask before every write: it opens, reads and closes one small file.
    bool isStillHeld();
    // Takes the lock held, or lost without evidence, on its folder again: with new
    // descriptors (the folder may be back on another device), and our record written
    // anew. As lock(); Unavailable where no lock is meant to be held.
    Result retake();
    // The folder whose lock is held, or lost and to be taken again; empty for none.
    QString folder() const;
    // Gives the lock up and removes its file, where it is still this process's.
    void unlock();
    // Whether this process holds the whole lock (lock() said Locked).
    bool isLocked() const;
    // Whether this process holds the store folder's own lock.
    bool holdsFolder() const;

    // The host named by the lock that another process holds (empty when it names
    // none), or by the record watched; set by lock() and lookAgain().
    QString holderHost() const;
    // Why lock() said Unavailable, and the error number behind it (0 for none).
    Obstacle obstacle() const;
    int errorNumber() const;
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
    // Writes our record into the held file, in place.
    bool writeOwnRecord();
    // folder(), from the state itself: with `mutex` held.
    QString heldFolder() const;
    // Makes the state as it stands now what the getters answer: with `mutex` held.
    void publish();
    // Publishes as the call that made it ends (it is made after that call's guard, so
    // it runs with `mutex` still held).
    struct Publish {
        StoreLock& lock;
        ~Publish() { lock.publish(); }
    };

    // Taken again by the calls inside; a plain thread library mutex, which the thread
    // sanitizer sees.
    mutable std::recursive_mutex mutex;
    // The folder of a lock lost without evidence, to be taken again (retake()).
    QString retakeFolder;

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

    // What the getters answer: a copy of the state, behind a mutex of its own, so that a
    // window asking for it never waits behind a check or a refresh that a store which
    // does not answer holds up.
    struct Shown {
        QString folder;
        bool locked = false;
        bool holdsFolder = false;
        QString holder;
        Obstacle blocker = NoObstacle;
        int blockerErrno = 0;
    };
    mutable std::mutex shownMutex;
    Shown shown;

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
