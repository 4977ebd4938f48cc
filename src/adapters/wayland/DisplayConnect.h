#pragma once

#include <QString>

namespace tacta {

// Whether the compositor `display` names (WAYLAND_DISPLAY's form: a socket
// name in XDG_RUNTIME_DIR or a path) takes a connection; it is closed again.
bool canConnectToWaylandDisplay(const QString& display);

}  // namespace tacta
