#pragma once

#include <QtGlobal>

#include <xcb/xcb.h>

#include <initializer_list>

// A request to the window manager (EWMH): a 32-bit client message of `type` about
// `window`, sent to the root window `root`, where the window manager listens, as pagers
// and task bars send theirs. Unflushed: the caller flushes once its requests are made.
namespace WindowManagerMessage {

void send(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
          std::initializer_list<quint32> data = {});

} // namespace WindowManagerMessage
