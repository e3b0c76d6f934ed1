/*
 * Words for the ways a store folder is lost, as StoreOwner reports them. reason() gives a short
 * sentence, and message() gives the full text for the user, saying what Vorenda does meanwhile.
 * Both show the folder with native separators. An Unreachable loss whose error says the path is
 * missing is told as a folder gone, not one that fails to answer. NoLoss gives an empty string.
 * The reason(const StoreOwner&) overload reads the loss, folder and error from the store, and asks
 * for the lock holder's host only for a taken store.
 */
#include "StoreLossText.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

// The store is missing from its path, as opposed to not answering there.
bool isAbsence(int error)
{
    // 0 counts as absence, so a loss with no system reason is told as the folder gone; ENOTDIR
    // covers a part of the path that is no folder any more.
    return error == 0 || error == ENOENT || error == ENOTDIR;
}

QString systemText(int error)
{
    // strerror's text comes in the locale's encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString StoreLossText::where(const QString& host)
{
    // An empty host, whether unknown or not read, falls back to the general words.
    return host.isEmpty() ? tr("on another computer") : tr("on the computer \"%1\"").arg(host);
}

QString StoreLossText::reason(StoreOwner::Loss loss, const QString& folder, const QString& host, int error)
{
    const QString named = QDir::toNativeSeparators(folder);
    switch (loss) {
    case StoreOwner::NotMounted:
        return tr("The drive of the Store Folder %1 is not mounted.").arg(named);
    case StoreOwner::Unreachable:
        if (isAbsence(error))
            return tr("The Store Folder %1 is not there any more.").arg(named);
        // The second argument tells translators which of %1 and %2 is the folder and which the
        // reason.
        return tr("The Store Folder %1 cannot be reached: %2.", "the folder, then the system's reason")
            .arg(named, systemText(error));
    case StoreOwner::Replaced:
        return tr("Another folder stands in the place of the Store Folder %1.").arg(named);
    case StoreOwner::Taken:
        return tr("The Store Folder %1 is in use by Vorenda %2.", "the folder, then where it is in use")
            .arg(named, where(host));
    case StoreOwner::NoLoss:
        break;
    }
    return QString();
}

QString StoreLossText::reason(const StoreOwner& store)
{
    const StoreOwner::Loss loss = store.loss();
    // For any loss but Taken the host is passed empty, so the lock file is not read.
    return reason(loss, store.folder(), loss == StoreOwner::Taken ? store.lockHolderHost() : QString(),
                  store.lossReason());
}

QString StoreLossText::message(StoreOwner::Loss loss, const QString& folder, const QString& host, int error)
{
    const QString named = QDir::toNativeSeparators(folder);
    switch (loss) {
    case StoreOwner::NotMounted:
        return tr("The Store Folder %1 cannot be reached: its drive was unmounted or disconnected.\n\nVorenda keeps "
                  "your changes and saves them as soon as the drive is mounted there again. Until then nothing is "
                  "saved.")
            .arg(named);
    case StoreOwner::Unreachable:
        if (isAbsence(error)) {
            // %1 stands twice in this text, and arg() fills both.
            return tr("The Store Folder %1 was renamed, moved or removed.\n\nVorenda keeps your changes and saves "
                      "them as soon as the folder is back under the name %1. A new folder of that name is not used. "
                      "Until then nothing is saved.")
                .arg(named);
        }
        return tr("The Store Folder %1 cannot be reached: %2.\n\nVorenda keeps your changes and saves them as soon "
                  "as it answers again. Until then nothing is saved.",
                  "the folder, then the system's reason")
            .arg(named, systemText(error));
    case StoreOwner::Replaced:
        return tr("Another folder stands in the place of the Store Folder %1: one mounted over it, or put there in "
                  "its place.\n\nVorenda keeps your changes and saves them as soon as the Store Folder itself is back "
                  "there. The other folder is not used. Until then nothing is saved.")
            .arg(named);
    case StoreOwner::Taken:
        return tr("The Store Folder %1 is now in use by Vorenda %2: it took the folder over while this Vorenda "
                  "could not keep it (asleep, or cut off from the network).\n\nThis Vorenda saves nothing into it "
                  "any more, so that neither writes over the changes of the other. You can keep your cabinets as "
                  "they are here in a new folder beside the Store Folder, or quit.",
                  "the folder, then where it is in use")
            .arg(named, where(host));
    case StoreOwner::NoLoss:
        break;
    }
    return QString();
}
