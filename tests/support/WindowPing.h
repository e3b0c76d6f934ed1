#pragma once

#include <xcb/xcb.h>

// Pings a window as a window manager does (_NET_WM_PING): the client message goes to the
// window, and the program that owns it answers on the root window, from its GUI thread.
// A program whose GUI thread waits on something else does not answer. The answer goes
// to the client that manages the windows alone: the ping stands in for a window manager,
// on a server that runs none, and while it waits it maps and configures the windows
// asked for as one would.
namespace WindowPing {

// True when the owner of `window` answered within `timeout` milliseconds; false, with a
// warning, also where a window manager runs.
bool answered(xcb_window_t window, int timeout = 30000);

} // namespace WindowPing
