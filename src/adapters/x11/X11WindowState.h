#pragma once

#include <xcb/xcb.h>

namespace tacta {

// Keeps an unmapped window off the taskbar and the pager, or lets it back:
// the _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER atoms of its
// _NET_WM_STATE, which the window manager and the taskbars read when the
// window is mapped. The window's other states stay as they are.
void x11SetSkipTaskbar(xcb_connection_t* connection, xcb_window_t window, bool skip);

}  // namespace tacta
