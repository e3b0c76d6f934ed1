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
// _NET_WM_STATE's actions.
constexpr quint32 stateRemove = 0;
constexpr quint32 stateAdd = 1;

// Sticky (_NET_WM_STATE_STICKY) or not: the other way window managers keep a window on
// every desktop, which some honour where they ignore the desktop number.
void makeSticky(xcb_connection_t* connection, xcb_window_t root, xcb_window_t id, bool mapped, bool sticky)
{
    const xcb_atom_t stateAtom = X11Atoms::intern(connection, "_NET_WM_STATE");
    const xcb_atom_t stickyAtom = X11Atoms::intern(connection, "_NET_WM_STATE_STICKY");
    if (stateAtom == XCB_ATOM_NONE || stickyAtom == XCB_ATOM_NONE)
        return;
    if (mapped) {
        WindowManagerMessage::send(connection, root, id, stateAtom,
                                   {sticky ? stateAdd : stateRemove, stickyAtom, 0, sourcePager});
        return;
    }
    // Unmapped, the window's own list is what the window manager reads when it maps it.
    QVector<quint32> states = X11Atoms::property32(connection, id, stateAtom, XCB_ATOM_ATOM, 64);
    if (states.contains(stickyAtom) == sticky)
        return;
    if (sticky)
        states.append(stickyAtom);
    else
        states.removeAll(stickyAtom);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32, quint32(states.size()),
                        states.constData());
}

// `sticky`: also made sticky (true) or not (false) where set.
void placeOn(QWindow* window, bool all, const bool* sticky)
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
    // Unstuck first: a window manager may refuse to move a sticky window.
    if (sticky && !*sticky)
        makeSticky(connection, root, id, window->isVisible(), false);
    if (window->isVisible()) {
        WindowManagerMessage::send(connection, root, id, desktopAtom, {desktop, sourcePager});
    } else {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktopAtom, XCB_ATOM_CARDINAL, 32, 1, &desktop);
    }
    if (sticky && *sticky)
        makeSticky(connection, root, id, window->isVisible(), true);
    xcb_flush(connection);
    WindowHidingState::forget();
}

} // namespace

void VirtualDesktop::setOnAll(QWindow* window, bool all)
{
    placeOn(window, all, &all);
}

void VirtualDesktop::moveToCurrent(QWindow* window)
{
    placeOn(window, false, nullptr);
}
