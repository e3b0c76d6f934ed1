#include "StoreFolderCopy.h"

#include "RegularFile.h"
#include "SettingsWriteBack.h"
#include "StoreFolderPlacement.h"
#include "StoreOwner.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString mainDataFile = QStringLiteral("Vorenda.dat");
// The hidden folder inside the target that a copy is made in first; one left by a
// copy that never ended is removed by the next.
const QString stagingPrefix = QStringLiteral(".vorenda-copy-");
// Says that the folder holds a copy the settings do not name yet; lists the files the
// copy puts there, one relative path a line.
const QString unfinishedMarker = QStringLiteral(".vorenda-unfinished-copy");
// The settings' name for the target of a copy under way.
const QString copyUnderWay = QStringLiteral("Main/StoreFolderCopyTarget");

QString resolved(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Files with more than one name below the store (the cache links a picture under each
// name that shows it): the first name of each is copied, the others are made links to
// that copy, so the new folder holds them once, as the old one did.
class HardLinks
{
public:
    // The staged copy that `source` is to be linked to; empty when it is to be copied
    // (its first name, or a file with one name). Notes `staged` as the copy of it.
    QString linkTarget(const QString& source, const QString& staged)
    {
        struct stat info;
        if (::lstat(QFile::encodeName(source).constData(), &info) != 0 || !S_ISREG(info.st_mode)
            || info.st_nlink < 2)
            return QString();
        const QPair<quint64, quint64> key(quint64(info.st_dev), quint64(info.st_ino));
        const auto found = copies.constFind(key);
        if (found != copies.constEnd())
            return found.value();
        copies.insert(key, staged);
        return QString();
    }

private:
    QHash<QPair<quint64, quint64>, QString> copies;
};

QStringList removeLeftStagingFolders(const QString& to)
{
    QStringList removed;
    const QFileInfoList left = QDir(to).entryInfoList({stagingPrefix + QLatin1Char('*')},
                                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : left) {
        if (!folder.isSymLink() && QDir(folder.absoluteFilePath()).removeRecursively())
            removed << folder.absoluteFilePath();
    }
    return removed;
}

QString markerOf(const QString& folder)
{
    return QDir(folder).absoluteFilePath(unfinishedMarker);
}

QStringList markedFiles(const QString& folder)
{
    QFile marker(markerOf(folder));
    if (!openRegularFile(marker))
        return {};
    QStringList files;
    for (const QByteArray& line : marker.readAll().split('\n')) {
        const QString relative = QDir::cleanPath(QString::fromUtf8(line));
        // Only what lies below the folder.
        if (!line.isEmpty() && !QDir::isAbsolutePath(relative) && relative != QLatin1String("..")
            && !relative.startsWith(QLatin1String("../")))
            files << relative;
    }
    return files;
}

} // namespace

// Names the target in the settings while it lives. Made on the copying thread and ended
// on another, it keeps no settings object of its own.
class StoreFolderCopy::UnderWay
{
public:
    explicit UnderWay(const QString& to)
    {
        {
            QSettings settings;
            settings.setValue(copyUnderWay, to);
        }
        // On its way to the user's file now, where QSettings writes a copy in memory.
        SettingsWriteBack::handOver();
    }
    ~UnderWay()
    {
        {
            QSettings settings;
            settings.remove(copyUnderWay);
        }
        SettingsWriteBack::handOver();
    }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;
};

StoreFolderCopy::StoreFolderCopy(const QString& from, const QString& to)
    : from(from)
    , to(to)
{
}

StoreFolderCopy::~StoreFolderCopy()
{
    // The staging folder first: a kill in between leaves the target named for the next start.
    placement.reset();
    staging.reset();
    underWay.reset();
}

void StoreFolderCopy::cancel()
{
    cancelled.store(true);
}

bool StoreFolderCopy::isCancelled() const
{
    return cancelled.load();
}

bool StoreFolderCopy::storeStillOurs()
{
    // The store is read only while it is the folder this session opened and holds: not
    // the bare mount point of a drive that went, nor a folder put where it was.
    StoreOwner& store = StoreOwner::ofProcess();
    if (!store.contains(from) || store.isStillOurs())
        return true;
    why = QCoreApplication::translate("StoreFolderCopy",
                                      "The Store Folder %1 is not there any more, or another Vorenda uses it now.")
              .arg(QDir::toNativeSeparators(store.folder()));
    return false;
}

bool StoreFolderCopy::fail(const QStringList& paths, const QString& reason)
{
    failedPaths = paths;
    if (why.isEmpty())
        why = reason;
    return false;
}

bool StoreFolderCopy::run(const Progress& progress)
{
    if (started)
        return complete;
    started = true;
    if (!storeStillOurs())
        return fail({from}, why);

    // Folders first, each before what lies in it; the main data file last, so that a
    // target holds it only once everything else is in place.
    const QDir source(from);
    QDirIterator walk(source.absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo info = walk.fileInfo();
        entries.append({info.absoluteFilePath(), source.relativeFilePath(info.absoluteFilePath()), info.isDir()});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const auto rank = [](const Entry& entry) { return entry.folder ? 0 : entry.relative == mainDataFile ? 2 : 1; };
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return a.relative < b.relative;
    });

    // Paths where something of the other kind stands: a file where a folder goes or the
    // other way round, and whatever lies below such a place.
    const QDir target(to);
    QStringList blocked;
    QStringList blockedFolders;
    for (const Entry& entry : qAsConst(entries)) {
        const QString destination = target.absoluteFilePath(entry.relative);
        const bool below = std::any_of(blockedFolders.cbegin(), blockedFolders.cend(), [&](const QString& folder) {
            return entry.relative.startsWith(folder + QLatin1Char('/'));
        });
        const QFileInfo there(destination);
        if (below || (there.exists() && there.isDir() != entry.folder)) {
            blocked.append(destination);
            if (entry.folder)
                blockedFolders.append(entry.relative);
        }
    }
    if (!blocked.isEmpty())
        return fail(blocked, QStringLiteral("something of another kind stands at %1").arg(blocked.first()));

    removeLeftStagingFolders(to);
    underWay = std::make_unique<UnderWay>(to);
    if (!markUnfinished())
        return fail({markerOf(to)}, why);
    staging = std::make_unique<QTemporaryDir>(target.absoluteFilePath(stagingPrefix + QStringLiteral("XXXXXX")));
    if (!staging->isValid())
        return fail({target.absolutePath()}, staging->errorString());

    // Everything is copied and on the disk before anything is moved into place; a
    // cancel or a failure up to then only removes the staging folder.
    complete = stage(progress) && syncStaged() && placeStaged();
    if (!complete && staging)
        staging->remove();
    if (!complete)
        removeMarkerMade();
    return complete;
}

