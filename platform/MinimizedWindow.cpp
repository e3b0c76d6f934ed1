#include "MinimizedWindow.h"

#include "X11Atoms.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

// WM_STATE's value for a window shown as an icon (ICCCM 4.1.3.1).
constexpr quint32 iconicState = 3;

} // namespace

bool MinimizedWindow::isMinimized(const QWindow* window)
{
    if (!window || !window->handle() || !QX11Info::isPlatformX11())
        return false;
    xcb_connection_t* connection = QX11Info::connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t wmState = X11Atoms::intern(connection, "WM_STATE");
    if (wmState != XCB_ATOM_NONE && X11Atoms::property32(connection, id, wmState, wmState, 1).value(0) == iconicState)
        return true;
    const xcb_atom_t netState = X11Atoms::intern(connection, "_NET_WM_STATE");
    const xcb_atom_t hidden = X11Atoms::intern(connection, "_NET_WM_STATE_HIDDEN");
    return netState != XCB_ATOM_NONE && hidden != XCB_ATOM_NONE
           && X11Atoms::property32(connection, id, netState, XCB_ATOM_ATOM, 64).contains(hidden);
}

void MinimizedWindow::restore(QWindow* window)
{
    if (!window || !window->handle() || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    xcb_map_window(connection, xcb_window_t(window->winId()));
    xcb_flush(connection);
}
