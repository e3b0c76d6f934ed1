#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The lock a running program holds on its store folder: a lock file in the folder that
// names the host and the process. The runtime folder's single-instance lock keeps one
// program per session; this one keeps two sessions that share a home (a network home
// on two machines, a store in a shared folder) from writing over each other's files.
// A lock left by a process of this host that no longer runs is taken over.
class StoreLock
{
public:
    StoreLock();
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
    bool isLocked() const;

    // The host named by the lock that another process holds; set by lock().
    QString holderHost() const { return holder; }
    // The lock file in `folder`.
    static QString lockFilePath(const QString& folder);

private:
    std::unique_ptr<QLockFile> file;
    QString lockedPath;
    QString holder;
};
