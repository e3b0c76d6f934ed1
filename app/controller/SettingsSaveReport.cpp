#include "SettingsSaveReport.h"

#include "FailedSaves.h"
#include "RuntimeFolder.h"
#include "SaveFileCommit.h"
#include "SettingsWriteBack.h"
#include "VorendaGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Writes `bytes` bytes into `probe` and to the disk, as a save of that size would; the
// system's reason when that fails, else empty.
QString probeWrite(QSaveFile& probe, qint64 bytes)
{
    const QByteArray block(int(std::min<qint64>(bytes, 64 * 1024)), ' ');
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        const qint64 part = std::min<qint64>(left, block.size());
        if (probe.write(block.constData(), part) != part)
            return saveFileError(probe);
    }
    if (!probe.flush())
        return saveFileError(probe);
    // Some file systems find no room only when the data reaches the disk.
    if (::fsync(probe.handle()) != 0 && errno != EINVAL)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

} // namespace

void SettingsSaveReport::report(bool written)
{
    // Where QSettings writes a copy in memory, the user's file is what the user knows.
    const bool beside = SettingsWriteBack::isActive();
    const QString path = beside ? SettingsWriteBack::userFile() : QSettings().fileName();
    FailedSaves& failures = FailedSaves::instance();
    const bool failing = failures.contains(path);
    if (written) {
        if (failing) {
            VorendaGlobal::addToLog(QStringLiteral("VorendaMain: The settings \"%1\" are saved again").arg(path));
            failures.saved(path);
        }
        return;
    }
    // Logged once per spell of failures: it is tried again at every tick.
    if (!failing)
        VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Saving the settings \"%1\" failed").arg(path));
    failures.failed(path, tr("the settings"), beside ? writeBackReason(path) : reason(path));
}

QString SettingsSaveReport::writeBackReason(const QString& path)
{
    // The writer thread heard the system's reason; only a copy that could not be written
    // in memory is asked again here.
    bool folderNotMade = false;
    const QString said = SettingsWriteBack::lastFailure(&folderNotMade);
    if (folderNotMade)
        return FailedSaves::folderNotMade(QFileInfo(path).absolutePath());
    return said.isEmpty() ? reason(QSettings().fileName()) : said;
}

QString SettingsSaveReport::reason(const QString& path)
{
    // QSettings keeps the system's reason to itself: what it does is done again, beside
    // the file, to hear what the system says. A new file of the size it writes, which is
    // dropped, never the file itself.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return FailedSaves::folderNotMade(folder);
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return saveFileOpenError(probe);
    const QString written = probeWrite(probe, std::max(writtenSize(), QFileInfo(path).size()));
    probe.cancelWriting();
    if (!written.isEmpty())
        return written;
    QFile file(path);
    if (file.exists() && !file.open(QIODevice::ReadWrite | QIODevice::Append))
        return file.errorString();
    return tr("The settings file could not be written.");
}

qint64 SettingsSaveReport::writtenSize()
{
    // QSettings' own writer, on the same keys and values, in the user's private folder.
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return 0;
    QTemporaryFile copyFile(folder + QStringLiteral("settings-size-XXXXXX.conf"));
    if (!copyFile.open())
        return 0;
    copyFile.close();
    {
        // The file's own keys, without those of the files QSettings falls back on.
        const QSettings settings(QSettings().fileName(), QSettings::IniFormat);
        QSettings copy(copyFile.fileName(), QSettings::IniFormat);
        for (const QString& key : settings.allKeys())
            copy.setValue(key, settings.value(key));
        copy.sync();
        if (copy.status() != QSettings::NoError)
            return 0;
    }
    return QFileInfo(copyFile.fileName()).size();
}
