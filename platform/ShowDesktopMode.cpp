#include "ShowDesktopMode.h"

#include "X11Atoms.h"

#include <QX11Info>

#include <xcb/xcb.h>

#include <cstring>

void ShowDesktopMode::end()
{
    if (!QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t showing = X11Atoms::intern(connection, "_NET_SHOWING_DESKTOP");
    if (showing == XCB_ATOM_NONE)
        return;
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = root;
    event.type = showing;
    event.data.data32[0] = 0;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}
