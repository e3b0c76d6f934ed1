#pragma once

class QMenu;

// The program's Quit in a cabinet's menu where the desktop has no status area: the
// status icon, whose menu has Quit, is not shown there, and the quit key alone is found
// by nobody. The entry shows that key.
class QuitMenuEntry
{
public:
    // Adds the controller's Quit at the end of `menu`, after a separator, while no system
    // tray is available; without a controller nothing is added.
    static void addTo(QMenu* menu);
};
