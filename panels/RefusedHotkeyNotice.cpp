/*
 * Reports global hotkeys that could not be bound, and window commands whose every key another
 * program holds, in one non-modal warning. refused() and heldForCommand() queue keys and call
 * tellSoon(), which schedules tell() once through a zero-delay timer, so everything queued before
 * the event loop next runs ends up in a single message. The `told` set keeps each key from being
 * reported twice, and heldWindowKeys remembers, for each window key already looked at, whether
 * another program holds it.
 */
#include "RefusedHotkeyNotice.h"

#include "ControllerLink.h"
#include "HotkeyManager.h"
#include "HotkeyRefusal.h"
#include "VorendaGlobal.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// A QPointer turns null when the notice is destroyed with its parent, after which install() makes
// a new one and checkWindowKeys() does nothing.
QPointer<RefusedHotkeyNotice> installedNotice;

} // namespace

RefusedHotkeyNotice::RefusedHotkeyNotice(QObject* parent)
    : QObject(parent)
{
    connect(HotkeyManager::instance(), &HotkeyManager::registrationRefused, this, &RefusedHotkeyNotice::refused);
}

RefusedHotkeyNotice* RefusedHotkeyNotice::install()
{
    // Parented to the hotkey manager, so the notice lives exactly as long as the manager it
    // listens to.
    if (!installedNotice)
        installedNotice = new RefusedHotkeyNotice(HotkeyManager::instance());
    return installedNotice;
}

QString RefusedHotkeyNotice::actionOf(const QKeySequence& key)
{
    // Command keys are looked up only when a controller link is installed, and cabinet keys
    // always; the first match wins, so commands come before cabinets.
    QList<HotkeyRefusal::Taken> known;
    if (const ControllerLink* link = ControllerLink::installed()) {
        const ControllerPreferences preferences = link->preferences(VorendaGlobal::main);
        known = HotkeyRefusal::commands(preferences.showAllKey, preferences.hideAllKey, preferences.quickSearchKey);
    }
    known += HotkeyRefusal::cabinets();
    for (const HotkeyRefusal::Taken& taken : qAsConst(known)) {
        // The empty check keeps an unset key from matching.
        if (!taken.key.isEmpty() && taken.key == key)
            return taken.cabinet ? tr("show the cabinet “%1”").arg(taken.owner) : taken.owner;
    }
    return QString();
}

QString RefusedHotkeyNotice::lineFor(const QKeySequence& key)
{
    const QString name = key.toString(QKeySequence::NativeText);
    const QString action = actionOf(key);
    return action.isEmpty() ? tr("The hotkey %1 could not be set up.").arg(name)
                            : tr("The hotkey %1 for “%2” could not be set up.").arg(name, action);
}

void RefusedHotkeyNotice::checkWindowKeys(const QList<QAction*>& actions)
{
    if (!installedNotice)
        return;
    for (const QAction* action : actions) {
        const QList<QKeySequence> keys = action->shortcuts();
        // An action with no shortcuts starts false and is never reported. With keys A and B, where
        // only A is held elsewhere, the result is false.
        bool allHeld = !keys.isEmpty();
        for (const QKeySequence& key : keys) {
            auto known = installedNotice->heldWindowKeys.find(key);
            if (known == installedNotice->heldWindowKeys.end())
                known = installedNotice->heldWindowKeys.insert(key, HotkeyManager::isHeldElsewhere(key));
            allHeld = allHeld && known.value();
        }
        // A command with one key left free still has a key.
        if (allHeld)
            installedNotice->heldForCommand(keys.first(), action->iconText());
    }
}

void RefusedHotkeyNotice::heldForCommand(const QKeySequence& key, const QString& command)
{
    if (told.contains(key))
        return;
    told.insert(key);
    waitingCommands.append({key, command});
    tellSoon();
}

void RefusedHotkeyNotice::refused(const QKeySequence& key)
{
    // The `waiting` check stops a second refusal of the same key from queuing it twice before
    // tell() runs.
    if (told.contains(key) || waiting.contains(key))
        return;
    waiting.append(key);
    tellSoon();
}

void RefusedHotkeyNotice::tellSoon()
{
    // The names are read once the binding that refused has ended.
    if (tellingSoon)
        return;
    tellingSoon = true;
    QTimer::singleShot(0, this, &RefusedHotkeyNotice::tell);
}

void RefusedHotkeyNotice::tell()
{
    tellingSoon = false;
    QStringList lines;
    for (const QKeySequence& key : qAsConst(waiting)) {
        // Marked as told even when it is dropped below, so a later refusal of the same key is
        // ignored.
        told.insert(key);
        // A key given up meanwhile (changed in Preferences) is no longer news.
        if (HotkeyManager::isRefused(key))
            lines << lineFor(key);
    }
    waiting.clear();
    // Only refused hotkeys get the advice to pick another key in Preferences; command lines alone
    // get just the explanation.
    const bool hotkeys = !lines.isEmpty();
    for (const QPair<QKeySequence, QString>& command : qAsConst(waitingCommands))
        lines << tr("The key %1 for “%2” does not reach the program; the menu still offers “%2”.")
                     .arg(command.first.toString(QKeySequence::NativeText), command.second);
    waitingCommands.clear();
    if (lines.isEmpty())
        return;
    lines << (hotkeys ? tr("Another program, often the window manager, already uses the key. "
                           "Choose another key in Preferences.")
                      : tr("Another program, often the window manager, already uses the key."));
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Hotkey Not Available"), lines.join(QLatin1String("\n\n")),
                                QMessageBox::Ok);
    box->setObjectName(QStringLiteral("refusedHotkeyNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Nothing waits for the answer: the status menu and the cabinets stay usable meanwhile
    // (a message box is modal unless told otherwise).
    box->setModal(false);
    // Still open when the session ends, it goes with it.
    connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    box->show();
}
