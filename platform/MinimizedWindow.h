#pragma once

class QWindow;

// A top-level window the window manager has minimized (iconified): Qt learns of it only
// once it gets to the window manager's events, and a request to bring the window back can
// come before that, so whether it is minimized is read from the X server
// (WindowHidingState). Nothing happens where the platform is not X11.
namespace MinimizedWindow {

// Asks the window manager to give the window back: an iconic window is mapped again (ICCCM).
void restore(QWindow* window);

} // namespace MinimizedWindow