// Written before anything lands in the target, and on the disk with the staged files
// (their sync covers it): a kill at any later moment leaves the folder marked.
bool StoreFolderCopy::markUnfinished()
{
    earlierCopy = markedFiles(to);
    markerMade = !QFileInfo::exists(markerOf(to)) && !QFileInfo(markerOf(to)).isSymLink();
    QStringList files = earlierCopy;
    for (const Entry& entry : qAsConst(entries)) {
        if (!entry.folder)
            files << entry.relative;
    }
    files.removeDuplicates();
    QFile marker(markerOf(to));
    const QByteArray text = files.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (!QDir().mkpath(to) || !marker.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || marker.write(text) != text.size() || !marker.flush()) {
        // The system's words alone, which the message translates.
        why = marker.errorString();
        marker.close();
        removeMarkerMade();
        return false;
    }
    return true;
}

void StoreFolderCopy::removeMarkerMade()
{
    // A marker an earlier copy left stays: its files are still there.
    if (markerMade)
        QFile::remove(markerOf(to));
    markerMade = false;
}

bool StoreFolderCopy::stage(const Progress& progress)
{
    const int total = int(std::count_if(entries.cbegin(), entries.cend(), [](const Entry& e) { return !e.folder; }));
    int done = 0;
    if (progress)
        progress(done, total);
    const QDir files(staging->filePath(QStringLiteral("files")));
    const QDir target(to);
    QStringList failed;
    QString firstReason;
    HardLinks links;
    for (const Entry& entry : qAsConst(entries)) {
        if (isCancelled())
            return false;
        const QString staged = files.absoluteFilePath(entry.relative);
        QString error;
        bool made = false;
        if (!storeStillOurs())
            return fail({target.absoluteFilePath(entry.relative)}, why);
        if (entry.folder) {
            made = QDir().mkpath(staged);
            if (!made)
                error = QStringLiteral("cannot create the folder %1").arg(staged);
        } else if (QDir().mkpath(QFileInfo(staged).absolutePath())) {
            const QString linkedTo = links.linkTarget(entry.source, staged);
            if (linkedTo.isEmpty()) {
                made = copyFile(entry.source, staged, error);
            } else {
                made = ::link(QFile::encodeName(linkedTo).constData(), QFile::encodeName(staged).constData()) == 0;
                if (!made)
                    error = systemError();
            }
        }
        if (isCancelled())
            return false;
        if (!made) {
            failed.append(target.absoluteFilePath(entry.relative));
            if (firstReason.isEmpty())
                firstReason = error.isEmpty() ? QStringLiteral("cannot create %1").arg(staged) : error;
        }
        if (!entry.folder && progress)
            progress(++done, total);
    }
    return failed.isEmpty() || fail(failed, firstReason);
}

