#include "StoreFolderLock.h"

#include "LockHolderRecord.h"
#include "MessageDialog.h"
#include "StoreHolderWatch.h"
#include "StoreLock.h"
#include "StoreOwner.h"
#include "StoreWriter.h"
#include "StoreWriterCall.h"
#include "StoreWriterWait.h"
#include "UnlockedStoreQuestion.h"
#include "VorendaGlobal.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

bool StoreFolderLock::take(int* exitStatus)
{
    *exitStatus = 0;
    if (VorendaGlobal::readOnlyConfig)
        return true;
    // Named as every other message names it: without a separator at its end.
    const QString folder = QDir::cleanPath(QFileInfo(VorendaGlobal::getRootLocation()).absoluteFilePath());
    StoreLock& lock = StoreLock::ofProcess();
    StoreLock::Result result = lock.lock(folder);
    if (result == StoreLock::Watching) {
        bool stopped = false;
        result = StoreHolderWatch::run(lock, folder, tr("Quit"), &stopped);
        if (stopped)
            return false;
    }
    switch (result) {
    case StoreLock::Locked:
        keepFresh();
        return true;
    case StoreLock::Unavailable: {
        const QString reason = UnlockedStoreQuestion::reason(folder, lock);
        VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: \"%1\" cannot be locked: %2").arg(folder, reason));
        if (UnlockedStoreQuestion::startAnyway(folder, lock)) {
            VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: Started without the lock, as the user chose"));
            return true;
        }
        *exitStatus = UnlockedStoreQuestion::canBeAsked() ? 0 : 1;
        return false;
    }
    case StoreLock::HeldElsewhere:
    case StoreLock::Watching:
        break;
    }
    const QString host = lock.holderHost();
    VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: \"%1\" is in use on the host \"%2\"; not started")
                                .arg(folder, host));
    qWarning("Vorenda: the store folder \"%s\" is in use on the host \"%s\"; not started", qPrintable(folder),
             qPrintable(host));
    if (!UnlockedStoreQuestion::canBeAsked()) {
        *exitStatus = 1;
        return false;
    }
    MessageDialog message;
    message.exec(nullptr, heldText(folder, host), MessageDialog::Warning, MessageDialog::OkButton);
    return false;
}

void StoreFolderLock::open()
{
    if (VorendaGlobal::readOnlyConfig)
        return;
    const QString folder = QDir::cleanPath(QFileInfo(VorendaGlobal::getRootLocation()).absoluteFilePath());
    // On the writer, once a store moved: the new folder may not answer.
    auto error = std::make_shared<int>(0);
    const bool ran = StoreWriterCall::run(
        QStringLiteral("StoreFolderLock:open"),
        [folder, error] { *error = StoreOwner::ofProcess().open(folder) ? 0 : errno; }, StoreWriterWait::silence);
    if (!ran)
        VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: \"%1\" does not answer; opened once it does").arg(folder));
    else if (*error != 0)
        VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: \"%1\" cannot be opened: %2")
                                    .arg(folder, QString::fromLocal8Bit(std::strerror(*error))));
}

void StoreFolderLock::keepFresh()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(LockHolderRecord::refreshMilliseconds());
    // On the writer's thread: a store that does not answer stops it alone, never a window.
    auto lost = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [lost] {
        StoreWriter::ofProcess().submit(QStringLiteral("StoreFolderLock:refresh"), [lost] {
            StoreLock& lock = StoreLock::ofProcess();
            const bool held = !lock.isLocked() || lock.refresh();
            // Taken away (by hand, or by another session that saw the record stand still
            // while this computer slept): the lock writes nothing more into the other's
            // record; logged once. The store's owner stops every write into it from now on
            // and has the user told, also before the next change.
            if (!held && !*lost)
                VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: The lock file is no longer this program's: "
                                                       "another session took the store; its record is no longer "
                                                       "refreshed"));
            *lost = !held;
            StoreOwner::ofProcess().isStillOurs();
        });
    });
    timer->start();
}

QString StoreFolderLock::heldText(const QString& folder, const QString& host)
{
    const QString where = host.isEmpty() ? tr("on another computer") : tr("on the computer \"%1\"").arg(host);
    return tr("The Store Folder %1 is in use by Vorenda %2.\n\nVorenda does not start here, so that neither "
              "writes over the changes of the other. Please quit Vorenda there first.",
              "the folder, then where it is in use")
        .arg(QDir::toNativeSeparators(folder), where);
}

void StoreFolderLock::follow(const QString& folder)
{
    StoreLock& lock = StoreLock::ofProcess();
    // Nothing follows where nothing was held: a read-only configuration, or a start
    // without a lock the user chose or none could be had on (the user knows). A lock
    // lost without evidence, to be taken again, follows.
    if (lock.folder().isEmpty() && !lock.holdsFolder())
        return;
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Taken on the writer: the new folder may not answer, and no window waits for it.
    auto taken = std::make_shared<StoreLock::Result>(StoreLock::Unavailable);
    if (!StoreWriterCall::run(
            QStringLiteral("StoreFolderLock:follow"),
            [path, taken] { *taken = StoreLock::ofProcess().lock(path); }, StoreWriterWait::silence)) {
        tellNotFollowed(path, tr("The new Store Folder %1 does not answer, and cannot be locked now. Another "
                                 "Vorenda could use it at the same time and overwrite your changes.",
                                 "the folder")
                                  .arg(QDir::toNativeSeparators(path)));
        return;
    }
    StoreLock::Result result = *taken;
    if (result == StoreLock::Watching) {
        bool stopped = false;
        result = StoreHolderWatch::run(lock, path, tr("Stop Waiting"), &stopped);
        // Not waited for: as good as in use there.
        if (stopped)
            result = StoreLock::HeldElsewhere;
    }
    if (result == StoreLock::Locked)
        return;
    // The files are saved there from now on all the same, as the move is done; what was
    // held stays held, and the user knows the new folder is not.
    const QString text = result == StoreLock::HeldElsewhere
        ? tr("The new Store Folder %1 is in use by Vorenda %2. Both now save into it and can overwrite each "
             "other's changes: please quit Vorenda on one of them.",
             "the folder, then where it is in use")
              .arg(QDir::toNativeSeparators(path),
                   lock.holderHost().isEmpty() ? tr("on another computer")
                                               : tr("on the computer \"%1\"").arg(lock.holderHost()))
        : tr("The new Store Folder %1 cannot be locked. Another Vorenda could use it at the same time and "
             "overwrite your changes.\n\n%2",
             "the folder, then why it cannot be locked")
              .arg(QDir::toNativeSeparators(path), UnlockedStoreQuestion::reason(path, lock));
    tellNotFollowed(path, text);
}

void StoreFolderLock::tellNotFollowed(const QString& path, const QString& text)
{
    VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: The new store folder \"%1\" could not be locked: %2")
                                .arg(path, text));
    if (!UnlockedStoreQuestion::canBeAsked()) {
        qWarning("Vorenda: %s", qPrintable(text));
        return;
    }
    MessageDialog message;
    message.exec(nullptr, text, MessageDialog::Warning, MessageDialog::OkButton);
}
