/*
 * Tests a Wayland display by connecting and disconnecting at once; an empty name passes null,
 * which lets libwayland choose the display.
 */
#include "adapters/wayland/DisplayConnect.h"

#include <wayland-client-core.h>

namespace tacta {

bool canConnectToWaylandDisplay(const QString& display)
{
    const QByteArray name = display.toLocal8Bit();
    wl_display* connection = wl_display_connect(name.isEmpty() ? nullptr : name.constData());
    if (!connection)
        return false;
    wl_display_disconnect(connection);
    return true;
}

}  // namespace tacta
