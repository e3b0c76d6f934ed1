#pragma once

class QWindow;

// The window type a docked window asks for (_NET_WM_WINDOW_TYPE). Under a window manager
// that tiles ordinary windows it asks to float, as docks and panels do, by the type that
// window manager floats without a title bar and still gives the keyboard: a dialog under
// bspwm and herbstluftwm (by its stock rules), a utility window under awesome (whose stock
// rules give dialogs a title bar). Everywhere else it stays a normal window: floating window managers keep
// dock-type windows from the keyboard, and i3 takes them into its bar. Nothing happens
// where the platform is not X11.
namespace DockWindowType {

// Gives `window` the type for a docked window (`docked`) or a floating one. True when
// the type changed, which a window manager reads only when the window is mapped again.
bool apply(QWindow* window, bool docked);

} // namespace DockWindowType
