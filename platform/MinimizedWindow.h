#pragma once

class QWindow;

// A top-level window the window manager has minimized (iconified), asked of the X server
// itself: Qt learns of it only once it gets to the window manager's events, and a request
// to bring the window back can come before that. Nothing is minimized where the platform
// is not X11.
namespace MinimizedWindow {

// Whether the window is iconic (WM_STATE) or hidden by the window manager (_NET_WM_STATE_HIDDEN).
bool isMinimized(const QWindow* window);
// Asks the window manager to give the window back: an iconic window is mapped again (ICCCM).
void restore(QWindow* window);

} // namespace MinimizedWindow
