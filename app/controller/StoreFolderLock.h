#pragma once

#include <QCoreApplication>

// The store folder held by this program alone: taken at the start, before anything is
// read from it or written into it. Where a program of another session holds it, the user
// is told which host that is, and this one does not start; where its lock file names a
// program on another computer, whether that one still runs is watched first
// (StoreHolderWatch); where it cannot be held for another reason, the user decides
// whether to start without it.
class StoreFolderLock
{
    Q_DECLARE_TR_FUNCTIONS(StoreFolderLock)

public:
    // True when this program may use the store folder: it holds it, or the user chose to
    // start without the lock that could not be had. False after telling the user why
    // not, on standard error where no window can be shown; `exitStatus` is then the
    // program's: 0 after the user's answer, 1 where nobody could answer. A read-only
    // configuration writes nothing into the folder and may be shared by many: it takes
    // no lock.
    static bool take(int* exitStatus);

    // Opens the store folder, confirmed and taken, as the one every write of the store
    // goes to (StoreOwner); nothing in a read-only configuration.
    static void open();

    // The text that tells the user `folder` is held on `host` (empty when unknown).
    static QString heldText(const QString& folder, const QString& host);

    // The store moved to `folder`: the lock follows it. Where the new folder cannot be
    // held, the user is told, and the old lock is kept.
    static void follow(const QString& folder);

private:
    // Tells the user `text`: the lock did not follow the store to `path`.
    static void tellNotFollowed(const QString& path, const QString& text);
    // Keeps the held lock's record fresh, for starts on other computers, while the
    // program runs and the lock is still its own.
    static void keepFresh();
};
