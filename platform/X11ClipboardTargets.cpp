#include "X11ClipboardTargets.h"

#include "X11Atoms.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QX11Info>

#include <poll.h>

#include <cstdlib>
#include <memory>

namespace {

// An owner that takes longer is stuck; Qt gives up on a clipboard request after five.
constexpr int AnswerTimeoutMs = 3000;
constexpr quint32 MaxTargets = 1024;

struct ConnectionCloser
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The SelectionNotify for `window`, or nothing once the deadline has passed or the
// connection broke.
bool awaitSelectionNotify(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t& property)
{
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!xcb_connection_has_error(connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool found = (event->response_type & ~0x80) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == window;
            if (found)
                property = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property;
            std::free(event);
            if (found)
                return true;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || poll(&descriptor, 1, int(left)) <= 0)
            return false;
    }
    return false;
}

} // namespace

namespace X11ClipboardTargets {

std::optional<QStringList> offered()
{
    if (!QX11Info::isPlatformX11() || QGuiApplication::clipboard()->ownsClipboard())
        return QStringList();
    std::unique_ptr<xcb_connection_t, ConnectionCloser> owned(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    const xcb_atom_t clipboard = X11Atoms::intern(connection, "CLIPBOARD");
    const xcb_atom_t targets = X11Atoms::intern(connection, "TARGETS");
    const xcb_atom_t property = X11Atoms::intern(connection, "_VORENDA_CLIPBOARD_TARGETS");
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    xcb_convert_selection(connection, window, clipboard, targets, property, XCB_CURRENT_TIME);
    xcb_flush(connection);
    xcb_atom_t answered = XCB_ATOM_NONE;
    if (!awaitSelectionNotify(connection, window, answered) || answered == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_atom_t type = XCB_ATOM_NONE;
    const QVector<quint32> atoms
        = X11Atoms::property32(connection, window, answered, XCB_ATOM_ANY, MaxTargets, true, &type);
    // An answer in parts carries a size where the list would be.
    if (atoms.isEmpty() || type == X11Atoms::intern(connection, "INCR"))
        return std::nullopt;
    return X11Atoms::names(connection, QVector<xcb_atom_t>(atoms.cbegin(), atoms.cend()));
}

} // namespace X11ClipboardTargets
