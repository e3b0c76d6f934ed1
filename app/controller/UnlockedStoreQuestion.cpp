/*
 * Asks the user whether to start while the store folder cannot be locked, and words why it cannot.
 * startAnyway asks only where a window can be shown; otherwise it warns on standard error and
 * returns false, so the program does not start. The reason is chosen from the lock's obstacle, and
 * the system's error text is added for the obstacles where one applies.
 */
#include "UnlockedStoreQuestion.h"

#include "FileErrorText.h"
#include "MessageDialog.h"
#include "StoreLock.h"

#include <QDir>
#include <QGuiApplication>

bool UnlockedStoreQuestion::canBeAsked()
{
    // The offscreen and minimal platforms show no window to a user, so a question there would
    // never be answered.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool UnlockedStoreQuestion::startAnyway(const QString& folder, const StoreLock& lock)
{
    if (!canBeAsked()) {
        qWarning("Vorenda: the store folder \"%s\" cannot be locked: %s Not started: nobody can be asked whether "
                 "to start without the lock.",
                 qPrintable(folder), qPrintable(reason(folder, lock)));
        // Without anyone to ask, starting unlocked is refused rather than assumed.
        return false;
    }
    enum { Quit, StartAnyway };
    // Quit comes first, as the default; Escape and the window's close button quit too.
    return MessageDialog().choose(nullptr, text(folder, lock), MessageDialog::Warning,
                                  {tr("Quit"), tr("Start Anyway")}, Quit)
        == StartAnyway;
}

QString UnlockedStoreQuestion::text(const QString& folder, const StoreLock& lock)
{
    return tr("Vorenda cannot lock the Store Folder %1. Another Vorenda could then use it at the same time, in "
              "another session or on another computer, and each would overwrite the other's changes.\n\n%2\n\n"
              "Start anyway only if you are sure that no other Vorenda uses this Store Folder.",
              "the folder, then why it cannot be locked")
        .arg(QDir::toNativeSeparators(folder), reason(folder, lock));
}

QString UnlockedStoreQuestion::reason(const QString& folder, const StoreLock& lock)
{
    const QString lockFile = QDir::toNativeSeparators(StoreLock::lockFilePath(folder));
    // The error text is built for every obstacle but used only for FolderUnusable, CannotCreate
    // and LockRefused.
    const QString error = FileErrorText::forCode(lock.errorNumber());
    switch (lock.obstacle()) {
    case StoreLock::FolderUnusable:
        return tr("The folder cannot be opened: %1.").arg(error);
    case StoreLock::CannotCreate:
        return tr("Its lock file %1 cannot be made or opened: %2.").arg(lockFile, error);
    case StoreLock::NotAFile:
        return tr("Where its lock file %1 belongs, there is a folder, a link or something else that is not a "
                  "file. Remove it, then start Vorenda again.")
            .arg(lockFile);
    case StoreLock::NotOwnFile:
        return tr("Its lock file %1 belongs to another user. Remove it, then start Vorenda again.")
            .arg(lockFile);
    // Unlike NotOwnFile, this names a lock whose holder has ended and explains why it still cannot
    // be taken over here.
    case StoreLock::Unreplaceable:
        return tr("Its lock file %1 was left by a Vorenda that has ended, and can be neither replaced nor written "
                  "here: it belongs to another user, and the folder lets only its owner remove it. Ask them or an "
                  "administrator to remove it, then start Vorenda again.")
            .arg(lockFile);
    case StoreLock::LockRefused:
        return tr("The file system does not lock its lock file %1: %2.").arg(lockFile, error);
    // NoObstacle, like any value not listed, gives an empty reason, which then fills the text's
    // middle paragraph.
    case StoreLock::NoObstacle:
        break;
    }
    return QString();
}
