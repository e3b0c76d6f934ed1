#include "X11DragTypes.h"

#include "X11Atoms.h"

#include <QCoreApplication>
#include <QX11Info>

namespace {

// XDND lists up to three types in its enter message; a source with more sets this flag
// and the whole list on its window.
constexpr quint32 MoreThanThreeTypes = 0x1;
constexpr quint32 MaxTypes = 1024;

X11DragTypes* watcher = nullptr;

} // namespace

void X11DragTypes::watch()
{
    if (watcher || !QX11Info::isPlatformX11())
        return;
    // Lives as long as the program: the filter must see every drag that enters.
    watcher = new X11DragTypes;
    QCoreApplication::instance()->installNativeEventFilter(watcher);
}

std::optional<QStringList> X11DragTypes::offered()
{
    return watcher ? watcher->types : QStringList();
}

bool X11DragTypes::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    xcb_connection_t* connection = QX11Info::connection();
    static const xcb_atom_t enter = X11Atoms::intern(connection, "XdndEnter");
    if (client->type != enter || client->format != 32)
        return false;
    const quint32* data = client->data.data32;
    QVector<xcb_atom_t> atoms;
    if (data[1] & MoreThanThreeTypes) {
        static const xcb_atom_t typeList = X11Atoms::intern(connection, "XdndTypeList");
        const QVector<quint32> listed
            = X11Atoms::property32(connection, xcb_window_t(data[0]), typeList, XCB_ATOM_ATOM, MaxTypes);
        atoms = QVector<xcb_atom_t>(listed.cbegin(), listed.cend());
        if (atoms.isEmpty()) {
            types = std::nullopt;
            return false;
        }
    } else {
        for (int i = 2; i < 5; ++i) {
            if (data[i] != XCB_ATOM_NONE)
                atoms.append(data[i]);
        }
    }
    types = X11Atoms::names(connection, atoms);
    // Qt goes on to handle the drag as ever.
    return false;
}
