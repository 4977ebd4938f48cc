#pragma once

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <cstdint>

namespace tacta {

// One atom by name; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);

// A window property's raw value; empty when it is not set.
QByteArray x11Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                       uint32_t longs = 1024);

// A window property that lists atoms (_NET_SUPPORTED, _NET_WM_STATE); empty when it is not set.
QList<xcb_atom_t> x11Atoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name);

}  // namespace tacta
