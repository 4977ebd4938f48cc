#pragma once

#include <QString>

namespace tacta {

// Whether the X server `display` names (DISPLAY's form; empty for none) takes
// a connection; the connection is closed again.
bool canConnectToX11Display(const QString& display);

}  // namespace tacta
