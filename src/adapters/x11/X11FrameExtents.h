#pragma once

#include <QMargins>

#include <xcb/xcb.h>

#include <chrono>
#include <optional>

namespace tacta {

// The frame the window manager will draw around a window it has not mapped
// yet: asks for it with _NET_REQUEST_FRAME_EXTENTS and waits up to `wait` for
// the window's _NET_FRAME_EXTENTS. None where the window manager offers no
// such request or does not answer in time.
std::optional<QMargins> x11RequestFrameExtents(xcb_connection_t* connection, xcb_window_t window,
                                               std::chrono::milliseconds wait);

}  // namespace tacta
