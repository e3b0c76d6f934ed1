#pragma once

#include <QCoreApplication>

// The store folder held by this program alone: taken at the start, before anything is
// read from it or written into it. Where a program of another session holds it, the user
// is told which host that is, and this one does not start.
class StoreFolderLock
{
    Q_DECLARE_TR_FUNCTIONS(StoreFolderLock)

public:
    // True when this program may use the store folder; false after telling the user
    // that another one holds it. A read-only configuration writes nothing into the
    // folder and may be shared by many: it takes no lock.
    static bool take();

    // The text that tells the user `folder` is held on `host` (empty when unknown).
    static QString heldText(const QString& folder, const QString& host);

    // The store moved to `folder`: the lock follows it.
    static void follow(const QString& folder);
};
