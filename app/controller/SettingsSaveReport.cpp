#include "SettingsSaveReport.h"

#include "FailedSaves.h"
#include "SaveFileCommit.h"
#include "VorendaGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

void SettingsSaveReport::report(bool written)
{
    const QString path = QSettings().fileName();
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
    failures.failed(path, tr("the settings"), reason(path));
}

QString SettingsSaveReport::reason(const QString& path)
{
    // QSettings keeps the system's reason to itself: the file is opened for writing as
    // it writes it, to hear what the system says.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return FailedSaves::folderNotMade(folder);
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return saveFileOpenError(probe);
    probe.cancelWriting();
    QFile file(path);
    if (file.exists() && !file.open(QIODevice::ReadWrite | QIODevice::Append))
        return file.errorString();
    return tr("The settings file could not be written.");
}
