#pragma once

#include "IsolatedJob.h"

#include <QDir>

// For a test that starts isolated jobs in its own process: the threads running at its
// start beside the test's own (QtTest's watchdog, the platform's) are the harness's,
// asleep while a job forks.
inline void allowHarnessThreads()
{
    const int threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    IsolatedJob::setIdleThreads(threads - 1);
}
