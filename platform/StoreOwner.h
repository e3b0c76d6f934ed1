#pragma once

#include "LockHolderRecord.h"

#include <QObject>
#include <QString>

#include <mutex>
#include <sys/stat.h>

// The store folder this session writes into, opened once the user's store is confirmed
// and locked, and asked before every write of the store: the main list, each cabinet's
// file, the cache, the copy that moves the store. The store is this session's only while
// the folder at its path is the very folder opened (not the bare mount point an unmounted
// drive leaves, not a folder made where the store was renamed away) and the store lock,
// where one is held, is still this process's. No writer makes the store folder by its
// name: a store that went away is waited for, never made again.
//
// Its state is moved by the world both ways: every loss but Taken ends by itself once
// the store is back. A store that comes back is known by what it is, not by the device it
// is mounted from (a drive plugged in again gets a new one): the folder's inode and its
// file system's own id; it is then opened and locked anew, and its lock file gets our
// record again. Taken is decided only on evidence: another holder's whole record in the
// lock file, whether the store stayed or came back. All of it is behind one lock:
// writers on any thread ask.
// Until a store is opened (a read-only configuration, tools and tests that open none)
// nothing is refused.
class StoreOwner : public QObject
{
    Q_OBJECT

public:
    // Why the store cannot be written now.
    enum Loss {
        NoLoss,
        NotMounted,  // the store's drive is not mounted: its file system left the mount table
        Unreachable, // the path does not lead to it now: not there, or not answering (lossReason())
        Replaced,    // another folder or a file stands at the path (one mounted over it included)
        Taken        // another session's record is in the store's lock file: for the rest of the run
    };

    static StoreOwner& ofProcess();
    ~StoreOwner() override;

    // Opens `folder` as the session's store, in place of any other; false (errno set) when
    // it cannot be opened. A lock found taken stays lost while StoreLock holds it.
    bool open(const QString& folder);
    void close();
    bool isOpen() const;
    // The store's path, cleaned and absolute; empty while none is open.
    QString folder() const;
    // Whether `path` is the store folder or lies below it (by name).
    bool contains(const QString& path) const;

    // True when the store may be written now. Signals lossChanged() when that differs
    // from the last answer.
    bool isStillOurs();
    Loss loss() const;
    // The error number the system gave for the loss (0 where it gave none).
    int lossReason() const;
    // Who took a store lost as Taken: the computer its lock file named when the check
    // found it (empty when it named none, or while the store is not taken). Read by the
    // check, on its thread, so that a window asking never waits on the store.
    QString lockHolderHost() const;

    // Makes the folder `path` below the store, each missing level through the held folder,
    // never by the store's own name; true when it stands there. Checks the store first.
    bool makeFolder(const QString& path);
    // Flushes the folder of `file`, which lies in the store, to the disk: a file renamed
    // into it stays renamed after a power cut.
    bool syncFolderOf(const QString& file);

signals:
    // loss() changed; emitted on the thread whose check found it.
    void lossChanged();

private:
    StoreOwner() = default;
    // The loss of now, with its error number in `reason`; opens and locks a store that
    // came back anew.
    Loss currentLoss(int* reason);
    // Whether `named`, at the store's path, is the folder opened (its inode on the same
    // file system), whatever mount or device it is reached through.
    bool isSameFolder(const struct stat& named) const;
    // The record in the lock file at the store's path; an invalid one for none.
    LockHolderRecord lockRecordAtPath() const;
    // What the store's lock file tells after a lock could not be kept or taken again.
    Loss lossByLockRecord() const;
    // Takes the store's lock, lost without evidence, again: NoLoss, or the loss of now.
    Loss retakeLock(int* reason);
    // Opens the folder at the path as the store, in place of the held descriptor.
    bool reopen();
    // Whether the mount the store was opened on is still in the mount table.
    bool isOpenedMountThere() const;
    // The open folder at `relative` below the store ("" for the store), -1 where none.
    int openBelow(const QString& relative) const;
    QString relativePath(const QString& path) const;

    // Plain thread library mutexes: the thread sanitizer sees them, as it does not Qt's.
    // `mutex` is held through a check's system calls, which a store that does not answer
    // can make last; `stateMutex` only while the path and the loss are set or read, so
    // that a window asking them never waits on the store.
    mutable std::mutex mutex;
    mutable std::mutex stateMutex;
    int folderFd = -1;
    QString path;       // written under both, read under either
    Loss lost = NoLoss; // likewise
    int lostReason = 0; // likewise
    QString takenBy;    // likewise
    // What the store was when opened: its inode, its file system's id and its mount.
    quint64 openedInode = 0;
    quint64 openedFileSystem = 0;
    qint64 openedMount = -1;
};
