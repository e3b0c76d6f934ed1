#include "VirtualDesktop.h"

#include "WindowHidingState.h"
#include "WindowManagerMessage.h"
#include "X11Atoms.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

constexpr quint32 allDesktops = 0xFFFFFFFF;
// The source indication of a request made for the user, as a pager's or task bar's.
constexpr quint32 sourcePager = 2;

void placeOn(QWindow* window, bool all)
{
    if (!window || !window->handle() || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t desktopAtom = X11Atoms::intern(connection, "_NET_WM_DESKTOP");
    const xcb_atom_t currentAtom = X11Atoms::intern(connection, "_NET_CURRENT_DESKTOP");
    if (desktopAtom == XCB_ATOM_NONE || currentAtom == XCB_ATOM_NONE)
        return;
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    const auto id = xcb_window_t(window->winId());
    quint32 desktop = allDesktops;
    if (!all) {
        const QVector<quint32> current = X11Atoms::property32(connection, root, currentAtom, XCB_ATOM_CARDINAL, 1);
        // A window manager without desktops has nothing to move the window to.
        if (current.isEmpty())
            return;
        desktop = current.first();
    }
    if (window->isVisible()) {
        WindowManagerMessage::send(connection, root, id, desktopAtom, {desktop, sourcePager});
    } else {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktopAtom, XCB_ATOM_CARDINAL, 32, 1, &desktop);
    }
    xcb_flush(connection);
    WindowHidingState::forget();
}

} // namespace

void VirtualDesktop::setOnAll(QWindow* window, bool all)
{
    placeOn(window, all);
}

void VirtualDesktop::moveToCurrent(QWindow* window)
{
    placeOn(window, false);
}