// Copies one file into the staging folder. What is checked: every byte read from the
// original up to its end was written, and that is as many bytes as the original held
// when it was opened. No sync here: one for the whole filesystem follows, far quicker
// than one for each of thousands of cached pictures.
bool StoreFolderCopy::copyFile(const QString& source, const QString& destination, QString& reason) const
{
    QFile in(source);
    if (!openRegularFile(in)) {
        reason = QStringLiteral("%1 cannot be read: %2").arg(source, in.errorString());
        return false;
    }
    const qint64 size = in.size();
    const int out = ::open(QFile::encodeName(destination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        reason = systemError();
        return false;
    }
    bool written = true;
    qint64 copied = 0;
    constexpr qint64 chunk = 1024 * 1024;
    while (written && !in.atEnd() && !isCancelled()) {
        const QByteArray block = in.read(chunk);
        if (block.isEmpty()) {
            reason = QStringLiteral("%1 cannot be read: %2").arg(source, in.errorString());
            written = false;
        }
        for (qint64 done = 0; written && done < block.size();) {
            const ssize_t step = ::write(out, block.constData() + done, size_t(block.size() - done));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0) {
                reason = step < 0 ? systemError() : QStringLiteral("nothing written");
                written = false;
            }
            done += qMax<ssize_t>(step, 0);
        }
        copied += block.size();
    }
    if (::close(out) != 0 && written) {
        reason = systemError();
        written = false;
    }
    if (written && !isCancelled() && copied != size) {
        reason = QStringLiteral("%1 changed while it was copied").arg(source);
        written = false;
    }
    return written;
}

