#include "UserActivation.h"

#include "X11Atoms.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// The source indication of a request made for the user, as a pager's or task bar's.
constexpr quint32 sourcePager = 2;

} // namespace

void UserActivation::stampNow()
{
    if (!QX11Info::isPlatformX11())
        return;
    const unsigned long now = QX11Info::getTimestamp();
    if (now == 0)
        return;
    QX11Info::setAppTime(now);
    QX11Info::setAppUserTime(now);
}

void UserActivation::activate(QWindow* window)
{
    if (!window || !window->handle() || !window->isVisible() || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t active = X11Atoms::intern(connection, "_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE)
        return;
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = active;
    event.data.data32[0] = sourcePager;
    event.data.data32[1] = quint32(QX11Info::appUserTime());
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}
