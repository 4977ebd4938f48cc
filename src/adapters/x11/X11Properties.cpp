/*
 * Blocking helpers for atoms and window properties: each lookup sends a request and waits for its
 * reply. Failures are reduced to XCB_ATOM_NONE or an empty value, and the replies are freed here.
 */
#include "adapters/x11/X11Properties.h"

#include <cstdlib>
#include <cstring>

namespace tacta {

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 lets the server create an unknown name, so XCB_ATOM_NONE does not mean that the atom
    // was new.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

QByteArray x11Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                       uint32_t longs)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr);
    QByteArray value;
    // A property stored with a different type comes back without bytes, so it looks the same as an
    // unset one. Values beyond the requested length are cut off.
    if (reply && reply->type != XCB_ATOM_NONE)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

QList<xcb_atom_t> x11Atoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    const QByteArray raw = x11Property(connection, window, name, XCB_ATOM_ATOM);
    // Rounds down to whole atoms.
    QList<xcb_atom_t> atoms(raw.size() / qsizetype(sizeof(xcb_atom_t)));
    if (!atoms.isEmpty())
        std::memcpy(atoms.data(), raw.constData(), size_t(atoms.size()) * sizeof(xcb_atom_t));
    return atoms;
}

}  // namespace tacta
