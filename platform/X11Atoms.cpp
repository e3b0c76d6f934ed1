/*
 * Thin synchronous wrappers over xcb for interning atoms, naming them and reading 32-bit
 * properties, each reply freed before returning.
 */
#include "X11Atoms.h"

#include <cstdlib>
#include <cstring>

namespace X11Atoms {

xcb_atom_t intern(xcb_connection_t* connection, const char* name)
{
    // Passing 0 for only_if_exists makes the server create the atom when the name is new.
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QStringList names(xcb_connection_t* connection, const QVector<xcb_atom_t>& atoms)
{
    QVector<xcb_get_atom_name_cookie_t> cookies;
    cookies.reserve(atoms.size());
    for (xcb_atom_t atom : atoms)
        cookies.append(xcb_get_atom_name(connection, atom));
    QStringList result;
    // All requests are sent before the first reply is awaited, so the batch costs one round trip;
    // a failed reply is dropped, so positions in the result need not match those in `atoms`.
    for (const xcb_get_atom_name_cookie_t& cookie : qAsConst(cookies)) {
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, cookie, nullptr);
        if (reply)
            result.append(QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)));
        std::free(reply);
    }
    return result;
}

QVector<quint32> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom, xcb_atom_t type,
                            quint32 count, bool deleteAfter, xcb_atom_t* actualType)
{
    // By the X protocol, delete removes the property only when the whole value was returned with a
    // matching type.
    return property32(connection, xcb_get_property(connection, deleteAfter ? 1 : 0, window, atom, type, 0, count),
                      type, actualType);
}

QVector<quint32> property32(xcb_connection_t* connection, xcb_get_property_cookie_t cookie, xcb_atom_t type,
                            xcb_atom_t* actualType)
{
    QVector<quint32> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (actualType)
        *actualType = reply ? reply->type : xcb_atom_t(XCB_ATOM_NONE);
    // A wrong format or type yields an empty vector, while `actualType` still reports the real
    // type.
    if (reply && reply->format == 32 && (type == XCB_ATOM_ANY || reply->type == type)) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        // The length is in bytes: 12 bytes give three values.
        const int length = xcb_get_property_value_length(reply) / 4;
        values.reserve(length);
        for (int i = 0; i < length; ++i)
            values.append(data[i]);
    }
    std::free(reply);
    return values;
}

} // namespace X11Atoms
