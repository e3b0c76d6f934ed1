/*
 * Keeps under one mutex the paths, the bytes last written to the user's file and the last failure:
 * start sets them, handOver reads them on the caller's thread, and each queued task updates them
 * on the writer's thread. A task merges in changes made outside since the last write (mergedOver,
 * key by key through QSettings in scratch files), writes through writeFile, and hands its outcome
 * to done through a shared flag.
 */
#include "SettingsWriteBack.h"

#include "RegularFile.h"
#include "RuntimeFolder.h"
#include "SaveFileCommit.h"
#include "StoreWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {

// Larger than any settings file QSettings writes: the copy is read whole.
constexpr qint64 largestCopy = qint64(64) << 20;

// The user's file as it stands, where it is a regular file that can be read whole.
bool readCurrent(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!openRegularFile(file))
        return false;
    *bytes = file.read(largestCopy + 1);
    // Reading one byte past the limit tells an oversized file apart: a file of 64 MiB passes, one
    // of 64 MiB and one byte fails.
    return file.error() == QFileDevice::NoError && bytes->size() <= largestCopy;
}

bool writeScratch(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

QMutex SettingsWriteBack::mutex;
QString SettingsWriteBack::user;
QString SettingsWriteBack::copy;
QByteArray SettingsWriteBack::ours;
QString SettingsWriteBack::failure;
bool SettingsWriteBack::noFolder = false;
bool SettingsWriteBack::active = false;

void SettingsWriteBack::start(const QString& userFile, const QString& copyFile, const QByteArray& onDisk)
{
    QMutexLocker locker(&mutex);
    user = userFile;
    copy = copyFile;
    ours = onDisk;
    failure.clear();
    noFolder = false;
    active = true;
    // Unlocked before the writer starts, so the mutex is never held across that call.
    locker.unlock();
    StoreWriter::ofSettings().start();
}

void SettingsWriteBack::stop()
{
    QMutexLocker locker(&mutex);
    active = false;
}

bool SettingsWriteBack::isActive()
{
    QMutexLocker locker(&mutex);
    return active;
}

QString SettingsWriteBack::userFile()
{
    QMutexLocker locker(&mutex);
    return user;
}

QString SettingsWriteBack::copyFile()
{
    QMutexLocker locker(&mutex);
    return copy;
}

QString SettingsWriteBack::lastFailure(bool* folderNotMade)
{
    QMutexLocker locker(&mutex);
    if (folderNotMade)
        *folderNotMade = noFolder;
    return failure;
}

void SettingsWriteBack::handOver(QObject* context, std::function<void(bool)> done)
{
    QMutexLocker locker(&mutex);
    if (!active)
        return;
    const QString path = user;
    QFile file(copy);
    // The copy lies in memory: reading it waits on no drive.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(largestCopy) : QByteArray();
    const bool readable = file.isOpen() && file.error() == QFileDevice::NoError;
    StoreWriter& writer = StoreWriter::ofSettings();
    // Equal bytes still go over while a write of the path waits: ours changes only when a write
    // succeeds, so with A written, B queued, then A again, skipping would let B land last.
    if (!readable || (bytes == ours && !writer.isWaiting(path))) {
        if (!readable)
            failure = file.errorString();
        locker.unlock();
        if (done)
            done(readable);
        return;
    }
    locker.unlock();
    // Set by the task on the writer's thread and read by the completion; both lambdas hold the
    // same flag.
    auto outcome = std::make_shared<bool>(false);
    writer.submit(
        path,
        [path, bytes, outcome] {
            QMutexLocker locker(&mutex);
            // Only this read is under the mutex; reading, merging and writing the user's file run
            // without it, so a handOver on another thread never waits on the drive.
            const QByteArray before = ours;
            locker.unlock();
            // Another program (an editor, a second home's session) may have changed the
            // file since this one last wrote it: its changes stay, under this one's.
            QByteArray current;
            // Merged only where the file differs from ours; an unreadable or unchanged file gets
            // the copy as is.
            const QByteArray merged =
                readCurrent(path, &current) && current != before ? mergedOver(current, before, bytes) : bytes;
            QString reason;
            bool folderNotMade = false;
            *outcome = writeFile(path, merged, &reason, &folderNotMade);
            locker.relock();
            // ours takes the copy's bytes, not the merged ones, since the next handOver compares
            // the copy against it; after a failure it stays, so the same bytes go over again.
            if (*outcome)
                ours = bytes;
            failure = reason;
            noFolder = folderNotMade;
        },
        context, done ? std::function<void()>([done, outcome] { done(*outcome); }) : std::function<void()>());
}

QByteArray SettingsWriteBack::mergedOver(const QByteArray& current, const QByteArray& before, const QByteArray& after)
{
    // QSettings reads each as it reads the file; the scratch files lie in memory.
    const QString runtime = runtimeFolder();
    // runtimeFolder's result is joined with no slash, so it ends in one; the temp path gets one
    // added.
    QTemporaryDir scratch((runtime.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : runtime)
                          + QStringLiteral("settings-merge-XXXXXX"));
    const QString currentFile = scratch.filePath(QStringLiteral("current.conf"));
    const QString beforeFile = scratch.filePath(QStringLiteral("before.conf"));
    const QString afterFile = scratch.filePath(QStringLiteral("after.conf"));
    if (!scratch.isValid() || !writeScratch(currentFile, current) || !writeScratch(beforeFile, before)
        || !writeScratch(afterFile, after))
        return after;
    {
        QSettings result(currentFile, QSettings::IniFormat);
        const QSettings was(beforeFile, QSettings::IniFormat);
        const QSettings is(afterFile, QSettings::IniFormat);
        const QStringList keys = was.allKeys() + is.allKeys();
        for (const QString& key : QSet<QString>(keys.cbegin(), keys.cend())) {
            // Removed in after: removed here; new or changed: after's value; unchanged: current's
            // value kept, even where another program changed it.
            if (!is.contains(key))
                result.remove(key);
            else if (!was.contains(key) || was.value(key) != is.value(key))
                result.setValue(key, is.value(key));
        }
        // A failed sync returns after, so the merge is dropped rather than read back half done.
        result.sync();
        if (result.status() != QSettings::NoError)
            return after;
    }
    QFile file(currentFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : after;
}

bool SettingsWriteBack::writeFile(const QString& path, const QByteArray& bytes, QString* reason, bool* folderNotMade)
{
    // A link stays a link: its target is written.
    const QFileInfo entry(path);
    // A dangling link has no canonical path, so the link's own path is written and the link
    // replaced.
    const QString target = entry.isSymLink() && !entry.canonicalFilePath().isEmpty() ? entry.canonicalFilePath() : path;
    const QString folder = QFileInfo(target).absolutePath();
    // This failure leaves reason empty; only the flag tells it.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        *folderNotMade = true;
        return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = saveFileOpenError(file);
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *reason = saveFileError(file);
        file.cancelWriting();
        return false;
    }
    return commitSaveFile(file, reason);
}
