#pragma once

#include <QString>

struct xcb_connection_t;

namespace tacta {

// Whether the X server `display` names (DISPLAY's form; empty for none) takes
// a connection; the connection is closed again.
bool canConnectToX11Display(const QString& display);

// Whether the X server on `connection` is XWayland, which sees only the
// windows of its own clients.
bool isXWayland(xcb_connection_t* connection);

}  // namespace tacta
