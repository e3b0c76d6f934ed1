#pragma once

class QWindow;

// Keeps windows on every virtual desktop. Whenever the window manager changes the desktop
// or the state of a window kept here while the program has it mapped (xfwm4 puts a window
// mapped again on the user's desktop alone), the window asks to be on every desktop again;
// a few times at most until it is, as a window manager without windows on every desktop
// answers each request with a desktop of its own. Nothing happens where the platform is not X11.
namespace AllDesktopsWatch {

void keep(QWindow* window, bool on);

} // namespace AllDesktopsWatch
