/*
 * Interns the atom and passes the root window twice to WindowManagerMessage::send with the value
 * 0, then flushes so the message leaves at once; where the atom cannot be interned, nothing is
 * sent.
 */
#include "ShowDesktopMode.h"

#include "WindowManagerMessage.h"
#include "X11Atoms.h"

#include <QX11Info>

#include <xcb/xcb.h>

void ShowDesktopMode::end()
{
    if (!QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t showing = X11Atoms::intern(connection, "_NET_SHOWING_DESKTOP");
    if (showing == XCB_ATOM_NONE)
        return;
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    WindowManagerMessage::send(connection, root, root, showing, {0});
    xcb_flush(connection);
}
