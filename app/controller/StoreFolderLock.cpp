#include "StoreFolderLock.h"

#include "MessageDialog.h"
#include "StoreLock.h"
#include "VorendaGlobal.h"

#include <QDir>
#include <QFileInfo>

bool StoreFolderLock::take()
{
    if (VorendaGlobal::readOnlyConfig)
        return true;
    const QString folder = QFileInfo(VorendaGlobal::getRootLocation()).absoluteFilePath();
    StoreLock& lock = StoreLock::ofProcess();
    switch (lock.lock(folder)) {
    case StoreLock::Locked:
        return true;
    case StoreLock::Unavailable:
        // No lock file can be made where no file can be saved either: the saves say so.
        VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: No lock could be made in \"%1\"").arg(folder));
        return true;
    case StoreLock::HeldElsewhere:
        break;
    }
    const QString host = lock.holderHost();
    VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: \"%1\" is in use on the host \"%2\"; not started")
                                .arg(folder, host));
    qWarning("Vorenda: the store folder \"%s\" is in use on the host \"%s\"; not started", qPrintable(folder),
             qPrintable(host));
    MessageDialog message;
    message.exec(nullptr, heldText(folder, host), MessageDialog::Warning, MessageDialog::OkButton);
    return false;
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
    if (!lock.isLocked())
        return;
    const QString path = QFileInfo(folder).absoluteFilePath();
    if (lock.lock(path) != StoreLock::Locked) {
        // The files are saved there from now on all the same: the move is done.
        VorendaGlobal::addToLog(QStringLiteral("StoreFolderLock: The new store folder \"%1\" could not be locked")
                                    .arg(path));
    }
}
