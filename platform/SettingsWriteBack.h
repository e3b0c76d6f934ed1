#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <functional>

class QObject;

// While the program runs, QSettings reads, locks and writes a copy of the user's settings
// file in the user's private runtime folder, which lives in memory; the user's own file is
// written only by a writer thread of its own (StoreWriter::ofSettings). So a settings
// folder that does not answer (a home on a network or FUSE server gone) holds up no
// window: the copy's bytes are handed over after each of its writes, the writer writes
// them as every stored file is written (a new file, synced, renamed over the old one; a
// link stays a link), and the outcome comes back on the GUI thread.
class SettingsWriteBack
{
public:
    // From now on the user's file at `userFile` is written from the copy at `copyFile`;
    // `onDisk` is what the user's file holds now (empty where there is none). Starts the
    // settings' writer thread.
    static void start(const QString& userFile, const QString& copyFile, const QByteArray& onDisk);
    // Nothing more is handed over: at the program's end.
    static void stop();
    static bool isActive();
    // The user's settings file, and the copy QSettings reads and writes.
    static QString userFile();
    static QString copyFile();

    // Hands the copy's bytes to the writer, unless the user's file holds them already and
    // no write of it waits. `done(written)` runs on `context`'s thread once they are on
    // disk or have failed, at once where nothing was handed over; nothing
    // happens while inactive. Safe from any thread.
    static void handOver(QObject* context = nullptr, std::function<void(bool written)> done = nullptr);
    // Why the last write of the user's file failed, in the system's words; empty after
    // one that succeeded. `folderNotMade`: the file's folder could not be made.
    static QString lastFailure(bool* folderNotMade = nullptr);

    // Writes `bytes` over the file at `path` (a link's target for a link), making its
    // folder where it is missing; the system's reason when that fails.
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* reason, bool* folderNotMade);
    // `current` with the changes from `before` to `after` made in it, each key as QSettings
    // reads it: what another program wrote into the file stays, where this one did not
    // change the same key.
    static QByteArray mergedOver(const QByteArray& current, const QByteArray& before, const QByteArray& after);

private:
    static QMutex mutex;
    static QString user;
    static QString copy;
    // The copy's bytes last written into the user's file: its changes since are this
    // program's.
    static QByteArray ours;
    static QString failure;
    static bool noFolder;
    static bool active;
};
