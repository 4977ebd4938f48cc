/*
 * Works out which display the program is on and keeps the answer in one process-wide value.
 * openedDisplay returns what setOpenedDisplay stored, and until then reads the environment afresh
 * on each call. The value has no lock, so it must be set before other threads read it.
 */
#include "platform/OpenedDisplay.h"

#include <optional>

namespace tacta {

namespace {

std::optional<OpenedDisplay> g_opened;

}  // namespace

OpenedDisplay openedDisplayOf(const QString& platformName, const QString& x11Name, bool xwayland)
{
    if (platformName.startsWith(QLatin1String("wayland")))
        return {OpenedDisplay::Kind::Wayland, {}};
    if (platformName == QLatin1String("xcb"))
        return xwayland ? OpenedDisplay{OpenedDisplay::Kind::Wayland, {}} : OpenedDisplay{OpenedDisplay::Kind::X11, x11Name};
    return {};
}

OpenedDisplay displayFromEnvironment(const QProcessEnvironment& environment)
{
    const QString session = environment.value(QStringLiteral("XDG_SESSION_TYPE"));
    // Either sign is enough and outranks DISPLAY, which a Wayland session often sets too, for
    // XWayland.
    if (session == QLatin1String("wayland") || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return {OpenedDisplay::Kind::Wayland, {}};
    const QString x11 = environment.value(QStringLiteral("DISPLAY"));
    if (session == QLatin1String("x11") || !x11.isEmpty())
        return {OpenedDisplay::Kind::X11, x11};
    return {};
}

void setOpenedDisplay(const OpenedDisplay& display)
{
    g_opened = display;
}

OpenedDisplay openedDisplay()
{
    return g_opened ? *g_opened : displayFromEnvironment(QProcessEnvironment::systemEnvironment());
}

}  // namespace tacta
