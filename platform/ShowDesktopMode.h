#pragma once

// The desktop's "show desktop" mode (_NET_SHOWING_DESKTOP): while it is on, the window
// manager keeps every ordinary window out of sight, some (openbox) without marking any
// minimized, and takes a window given back in the meantime for one to hide too. A task
// bar ends the mode before it gives a window back, and so does the program. Whether it
// is on is read with the other ways of hiding (WindowHidingState). Nothing happens where
// the platform is not X11.
namespace ShowDesktopMode {

// Asks the window manager to end the mode (a _NET_SHOWING_DESKTOP message of 0 to the
// root window); the windows it kept out of sight come back.
void end();

} // namespace ShowDesktopMode
