/*
 * Checks, as a window manager does, whether one process's windows still answer, over an X
 * connection of its own. The constructor connects, selects structure events on the root window and
 * looks up three atoms; pingableWindows finds the process's viewable top-level windows listing
 * _NET_WM_PING, send posts a ping whose serial rides in the time-stamp slot, and receive matches
 * the answers arriving on the root to their pings. Every ping and its times live in sent, indexed
 * by serial through bySerial, measured on one clock started at construction.
 */
#include "WindowManagerPing.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

WindowManagerPing::WindowManagerPing()
    : connection(xcb_connect(nullptr, nullptr))
{
    // The clock starts even when the connection failed, so elapsed times stay defined; usable()
    // then reports false.
    clock.start();
    if (xcb_connection_has_error(connection))
        return;
    // Takes the root window of the first screen in the setup.
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The answers go to the root window for those selecting its structure (Qt's way) or
    // substructure: a window manager's masks.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    protocols = atom("WM_PROTOCOLS");
    ping = atom("_NET_WM_PING");
    pid = atom("_NET_WM_PID");
    xcb_flush(connection);
}

WindowManagerPing::~WindowManagerPing()
{
    xcb_disconnect(connection);
}

bool WindowManagerPing::usable() const
{
    // A failed atom lookup leaves ping at XCB_ATOM_NONE, which also makes the object unusable.
    return !xcb_connection_has_error(connection) && root != 0 && ping != XCB_ATOM_NONE;
}

xcb_atom_t WindowManagerPing::atom(const char* name)
{
    // With only_if_exists 0 the server makes the atom if it does not exist yet; the call blocks
    // for the reply, which must be freed here.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
}

QList<xcb_window_t> WindowManagerPing::pingableWindows(qint64 processId)
{
    QList<xcb_window_t> windows;
    // Only the root's direct children are examined, so a window counts only while it is the root's
    // own child.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree)
        return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < count; ++i) {
        const xcb_window_t window = children[i];
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            continue;
        xcb_get_property_reply_t* owner = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        // _NET_WM_PID is read as one 32-bit CARDINAL, so the value must be exactly 4 bytes; it is
        // compared with the process id cut to 32 bits.
        const bool ours = owner && xcb_get_property_value_length(owner) == 4
            && *static_cast<const quint32*>(xcb_get_property_value(owner)) == quint32(processId);
        std::free(owner);
        if (!ours)
            continue;
        xcb_get_property_reply_t* taken = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 32), nullptr);
        bool pings = false;
        if (taken && taken->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(taken));
            for (int a = 0; a < xcb_get_property_value_length(taken) / 4; ++a)
                pings = pings || atoms[a] == ping;
        }
        std::free(taken);
        if (pings)
            windows << window;
    }
    std::free(tree);
    return windows;
}

quint32 WindowManagerPing::send(xcb_window_t window)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    // The time stamp field carries the serial: the answer copies it back.
    const quint32 serial = nextSerial++;
    message.data.data32[1] = serial;
    // The third data word names the window being pinged, as the ping protocol asks.
    message.data.data32[2] = window;
    // An empty event mask delivers the message to the client that made the window, which is the
    // program being pinged.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // Each serial maps to its entry's index in sent, so an answer finds its ping without a search;
    // -1 in the new entry marks it unanswered.
    bySerial.insert(serial, sent.size());
    sent.append(Answer{serial, clock.elapsed(), -1});
    return serial;
}

QList<WindowManagerPing::Answer> WindowManagerPing::receive(int timeoutMs)
{
    QList<Answer> answered;
    bool waited = false;
    while (true) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        // Once the queue is empty and no answer has come, it waits once on the connection's
        // descriptor for up to timeoutMs; after that it only drains what is already queued, so the
        // call returns as soon as answers have been read.
        if (!event && !waited && answered.isEmpty()) {
            waited = true;
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            if (poll(&descriptor, 1, timeoutMs) > 0)
                event = xcb_poll_for_event(connection);
        }
        if (!event)
            break;
        // The top bit marks events delivered by SendEvent, so it is masked off before comparing.
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            const auto found = bySerial.constFind(message->data.data32[1]);
            // An answer counts only when it is a ping reply on the root, carries a serial this
            // object sent, and that ping is still unanswered, so a repeated reply is ignored.
            if (message->window == root && message->type == protocols && message->data.data32[0] == ping
                && found != bySerial.cend() && sent.at(found.value()).answeredMs < 0) {
                sent[found.value()].answeredMs = clock.elapsed();
                answered << sent.at(found.value());
            }
        }
        std::free(event);
    }
    return answered;
}

bool WindowManagerPing::roundTrip(xcb_window_t window, int timeoutMs)
{
    const quint32 serial = send(window);
    QElapsedTimer waiting;
    waiting.start();
    while (!waiting.hasExpired(timeoutMs)) {
        // Each receive waits only for the time left, at least 1 ms: with 500 ms allowed and 480
        // gone, it waits 20. Answers to other pings arriving meanwhile are recorded too.
        receive(int(qMax<qint64>(1, timeoutMs - waiting.elapsed())));
        if (sent.at(bySerial.value(serial)).answeredMs >= 0)
            return true;
    }
    return false;
}

QList<WindowManagerPing::Answer> WindowManagerPing::pings() const
{
    return sent;
}

qint64 WindowManagerPing::longestWaitingMs() const
{
    // sent is in sending order, so the first unanswered entry is the oldest: pings sent at 100 and
    // 300 ms, the first unanswered, with the clock at 1000, give 900.
    for (const Answer& answer : sent)
        if (answer.answeredMs < 0)
            return clock.elapsed() - answer.sentMs;
    return 0;
}
