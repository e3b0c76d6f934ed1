#include "StoreCopyBeside.h"

#include "KillPoint.h"
#include "SaveFileCommit.h"
#include "ShelfDataFile.h"
#include "ShelfDataWriter.h"
#include "ShelfParts.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

int openFolder(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Writes the folder's entries (the names made or renamed in it) to the disk. A file
// system that cannot sync a folder (EINVAL) has nothing to lose by it.
bool syncFolder(const QString& folder, QString* error)
{
    const int handle = openFolder(folder);
    if (handle < 0) {
        *error = systemError(errno);
        return false;
    }
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    const int code = errno;
    ::close(handle);
    if (!synced)
        *error = systemError(code);
    return synced;
}

// Removes the hidden folders that keeps killed while they wrote left beside the store.
// One that a keep running now holds is locked, and stays.
void removeLeftPartials(const QDir& parent, const QString& prefix)
{
    const QStringList names = parent.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QString path = parent.absoluteFilePath(name);
        const int handle = openFolder(path);
        if (handle < 0)
            continue;
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
            VorendaGlobal::addToLog(
                QStringLiteral("StoreCopyBeside: Removed \"%1\", a copy a kill cut short").arg(path));
            QDir(path).removeRecursively();
        }
        ::close(handle);
    }
}

// A new hidden folder beside the store, made by this keep alone (mkdir takes no name that
// is there) and locked while it is written; its path, or empty.
QString makePartial(const QDir& parent, const QString& prefix, int* lock, QString* error)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QString path = parent.absoluteFilePath(name);
        if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) {
            *lock = openFolder(path);
            // Where the file system has no locks, a later keep may take it for left.
            if (*lock >= 0)
                ::flock(*lock, LOCK_EX | LOCK_NB);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    *error = systemError(errno);
    return QString();
}

// Renames the folder `from` to `to` only when nothing has that name; errno is EEXIST
// when something has.
bool renameToNew(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot promise it (some network ones): looked at just before.
    struct stat there;
    if (::lstat(target.constData(), &there) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(source.constData(), target.constData()) == 0;
}

// The main list and every cabinet's file in `folder`, each synced, and the folders too.
bool writeStore(const QString& folder, const StoreCopyBeside::Contents& contents, QString* error,
                std::atomic<int>* written)
{
    const QDir copy(folder);
    if (!copy.mkdir(QStringLiteral("Data"))) {
        *error = systemError(errno);
        return false;
    }
    // The cabinets first, as in the store: a list names only files that are there.
    for (const StoreCopyBeside::Cabinet& cabinet : contents.cabinets) {
        QString reason;
        if (!ShelfDataWriter::writeFile(copy.absoluteFilePath(QStringLiteral("Data/") + cabinet.fileName), cabinet.bytes,
                                        &reason)) {
            *error = StoreCopyBeside::tr("The cabinet \"%1\" could not be written.").arg(cabinet.name)
                + QLatin1Char('\n') + reason;
            return false;
        }
        if (written)
            ++*written;
    }
    KillPoint::reached("kept-copy-cabinets-written");
    QSaveFile list(copy.absoluteFilePath(QStringLiteral("Vorenda.dat")));
    if (!list.open(QIODevice::WriteOnly) || list.write(contents.mainList) != contents.mainList.size()
        || !commitSaveFile(list, error)) {
        if (error->isEmpty())
            *error = list.errorString();
        list.cancelWriting();
        return false;
    }
    return syncFolder(copy.absoluteFilePath(QStringLiteral("Data")), error) && syncFolder(folder, error);
}

} // namespace

QString StoreCopyBeside::partialPrefix(const QString& store)
{
    return QLatin1Char('.') + QFileInfo(QDir::cleanPath(QFileInfo(store).absoluteFilePath())).fileName()
        + QStringLiteral(".partial-");
}

bool StoreCopyBeside::gather(const QByteArray& mainList, Contents* contents, QString* error)
{
    contents->mainList = mainList;
    contents->cabinets.clear();
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        ShelfDataFile& dataFile = ShelfParts::of(*shelf).dataFile;
        // A cabinet read only in part would lose in the copy what was not read.
        if (shelf->fileName.isEmpty() || shelf->fileName.contains(QLatin1Char('/')) || VorendaGlobal::readOnlyConfig
            || dataFile.wasCutShort()) {
            *error = tr("The cabinet \"%1\" could not be written.").arg(shelf->name);
            return false;
        }
        contents->cabinets.append({shelf->name, shelf->fileName, dataFile.dataBytes()});
    }
    return true;
}

QString StoreCopyBeside::keep(const QString& store, const QString& host, const QByteArray& mainList, QString* error)
{
    Contents contents;
    return gather(mainList, &contents, error) ? write(store, host, contents, error) : QString();
}

QString StoreCopyBeside::write(const QString& store, const QString& host, const Contents& contents, QString* error,
                               std::atomic<int>* written)
{
    const QFileInfo storeInfo(QDir::cleanPath(QFileInfo(store).absoluteFilePath()));
    const QDir parent = storeInfo.dir();
    const QString prefix = partialPrefix(store);
    removeLeftPartials(parent, prefix);
    int lock = -1;
    const QString partial = makePartial(parent, prefix, &lock, error);
    if (partial.isEmpty())
        return QString();
    const auto unlock = qScopeGuard([&lock] {
        if (lock >= 0)
            ::close(lock);
    });
    if (!writeStore(partial, contents, error, written)) {
        QDir(partial).removeRecursively();
        return QString();
    }

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QString base = tr("%1 (kept on %2, %3)", "the store folder's name, this computer, the date and time")
                             .arg(storeInfo.fileName(), host, stamp);
    // Never over a folder that is there: whatever stands there stays untouched.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString name = attempt == 1 ? base : QStringLiteral("%1 %2").arg(base).arg(attempt);
        const QString folder = parent.absoluteFilePath(name);
        if (renameToNew(partial, folder)) {
            // The new name reaches the disk too; the copy is whole in it either way.
            if (!syncFolder(parent.absolutePath(), error))
                return QString();
            return folder;
        }
        if (errno != EEXIST && errno != ENOTEMPTY)
            break;
    }
    *error = systemError(errno);
    QDir(partial).removeRecursively();
    return QString();
}
