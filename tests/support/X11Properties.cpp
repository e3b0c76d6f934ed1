/*
 * Small blocking queries on Qt's own X connection. Each one sends a request and waits for its
 * reply, which it frees afterwards. property32() and childrenOf() feed stackingOrder(), which
 * reorders the window manager's client list by where each window's top-level frame stands among
 * the root's children. requestClose() sends the close request a title bar would.
 */
#include "X11Properties.h"

#include <QHash>
#include <QX11Info>

#include <algorithm>

#include <cstdlib>

namespace X11Properties {

xcb_atom_t atom(const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t selectionOwner(const char* selection)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom(selection)), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return owner;
}

QVector<quint32> property32(xcb_window_t window, const char* name, xcb_atom_t type)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom(name), type, 0, 64), nullptr);
    QVector<quint32> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        // The value length is in bytes, so dividing by 4 counts the items: three windows give 12
        // bytes and so three values.
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            values << data[i];
    }
    std::free(reply);
    return values;
}

QByteArray property8(xcb_window_t window, const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom(name), XCB_ATOM_ANY, 0, 256), nullptr);
    QByteArray bytes;
    if (reply && reply->format == 8)
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return bytes;
}

namespace {

// The children of `window`, bottom first, and its parent.
QVector<quint32> childrenOf(xcb_window_t window, xcb_window_t* parent = nullptr)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    QVector<quint32> children;
    if (parent)
        *parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    if (tree) {
        const xcb_window_t* first = xcb_query_tree_children(tree);
        children = QVector<quint32>(first, first + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return children;
}

// The child of the root window that holds `window` (its frame, where the window manager
// gives it one); XCB_WINDOW_NONE when it is gone.
xcb_window_t topLevelOf(xcb_window_t window, xcb_window_t root)
{
    // The walk is capped at 16 levels. A vanished window fails its query, leaves parent as
    // XCB_WINDOW_NONE and ends the loop.
    for (int depth = 0; depth < 16 && window != XCB_WINDOW_NONE; ++depth) {
        xcb_window_t parent = XCB_WINDOW_NONE;
        // Only the parent is used; the children are discarded.
        childrenOf(window, &parent);
        if (parent == root)
            return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

} // namespace

QStringList stackingOrder()
{
    const xcb_window_t root = xcb_window_t(QX11Info::appRootWindow());
    const QVector<quint32> topLevels = childrenOf(root);
    QVector<quint32> windows = property32(root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    // With no window manager list, the root's children already stand bottom first.
    if (windows.isEmpty()) {
        windows = topLevels;
    } else {
        // Ordered as their frames stand: fluxbox keeps its list in the order the windows
        // came, whatever layer it puts them in.
        QHash<quint32, int> standing;
        for (const quint32 window : qAsConst(windows))
            standing.insert(window, int(topLevels.indexOf(topLevelOf(window, root))));
        std::stable_sort(windows.begin(), windows.end(),
                         [&](quint32 one, quint32 other) { return standing.value(one) < standing.value(other); });
    }
    QStringList order;
    for (const quint32 window : qAsConst(windows))
        order << QString::number(window);
    return order;
}

void requestClose(xcb_window_t window)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_connection_t* connection = QX11Info::connection();
    // With no event mask, the message reaches the client that created `window`.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

} // namespace X11Properties
