/*
 * Probes X servers: one function tries a connection by display name and closes it, the other asks
 * an already open connection whether the server has the XWAYLAND extension.
 */
#include "adapters/x11/X11DisplayConnect.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace tacta {

bool canConnectToX11Display(const QString& display)
{
    // An empty name would make xcb read DISPLAY itself; Qt's plugin fails on it too.
    if (display.isEmpty())
        return false;
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    // Needed after a failed connect too, as xcb returns an error object rather than null.
    xcb_disconnect(connection);
    return connected;
}

bool isXWayland(xcb_connection_t* connection)
{
    if (!connection || xcb_connection_has_error(connection))
        return false;
    static constexpr char kName[] = "XWAYLAND";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, std::strlen(kName), kName), nullptr);
    // No reply counts as not XWayland.
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

}  // namespace tacta
