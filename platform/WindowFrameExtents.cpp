/*
 * Reads the frame a window manager draws around a top-level window from its _NET_FRAME_EXTENTS,
 * asks the window manager to set that property before the window is mapped, and recognizes the
 * native event that reports a change to it. The intended sequence is request(), then isChange() on
 * each native event, then of() again whenever it returns true. Off X11, every function answers
 * false or nothing.
 */
#include "WindowFrameExtents.h"

#include "WindowManagerMessage.h"
#include "X11Atoms.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace {

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
{
    // Interned on the first call and kept for the whole run: later calls reuse this answer
    // whatever connection they pass.
    static const xcb_atom_t atom = X11Atoms::intern(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

} // namespace

namespace WindowFrameExtents {

bool windowManagerRuns()
{
    if (!QX11Info::isPlatformX11())
        return false;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t check = X11Atoms::intern(connection, "_NET_SUPPORTING_WM_CHECK");
    // A window manager that announces itself stores a window in this root property (EWMH); an
    // empty reply means none has announced itself.
    return check != XCB_ATOM_NONE
           && !X11Atoms::property32(connection, xcb_window_t(QX11Info::appRootWindow()), check, XCB_ATOM_WINDOW, 1)
                    .isEmpty();
}

void request(QWindow* window)
{
    if (!QX11Info::isPlatformX11() || !window->handle())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t requestAtom = X11Atoms::intern(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (requestAtom == XCB_ATOM_NONE)
        return;
    WindowManagerMessage::send(connection, xcb_window_t(QX11Info::appRootWindow()), xcb_window_t(window->winId()),
                               requestAtom);
    xcb_flush(connection);
}

std::optional<QMargins> of(const QWindow* window)
{
    if (!QX11Info::isPlatformX11() || !window->handle())
        return std::nullopt;
    xcb_connection_t* connection = QX11Info::connection();
    const QVector<quint32> extents = X11Atoms::property32(connection, xcb_window_t(window->winId()),
                                                frameExtentsAtom(connection), XCB_ATOM_CARDINAL, 4);
    if (extents.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom; a window manager that answers nonsense is not believed.
    for (quint32 extent : extents) {
        if (extent > 1000)
            return std::nullopt;
    }
    // QMargins takes left, top, right, bottom, so the stored order is reshuffled: extents {2, 3,
    // 20, 4} become QMargins(2, 20, 3, 4).
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

bool isChange(const QByteArray& eventType, void* message)
{
    if (eventType != "xcb_generic_event_t" || !QX11Info::isPlatformX11())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events delivered through SendEvent; masking it off lets those count as
    // well.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    return change->atom == frameExtentsAtom(QX11Info::connection());
}

} // namespace WindowFrameExtents
