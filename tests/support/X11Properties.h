#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include <xcb/xcb.h>

// What the window manager is told about a window, read on the application's own X connection.
namespace X11Properties {

// The atom of that name; XCB_ATOM_NONE when the server gives none.
xcb_atom_t atom(const char* name);
// The window that owns the selection `selection` ("CLIPBOARD"); XCB_WINDOW_NONE for none.
xcb_window_t selectionOwner(const char* selection);
// The values of a 32-bit property of `window` (the first 64 of them); none when the
// window lacks the property or it has another format.
QVector<quint32> property32(xcb_window_t window, const char* name, xcb_atom_t type);
// The bytes of an 8-bit property of `window` (the first 1024); none when the window lacks
// the property or it has another format.
QByteArray property8(xcb_window_t window, const char* name);
// The top-level windows as the X server stacks them, bottom first, by their ids in
// decimal (as xdotool names them): the window manager's list where one runs, in the order
// their frames stand, else the root window's children.
QStringList stackingOrder();
// Asks `window` to close (WM_DELETE_WINDOW), as a title bar's close button does.
void requestClose(xcb_window_t window);

} // namespace X11Properties
