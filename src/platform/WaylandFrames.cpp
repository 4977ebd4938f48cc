/*
 * Says yes only if the environment leaves the choice open, the shell is xdg-shell or unset, and
 * the compositor lists the decoration manager.
 */
#include "platform/WaylandFrames.h"

namespace tacta {

bool leaveFramesToCompositor(const QProcessEnvironment& environment, const QStringList& globals)
{
    // Set to anything, even 0, it counts as the user's choice.
    if (environment.contains(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION")))
        return false;
    // Only Qt's xdg-shell asks the compositor for frames.
    const QString shell = environment.value(QStringLiteral("QT_WAYLAND_SHELL_INTEGRATION"));
    if (!shell.isEmpty() && shell != QLatin1String("xdg-shell"))
        return false;
    return globals.contains(QStringLiteral("zxdg_decoration_manager_v1"));
}

}  // namespace tacta
