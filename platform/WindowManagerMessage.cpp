/*
 * Builds and sends the 32-bit client message that EWMH requests to the window manager use, with up
 * to five data values and the rest left zero.
 */
#include "WindowManagerMessage.h"

#include <cstring>

namespace WindowManagerMessage {

void send(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
          std::initializer_list<quint32> data)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    // data32 has room for five values; more would write past it.
    Q_ASSERT(data.size() <= 5);
    int at = 0;
    for (const quint32 value : data)
        event.data.data32[at++] = value;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

} // namespace WindowManagerMessage
