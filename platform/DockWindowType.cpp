/*
 * Gives a docked window the EWMH window type that the running window manager floats, chosen by
 * that manager's own name. The name is read from the window that the root's
 * _NET_SUPPORTING_WM_CHECK names, and kept until that window changes. A dynamic property on the
 * QWindow records the type last set, so apply reaches the window only when the type is new.
 */
#include "DockWindowType.h"

#include "X11Atoms.h"

#include <QWindow>
#include <QX11Info>
#include <QtPlatformHeaders/QXcbWindowFunctions>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The name the running window manager gives itself (EWMH): its check window's _NET_WM_NAME.
QByteArray windowManagerName()
{
    xcb_connection_t* connection = QX11Info::connection();
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    const QVector<quint32> check = X11Atoms::property32(
        connection, root, X11Atoms::intern(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    // No check window means no EWMH manager; the empty name gives the normal type.
    if (check.isEmpty())
        return QByteArray();
    static xcb_window_t known = XCB_WINDOW_NONE;
    static QByteArray name;
    // Cached per check window: a restarted window manager has a new one, so its name is read
    // again.
    if (check.first() == known)
        return name;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, check.first(), X11Atoms::intern(connection, "_NET_WM_NAME"), XCB_ATOM_ANY, 0, 64),
        nullptr);
    // Only an 8-bit string counts; up to 64 32-bit units, 256 bytes, are read.
    name = reply && reply->format == 8
        ? QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply))
        : QByteArray();
    std::free(reply);
    known = check.first();
    return name;
}

QXcbWindowFunctions::WmWindowType dockedType()
{
    const QByteArray name = windowManagerName();
    if (name == "bspwm" || name == "herbstluftwm")
        return QXcbWindowFunctions::Dialog;
    if (name == "awesome")
        return QXcbWindowFunctions::Utility;
    return QXcbWindowFunctions::Normal;
}

// The type this program gave the window; Qt keeps none it can be asked for.
const char* const typeProperty = "_vorenda_window_type";

} // namespace

bool DockWindowType::apply(QWindow* window, bool docked)
{
    if (!window || !QX11Info::isPlatformX11())
        return false;
    const QXcbWindowFunctions::WmWindowType wanted = docked ? dockedType() : QXcbWindowFunctions::Normal;
    const QVariant given = window->property(typeProperty);
    // A window never set counts as normal, so apply(window, false) on it changes nothing and
    // returns false.
    const int before = given.isValid() ? given.toInt() : int(QXcbWindowFunctions::Normal);
    if (before == int(wanted))
        return false;
    window->setProperty(typeProperty, int(wanted));
    QXcbWindowFunctions::setWmWindowType(window, wanted);
    return true;
}
