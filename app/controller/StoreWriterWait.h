#pragma once

#include <QCoreApplication>
#include <QStringList>

// The quit waits for the writers (StoreWriter: the store's and the settings') to finish
// the saves handed to them. A folder that answers ends them at once; one that does not (a
// drive or server gone) gets a window that says what the quit waits for and which files
// are not saved yet, and lets the user quit anyway. Without anyone to ask (a session's
// end, a termination signal) the quit waits while the writers go on, and not for a folder
// that stopped answering.
class StoreWriterWait
{
    Q_DECLARE_TR_FUNCTIONS(StoreWriterWait)

public:
    enum Answer { Finished, QuitAnyway, Cancelled };
    // A writer that ends no job for this long (ms) waits on a store that does not answer.
    static constexpr int silence = 10000;

    // Waits for the writer; the window shows after a moment without its end.
    static Answer beforeQuit();
    // Waits for the writer without a window while it answers; false, after logging what
    // is not saved, when it stopped answering or the user chose to quit without it.
    static bool atSessionEnd();
    // The store lock is given back by the writer, the only thread that waits on the
    // store; where it does not answer, the program ends at once with `status`, without
    // the steps of its end that would wait on the store.
    static int releaseStore(int status);
    // The files still waiting for the writer, as the user knows them.
    static QStringList waitingFiles();

private:
    static QString text();
    // The user's settings file as the writer's key names it, empty where QSettings
    // writes it itself.
    static QString settingsFile();
    static void logNotSaved();
};
