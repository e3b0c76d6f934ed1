/*
 * Pings a window over a fresh X connection and waits for its answer. It first takes substructure
 * redirect on the root, which fails when a window manager already holds it. It then sends
 * _NET_WM_PING with a new stamp and polls until the deadline. While it waits, grant() carries out
 * the map and configure requests redirected to it. It returns true only for a root-window
 * WM_PROTOCOLS message that carries the ping atom and that same stamp.
 */
#include "WindowPing.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t atomOf(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Does what a window manager does for a request redirected to it.
void grant(xcb_connection_t* connection, const xcb_generic_event_t* event)
{
    // Masking with 0x7f drops the bit the server sets on events sent by clients, so requests count
    // however they arrived.
    switch (event->response_type & 0x7f) {
    case XCB_MAP_REQUEST:
        xcb_map_window(connection, reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
        break;
    case XCB_CONFIGURE_REQUEST: {
        const auto* request = reinterpret_cast<const xcb_configure_request_event_t*>(event);
        // Values must follow the mask's bits in ascending order, as these tests do; for example,
        // WIDTH|HEIGHT gives {width, height} with count 2.
        uint32_t values[7];
        int count = 0;
        const uint16_t mask = request->value_mask;
        if (mask & XCB_CONFIG_WINDOW_X)
            values[count++] = uint32_t(request->x);
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[count++] = uint32_t(request->y);
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[count++] = request->width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[count++] = request->height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values[count++] = request->border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values[count++] = request->sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values[count++] = request->stack_mode;
        xcb_configure_window(connection, request->window, mask, values);
        break;
    }
    default:
        return;
    }
    // Flushing here lets the client's window show or move while answered() goes on polling; the
    // default case sent nothing and returns before it.
    xcb_flush(connection);
}

} // namespace

bool WindowPing::answered(xcb_window_t window, int timeout)
{
    // A connection of its own: the answer is not taken by the application's event loop.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                            &xcb_disconnect);
    xcb_connection_t* const x = connection.get();
    if (xcb_connection_has_error(x))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t protocols = atomOf(x, "WM_PROTOCOLS");
    const xcb_atom_t ping = atomOf(x, "_NET_WM_PING");
    // The answer is sent to the root window for the one client that redirects its
    // substructure: the window manager.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    // Only one client may redirect a window's substructure, so the server refuses this with an
    // error when a window manager holds it. xcb_request_check waits for that verdict.
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> refused(
        xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask)), &std::free);
    if (refused) {
        qWarning("a window manager runs: the ping's answer would go to it");
        return false;
    }
    // A stamp of this ping alone, told back in the answer.
    static uint32_t stamp = 0x5000;
    // Each call bumps the shared stamp, so a late answer to an earlier ping (0x5001 against
    // 0x5002) is not taken.
    const uint32_t sent = ++stamp;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = sent;
    message.data.data32[2] = window;
    // With no event mask, the server delivers the message to the client that created `window`.
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(x);

    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x), &std::free);
        if (xcb_connection_has_error(x))
            return false;
        if (!event) {
            // Polling rather than waiting lets the deadline be checked about every 5 ms.
            QThread::msleep(5);
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            grant(x, event.get());
            continue;
        }
        const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        // Other client messages are passed over, and the loop keeps waiting.
        if (answer->window == root && answer->type == protocols && answer->data.data32[0] == ping
            && answer->data.data32[1] == sent)
            return true;
    }
    return false;
}
