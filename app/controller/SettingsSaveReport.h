#pragma once

#include <QCoreApplication>
#include <QString>

// The settings file's saves go the way every file's go: a failure is logged, noted with
// the system's reason and told once until a save succeeds, and the question at quit
// lists it while it still fails.
class SettingsSaveReport
{
    Q_DECLARE_TR_FUNCTIONS(SettingsSaveReport)

public:
    // After a write of the settings file: `written` when everything reached the disk.
    static void report(bool written);
    // Why the settings file at `path` cannot be written now, as the system says it.
    static QString reason(const QString& path);
    // How many bytes the settings file takes as QSettings writes what the program's
    // settings hold now (its changes not yet written too).
    static qint64 writtenSize();

private:
    // Why the writer thread could not write the user's file at `path`.
    static QString writeBackReason(const QString& path);
};
