#include "SettingsWriteBack.h"

#include "SaveFileCommit.h"
#include "StoreWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

#include <memory>

namespace {

// Larger than any settings file QSettings writes: the copy is read whole.
constexpr qint64 largestCopy = qint64(64) << 20;

} // namespace

QMutex SettingsWriteBack::mutex;
QString SettingsWriteBack::user;
QString SettingsWriteBack::copy;
QByteArray SettingsWriteBack::written;
QString SettingsWriteBack::failure;
bool SettingsWriteBack::noFolder = false;
bool SettingsWriteBack::active = false;

void SettingsWriteBack::start(const QString& userFile, const QString& copyFile, const QByteArray& onDisk)
{
    QMutexLocker locker(&mutex);
    user = userFile;
    copy = copyFile;
    written = onDisk;
    failure.clear();
    noFolder = false;
    active = true;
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
    if (!readable || (bytes == written && !writer.isWaiting(path))) {
        if (!readable)
            failure = file.errorString();
        locker.unlock();
        if (done)
            done(readable);
        return;
    }
    locker.unlock();
    auto outcome = std::make_shared<bool>(false);
    writer.submit(
        path,
        [path, bytes, outcome] {
            QString reason;
            bool folderNotMade = false;
            *outcome = writeFile(path, bytes, &reason, &folderNotMade);
            QMutexLocker locker(&mutex);
            if (*outcome)
                written = bytes;
            failure = reason;
            noFolder = folderNotMade;
        },
        context, done ? std::function<void()>([done, outcome] { done(*outcome); }) : std::function<void()>());
}

bool SettingsWriteBack::writeFile(const QString& path, const QByteArray& bytes, QString* reason, bool* folderNotMade)
{
    // A link stays a link: its target is written.
    const QFileInfo entry(path);
    const QString target = entry.isSymLink() && !entry.canonicalFilePath().isEmpty() ? entry.canonicalFilePath() : path;
    const QString folder = QFileInfo(target).absolutePath();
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
