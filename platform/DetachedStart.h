#pragma once

#include <QString>
#include <QStringList>

// Starts a program that lives on by itself, as the desktop starts one: in a session of
// its own, no child of ours once started, and nothing waits for it. Unlike
// QProcess::startDetached, nothing of ours runs between the fork and the start: Qt's
// child allocates memory, which hangs for good when another thread held the allocator's
// lock at the fork (seen with the address sanitizer's allocator on a busy machine).
namespace DetachedStart {

// Runs the program file `executable` with `arguments`, in `workingDirectory` (empty:
// ours). False when it cannot be started there.
bool start(const QString& executable, const QStringList& arguments, const QString& workingDirectory = QString());

} // namespace DetachedStart