// syncfs() writes out the filesystem the staging folder is on; its success is the
// kernel's word that the copies reached the device. Nothing is read back: that would
// come from the page cache, not from the disk.
bool StoreFolderCopy::syncStaged()
{
    if (isCancelled())
        return false;
    const int folder = ::open(QFile::encodeName(staging->path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && ::syncfs(folder) == 0;
    const QString error = systemError();
    if (folder >= 0)
        ::close(folder);
    return synced || fail({QDir(to).absolutePath()}, error);
}

bool StoreFolderCopy::placeStaged()
{
    const QDir files(staging->filePath(QStringLiteral("files")));
    const QDir target(to);
    placement =
        std::make_unique<StoreFolderPlacement>(target.absolutePath(), staging->filePath(QStringLiteral("replaced")));
    for (const Entry& entry : qAsConst(entries)) {
        const bool placed = !isCancelled()
            && (entry.folder ? placement->makeFolder(entry.relative)
                             : placement->place(files.absoluteFilePath(entry.relative), entry.relative));
        if (!placed) {
            const QString error = systemError();
            const QStringList left = placement->undo();
            placement.reset();
            // A cancel is no completion, however well it was taken back.
            if (isCancelled())
                return left.isEmpty() ? false : fail(left, QStringLiteral("cannot put back what the copy replaced"));
            return fail(QStringList{target.absoluteFilePath(entry.relative)} + left,
                        QStringLiteral("cannot move the copy into place at %1: %2")
                            .arg(target.absoluteFilePath(entry.relative), error));
        }
    }
    // What a copy cut short put here and this one does not bring is the store as it was
    // then: a cabinet deleted since would come back from it.
    QSet<QString> brought;
    for (const Entry& entry : qAsConst(entries))
        brought.insert(entry.relative);
    for (const QString& relative : qAsConst(earlierCopy)) {
        if (brought.contains(relative) || !isRegularFile(target.absoluteFilePath(relative)))
            continue;
        if (isCancelled() || !placement->setAside(relative)) {
            const QString error = systemError();
            const QStringList left = placement->undo();
            placement.reset();
            // A cancel is no completion, however well it was taken back.
            if (isCancelled())
                return left.isEmpty() ? false : fail(left, QStringLiteral("cannot put back what the copy replaced"));
            return fail(QStringList{target.absoluteFilePath(relative)} + left,
                        QStringLiteral("cannot take %1 out: %2").arg(target.absoluteFilePath(relative), error));
        }
    }
    placement->sync();
    return true;
}

bool StoreFolderCopy::undo()
{
    if (!complete || !placement)
        return false;
    const QStringList left = placement->undo();
    placement.reset();
    complete = false;
    removeMarkerMade();
    if (left.isEmpty())
        return true;
    fail(left, QStringLiteral("cannot put back what the copy replaced"));
    return false;
}

void StoreFolderCopy::keep()
{
    if (!complete)
        return;
    placement.reset();
    staging.reset();
    underWay.reset();
}

bool StoreFolderCopy::isWithin(const QString& folder, const QString& root)
{
    const QString inner = resolved(folder);
    const QString outer = resolved(root);
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

void StoreFolderCopy::adopted(const QString& folder)
{
    QFile::remove(markerOf(folder));
}

bool StoreFolderCopy::holdsStore(const QString& folder)
{
    const QFileInfo main(QDir(folder).absoluteFilePath(mainDataFile));
    return (main.exists() || main.isSymLink()) && !holdsUnfinishedCopy(folder);
}

bool StoreFolderCopy::holdsUnfinishedCopy(const QString& folder)
{
    const QFileInfo marker(markerOf(folder));
    return marker.exists() || marker.isSymLink();
}

QStringList StoreFolderCopy::copy(const QString& from, const QString& to, QString* reason)
{
    StoreFolderCopy copy(from, to);
    if (copy.run()) {
        copy.keep();
        adopted(to);
    }
    if (reason)
        *reason = copy.reason();
    return copy.failed();
}

QStringList StoreFolderCopy::removeLeftCopies(const QString& storeFolder)
{
    QSettings settings;
    const QString target = settings.value(copyUnderWay).toString();
    QStringList removed = removeLeftStagingFolders(storeFolder);
    if (holdsUnfinishedCopy(storeFolder) && QFile::remove(markerOf(storeFolder)))
        removed << markerOf(storeFolder);
    if (!target.isEmpty() && QDir::cleanPath(target) != QDir::cleanPath(storeFolder))
        removed += removeLeftStagingFolders(target);
    settings.remove(copyUnderWay);
    return removed;
}
