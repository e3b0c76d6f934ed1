#pragma once

class QWindow;

// Sees the program's requests about virtual desktops through, where a window manager changes
// the window afterwards or loses the request. Nothing happens where the platform is not X11.
namespace DesktopRequestWatch {

// Keeps `window` on every desktop (or no longer). Whenever the window manager changes its
// desktop or state while the program has it mapped (xfwm4 puts a window mapped again on the
// user's desktop alone, and drops a request made before it manages the window), the window
// asks to be on every desktop again; a few times at most until it is, as a window manager
// without windows on every desktop answers each request with a desktop of its own.
void keepOnAll(QWindow* window, bool on);
// Follows a request to bring the mapped `window` to the user's desktop: where the desktops
// are numbered anew before the window manager takes it (i3 numbers only the workspaces there
// are, and one another window left goes), the request is made again with the new number,
// for a moment and a few times at most.
void followMoveToCurrent(QWindow* window);

} // namespace DesktopRequestWatch
