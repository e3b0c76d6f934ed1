/*
 * Implements ControllerLink by forwarding each call to a VorendaMain's own members. Each method
 * accepts a null controller, then skips the controller part and returns an empty value: default
 * preferences, false or nullptr. ensureInstalled must run before the link is used; it installs one
 * shared instance only when no link is installed yet.
 */
#include "VorendaMainLink.h"

#include "StoreFolderLock.h"
#include "VorendaMain.h"

#include <QSystemTrayIcon>

void VorendaMainLink::ensureInstalled()
{
    // A function-local static lives until the program exits, so the pointer handed to install
    // never dangles.
    static VorendaMainLink link;
    if (!ControllerLink::installed())
        ControllerLink::install(&link);
}

ControllerPreferences VorendaMainLink::preferences(const VorendaMain* controller) const
{
    ControllerPreferences preferences;
    if (!controller)
        return preferences;
    preferences.runAtStartup = controller->runAtStartup;
    preferences.autoUpdates = controller->autoUpdates;
    preferences.showKiosk = controller->showKiosk;
    preferences.showAllKey = controller->showAllKey;
    preferences.hideAllKey = controller->hideAllKey;
    preferences.quickSearchKey = controller->quickSearchKey;
    return preferences;
}

void VorendaMainLink::setPreferences(VorendaMain* controller, const ControllerPreferences& preferences)
{
    if (!controller)
        return;
    controller->runAtStartup = preferences.runAtStartup;
    controller->autoUpdates = preferences.autoUpdates;
    controller->showKiosk = preferences.showKiosk;
    // The three keys are passed together through setHotkeys rather than assigned like the flags
    // above.
    controller->setHotkeys(preferences.showAllKey, preferences.hideAllKey, preferences.quickSearchKey);
}

void VorendaMainLink::save(VorendaMain* controller)
{
    if (controller)
        controller->save();
}

void VorendaMainLink::storeMoved(VorendaMain* controller, const QString& from, const QString& to)
{
    // Held before anything is saved into it, and every write goes there from now on.
    StoreFolderLock::follow(to);
    StoreFolderLock::open();
    // The lock follows the new folder even when no controller is given.
    if (controller)
        controller->storeMoved(from, to);
}

bool VorendaMainLink::showTrayMessage(VorendaMain* controller, const QString& title, const QString& text, int icon,
                                      int msecs)
{
    // False tells the caller that no message was shown: no tray icon, no system tray, or a tray
    // without balloon messages.
    if (!controller || !controller->trayIcon || !QSystemTrayIcon::isSystemTrayAvailable()
        || !QSystemTrayIcon::supportsMessages())
        return false;
    // The caller must pass an int that is a valid QSystemTrayIcon::MessageIcon value.
    controller->trayIcon->showMessage(title, text, QSystemTrayIcon::MessageIcon(icon), msecs);
    return true;
}

QAction* VorendaMainLink::quitAction(const VorendaMain* controller) const
{
    return controller ? controller->quitAction : nullptr;
}
