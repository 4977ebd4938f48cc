#pragma once

struct xcb_connection_t;

namespace tacta {

// Whether the views run on a Wayland compositor.
bool onWayland();

// The X server's connection; null on any other window system.
xcb_connection_t* x11Connection();

}  // namespace tacta
