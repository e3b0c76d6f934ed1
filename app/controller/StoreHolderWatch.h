#pragma once

#include "StoreLock.h"

#include <QCoreApplication>
#include <QString>

// A store whose lock file holds the record of a program on another computer is taken
// only once that record stood still for two refresh periods: whether the program runs
// there is seen, not computed from the file's date. Meanwhile the user is told that
// Vorenda waits, in a small window that lets them stop waiting, or on standard error
// where no window can be shown.
class StoreHolderWatch
{
    Q_DECLARE_TR_FUNCTIONS(StoreHolderWatch)

public:
    // Watches while `lock`, on `folder`, says Watching; the result is the lock's when the
    // watch ends. The user's `stopText` button (and a request to end the program) stops
    // it: then nothing is taken, `stopped` is set and the result is Unavailable.
    static StoreLock::Result run(StoreLock& lock, const QString& folder, const QString& stopText, bool* stopped);
    // The window's text: `folder` last used on `host`, watched for `seconds`.
    static QString text(const QString& folder, const QString& host, int seconds);
};
