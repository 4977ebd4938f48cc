/*
 * Sets an environment variable for Qt when the platform is Wayland and the compositor's globals
 * allow it.
 */
#include "app/WaylandFrames.h"

#include "adapters/wayland/CompositorGlobals.h"
#include "platform/Log.h"
#include "platform/WaylandFrames.h"

#include <QGuiApplication>

namespace tacta {

void chooseWaylandFrames()
{
    // Tested first, so other platforms skip the compositor query and its two-second limit. The
    // prefix also matches names such as "wayland-egl".
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    if (!leaveFramesToCompositor(QProcessEnvironment::systemEnvironment(), compositorGlobals(std::chrono::seconds(2))))
        return;
    // Qt reads it once, when its first window shows.
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    qCInfo(lcApp, "The compositor draws the window frames");
}

}  // namespace tacta
