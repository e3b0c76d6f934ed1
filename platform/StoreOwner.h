#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

// The store folder this session writes into, opened once the user's store is confirmed
// and locked, and asked before every write of the store: the main list, each cabinet's
// file, the cache, the copy that moves the store. The store is this session's only while
// the folder at its path is the very folder opened (same device and inode: not the bare
// mount point an unmounted drive leaves, not a folder made where the store was renamed
// away) and the store lock, where one is held, is still this process's. No writer makes
// the store folder by its name: a store that went away is waited for, never made again.
// Its checks are plain system calls on a held descriptor, so writers on any thread ask it.
// Until a store is opened (a read-only configuration, tools and tests that open none)
// nothing is refused.
class StoreOwner : public QObject
{
    Q_OBJECT

public:
    // Why the store cannot be written now.
    enum Loss {
        NoLoss,
        Unmounted, // another file system's folder stands at the path: the store's drive went
        Moved,     // nothing, or another folder, at the path: renamed, moved, removed or replaced
        Taken      // another session holds the store lock now: for the rest of the run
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
    // The computer the store's lock file names now (empty when it names none): who took
    // a store lost as Taken.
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
    Loss currentLoss() const;
    // The open folder at `relative` below the store ("" for the store), -1 where none.
    int openBelow(const QString& relative) const;
    QString relativePath(const QString& path) const;

    mutable QMutex mutex;
    int folderFd = -1;
    QString path;
    Loss lost = NoLoss;
};
