/*
 * Describes the display Qt opened, from its platform name, the display name and an XWayland check.
 */
#include "app/QtOpenedDisplay.h"

#include "adapters/x11/X11DisplayConnect.h"

#include <QGuiApplication>

namespace tacta {

OpenedDisplay qtOpenedDisplay(const QString& displayOption)
{
    // Null without an application or off X11, which skips the XWayland check.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const QString name = displayOption.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayOption;
    return openedDisplayOf(QGuiApplication::platformName(), name, x11 && isXWayland(x11->connection()));
}

}  // namespace tacta
