#pragma once

class QWindow;

// The time of the user's last action, as the program tells it to the window manager with
// an activation. A way back the user takes outside the program's windows (a hotkey read
// from the root window, a second start, the pointer at a screen's edge) brings the program
// no event with a time, and an activation with an older time than the user's last action
// in another window is refused by window managers that prevent focus stealing (xfwm4 then
// keeps a full-screen window above). Nothing happens where the platform is not X11.
namespace UserActivation {

// Takes the X server's time now as the user's last action, for the next activation.
void stampNow();
// Asks the window manager to activate the mapped `window` for the user, as a task bar
// does (_NET_ACTIVE_WINDOW from a pager): a window manager that weighs an application's
// own request (icewm after a window came from another desktop) grants this one.
void activate(QWindow* window);

} // namespace UserActivation
