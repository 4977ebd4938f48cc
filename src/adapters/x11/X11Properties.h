#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdint>

namespace tacta {

// One atom by name; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);

// A window property's raw value; empty when it is not set.
QByteArray x11Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                       uint32_t longs = 1024);

}  // namespace tacta
