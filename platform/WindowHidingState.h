#pragma once

#include <QRect>

class QWindow;

// The ways a window manager keeps a top-level window out of the user's sight, read from
// its own state in one pass: minimized, the desktop shown, on another virtual desktop,
// under other windows, off every monitor. A window that is none of these is in sight.
// Nothing hides a window where the platform is not X11.
class WindowHidingState
{
public:
    // What holds for `window` now. The answer is kept until the event loop turns again,
    // so one event (a key, a click, a look at the cursor) asks the X server once however
    // often it asks here; a state that changes in between is seen at the next event.
    static WindowHidingState of(const QWindow* window);
    // Forgets the kept answers: the program has just changed a window's state itself.
    static void forget();

    // Iconic (WM_STATE) or hidden by the window manager (_NET_WM_STATE_HIDDEN).
    bool minimized = false;
    // The desktop is shown (_NET_SHOWING_DESKTOP), believed only while a window manager
    // that announces itself runs: one that quit may have left the flag behind.
    bool desktopShown = false;
    // On a virtual desktop other than the one the user is on.
    bool onOtherDesktop = false;
    // On every virtual desktop (_NET_WM_DESKTOP 0xFFFFFFFF, or sticky), as docks and panels are.
    bool onAllDesktops = false;
    // Mapped by the program but kept unmapped by the window manager (not minimized): it is
    // on none of the desktops the user sees, whatever its desktop number says.
    bool unmappedByManager = false;
    // Other programs' windows above it cover at least half of it.
    bool covered = false;
    // No monitor shows any of it.
    bool offScreens = false;

    bool outOfSight() const
    {
        return minimized || desktopShown || onOtherDesktop || unmappedByManager || covered || offScreens;
    }
};
