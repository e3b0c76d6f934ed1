#pragma once

class QWindow;

// Which virtual desktops a top-level window is on (_NET_WM_DESKTOP), as the window manager
// keeps it: asked for by a message to the root window while the window is mapped, set on
// the window itself before it is (EWMH). Nothing happens where the platform is not X11 or
// no window manager keeps desktops.
namespace VirtualDesktop {

// Puts `window` on every desktop, as docks and panels are, by both ways window managers
// know (the desktop number 0xFFFFFFFF and the sticky state), or on the user's one alone.
void setOnAll(QWindow* window, bool all);
// Brings `window` to the desktop the user is on; its sticky state stays as it is.
void moveToCurrent(QWindow* window);

} // namespace VirtualDesktop
