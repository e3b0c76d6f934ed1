/*
 * Moves staged files into a target folder by rename and keeps a record so the target can be put
 * back as it was. Each step appends to a list: folders to madeFolders, and each moved file
 * (destination plus the spare-folder path of what it replaced) to placed. It also adds the folder
 * holding the changed name to touchedFolders. Files that are replaced wait in the spare folder at
 * the same relative path. undo() works through both lists backwards, and sync() flushes the
 * touched folders and the target so that the renames survive a crash.
 */
#include "StoreFolderPlacement.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// std::rename replaces an existing destination in one step on POSIX, where QFile::rename would
// refuse; names go through the local file encoding.
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void syncFolder(const QString& folder)
{
    // A folder's fsync flushes its entries, that is the names renamed in or out; a failed open or
    // fsync is dropped, so syncing gives no result.
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

} // namespace

StoreFolderPlacement::StoreFolderPlacement(const QString& target, const QString& spare)
    : target(target)
    , spare(spare)
{
}

bool StoreFolderPlacement::makeFolder(const QString& relative)
{
    const QString path = target.absoluteFilePath(relative);
    // An existing folder is not recorded, so undo never removes it; mkdir makes only the last
    // level, so its parent must already exist.
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkdir(path))
        return false;
    madeFolders.append(path);
    touchedFolders.insert(QFileInfo(path).absolutePath());
    return true;
}

bool StoreFolderPlacement::place(const QString& staged, const QString& relative)
{
    const QString destination = target.absoluteFilePath(relative);
    QString kept;
    // exists() is false for a dangling symlink, so isSymLink also counts it and the link is moved
    // aside rather than replaced.
    if (QFileInfo(destination).exists() || QFileInfo(destination).isSymLink()) {
        kept = spare + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(kept).absolutePath()) || !renameOver(destination, kept))
            return false;
    }
    if (!renameOver(staged, destination)) {
        // The second rename failed: the replaced file is moved back so the target is as before the
        // call.
        if (!kept.isEmpty())
            renameOver(kept, destination);
        return false;
    }
    // An empty kept path tells undo to delete the file instead of moving one back.
    placed.append({destination, kept});
    touchedFolders.insert(QFileInfo(destination).absolutePath());
    return true;
}

bool StoreFolderPlacement::setAside(const QString& relative)
{
    const QString destination = target.absoluteFilePath(relative);
    const QString kept = spare + QLatin1Char('/') + relative;
    if (!QDir().mkpath(QFileInfo(kept).absolutePath()) || !renameOver(destination, kept))
        return false;
    // Undone as a replaced file is: moved back.
    placed.append({destination, kept});
    touchedFolders.insert(QFileInfo(destination).absolutePath());
    return true;
}

QStringList StoreFolderPlacement::undo()
{
    QStringList left;
    // Last first: a file placed in a folder made earlier is removed before that folder's rmdir,
    // which fails on a folder that is not empty.
    for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
        const bool undone = it->second.isEmpty() ? QFile::remove(it->first) : renameOver(it->second, it->first);
        if (!undone)
            left.append(it->first);
    }
    for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it) {
        if (!QDir().rmdir(*it))
            left.append(*it);
    }
    placed.clear();
    madeFolders.clear();
    sync();
    return left;
}

void StoreFolderPlacement::sync() const
{
    for (const QString& folder : touchedFolders)
        syncFolder(folder);
    syncFolder(target.absolutePath());
}
