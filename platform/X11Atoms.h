#pragma once

#include <QStringList>
#include <QVector>

#include <xcb/xcb.h>

// Small synchronous requests about atoms and properties, on any xcb connection.
namespace X11Atoms {

// The atom of `name`, made if it is new; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t intern(xcb_connection_t* connection, const char* name);
// The names of `atoms`, asked for all at once; atoms the server does not know are left out.
QStringList names(xcb_connection_t* connection, const QVector<xcb_atom_t>& atoms);
// The window's 32-bit property `atom`, at most `count` values; `type` XCB_ATOM_ANY takes
// any type (selection owners differ in the type of a TARGETS answer); `actualType`, where
// given, receives the type the property has.
QVector<quint32> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type,
                            quint32 count, bool deleteAfter = false, xcb_atom_t* actualType = nullptr);
// The same for a property asked for already as `cookie` (of `type`), so that several
// requests travel to the server together before the first answer is waited for.
QVector<quint32> property32(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type,
                            xcb_atom_t* actualType = nullptr);

} // namespace X11Atoms
