#pragma once

#include <QString>
#include <QStringList>

// Starts a program that lives on by itself, as the desktop starts one: in a session of
// its own, no child of ours once started, and nothing waits for it. Unlike
// QProcess::startDetached, nothing of ours runs between the fork and the start: Qt's
// child allocates memory, which hangs for good when another thread held the allocator's
// lock at the fork (seen with the address sanitizer's allocator on a busy machine).
//
// A start is told only once the program runs: a folder that cannot be entered or a file
// the system cannot run (a script whose interpreter is missing, a binary of another
// architecture) comes back with the system's error number. No shell steps in for a file
// that is no program.
namespace DetachedStart {

// Where a start stopped.
enum class Step {
    None,    // the program runs
    Folder,  // its working folder could not be entered
    Program, // the system did not run the program file
    System   // no process could be made for it
};

struct Result
{
    Step failedAt = Step::None;
    int error = 0;     // the system's error number of the failed step
    QString program;   // the program file asked for
    QString folder;    // the working folder asked for, empty for ours

    bool started() const { return failedAt == Step::None; }
    // What went wrong, in English, for the log.
    QString logText() const;
};

// Runs the program file `executable` with `arguments`, in `workingDirectory` (empty:
// ours), with our environment.
Result start(const QString& executable, const QStringList& arguments, const QString& workingDirectory = QString());

} // namespace DetachedStart
