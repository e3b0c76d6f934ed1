/*
 * Every entry point checks the token with isValid first, so only a token that can stand unquoted
 * after ID= reaches the server, and each returns quietly where an atom cannot be interned. A token
 * is carried as a window property, as Qt's next startup id, or as a removal message sent on the
 * root window in 20-byte client messages.
 */
#include "StartupActivation.h"

#include "X11Atoms.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// The bytes of one startup-notification message travel in client messages of 20 bytes.
constexpr int chunkSize = 20;

} // namespace

bool StartupActivation::isValid(const QByteArray& token)
{
    if (token.isEmpty() || token.size() > 255)
        return false;
    for (const char c : token) {
        // Whether char is signed or not, each non-ASCII byte fails one bound; space, control
        // bytes, quote and backslash fail as they would need quoting.
        if (c <= ' ' || c > '~' || c == '"' || c == '\\')
            return false;
    }
    return true;
}

QByteArray StartupActivation::fromEnvironment()
{
    // An invalid DESKTOP_STARTUP_ID falls through to XDG_ACTIVATION_TOKEN rather than ending the
    // search.
    for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
        const QByteArray token = qgetenv(name);
        if (isValid(token))
            return token;
    }
    return QByteArray();
}

void StartupActivation::mark(QWindow* window, const QByteArray& token)
{
    if (!window || !isValid(token) || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t property = X11Atoms::intern(connection, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = X11Atoms::intern(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), property, utf8, 8,
                        quint32(token.size()), token.constData());
    xcb_flush(connection);
}

void StartupActivation::markNextWindow(const QByteArray& token)
{
    if (isValid(token) && QX11Info::isPlatformX11())
        QX11Info::setNextStartupId(token);
}

void StartupActivation::complete(const QByteArray& token)
{
    if (!isValid(token) || !QX11Info::isPlatformX11())
        return;
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_atom_t begin = X11Atoms::intern(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = X11Atoms::intern(connection, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return;
    const QByteArray message = QByteArrayLiteral("remove: ID=") + token;
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    // The message ends with its NUL byte.
    const int length = message.size() + 1;
    // For token ab, "remove: ID=ab" is 13 bytes, 14 with its NUL: one chunk of type begin; a
    // message of 25 bytes with its NUL goes as 20 bytes typed begin and 5 typed _NET_STARTUP_INFO.
    for (int sent = 0; sent < length; sent += chunkSize) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = sent == 0 ? begin : more;
        // constData() ends in a NUL, so copying length bytes takes it along; the memset leaves the
        // rest of a short last chunk zero.
        std::memcpy(event.data.data8, message.constData() + sent, size_t(qMin(chunkSize, length - sent)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}
