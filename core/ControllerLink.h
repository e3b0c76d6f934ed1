#pragma once

#include "InstalledLink.h"

#include <QKeySequence>
#include <QString>

class QAction;
class VorendaMain;

// The controller's switches and global hotkeys that the preferences panel edits.
struct ControllerPreferences
{
    bool runAtStartup = true;
    bool autoUpdates = true;
    bool showKiosk = true;
    QKeySequence showAllKey;
    QKeySequence hideAllKey;
    QKeySequence quickSearchKey;
};

// What the panels and cabinets ask of the controller. Their libraries lie below the
// controller's and cannot call it, so the controller installs its link when it is
// built; until then installed() is null.
class ControllerLink : public InstalledLink<ControllerLink>
{
public:
    virtual ~ControllerLink() = default;

    virtual ControllerPreferences preferences(const VorendaMain* controller) const = 0;
    // Stores the switches and the hotkeys; each hotkey is bound again to its target
    // and the menu entries show the new keys.
    virtual void setPreferences(VorendaMain* controller, const ControllerPreferences& preferences) = 0;
    // Writes the settings and the main data file.
    virtual void save(VorendaMain* controller) = 0;
    // The store folder moved from `from` to `to` (both ending with a separator) and is
    // in use: every file is saved into it, the cabinets' changes not yet on the disk
    // too. Files that fail there are noted in FailedSaves.
    virtual void storeMoved(VorendaMain* controller, const QString& from, const QString& to) = 0;
    // A notice from the status icon, where the desktop has a tray; `icon` is a
    // QSystemTrayIcon::MessageIcon. False where there is no status icon to tell it.
    virtual bool showTrayMessage(VorendaMain* controller, const QString& title, const QString& text, int icon,
                                 int msecs) = 0;
    // The controller's Quit, which shows the quit key; null without a controller.
    virtual QAction* quitAction(const VorendaMain* controller) const = 0;
};
