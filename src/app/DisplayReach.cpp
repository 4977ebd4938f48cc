/*
 * Works out which displays a start would use and whether one of them answers, before the toolkit
 * runs. displaysToTry turns the options and environment into an ordered list, and
 * unreachableDisplay walks that list with a probe passed in by the caller. canReachDisplay has the
 * probe's signature and makes real connections. The error line is built only after every target
 * has failed.
 */
#include "app/DisplayReach.h"

#include "adapters/wayland/DisplayConnect.h"
#include "adapters/x11/X11DisplayConnect.h"

#include <QStringList>

namespace tacta {

namespace {

DisplayTarget targetFor(const QString& plugin, const QProcessEnvironment& environment, const QString& displayOption)
{
    // "xcb:option=value" names the plugin before its colon.
    const QString base = plugin.section(QLatin1Char(':'), 0, 0).trimmed();
    if (base == QLatin1String("xcb"))
        return {DisplayTarget::Kind::X11,
                displayOption.isEmpty() ? environment.value(QStringLiteral("DISPLAY")) : displayOption};
    // A prefix test, so variants such as "wayland-egl" count as Wayland too.
    if (base.startsWith(QLatin1String("wayland"))) {
        const QString name = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
        return {DisplayTarget::Kind::Wayland, name.isEmpty() ? QStringLiteral("wayland-0") : name};
    }
    return {DisplayTarget::Kind::Other, base};
}

}  // namespace

QList<DisplayTarget> displaysToTry(const QProcessEnvironment& environment, const QString& platformOption,
                                   const QString& displayOption)
{
    QString platforms = platformOption;
    // The option wins over the variable. With "wayland;xcb", no WAYLAND_DISPLAY and DISPLAY=":1",
    // the result is Wayland "wayland-0", then X11 ":1".
    if (platforms.isEmpty())
        platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    QList<DisplayTarget> targets;
    if (!platforms.isEmpty()) {
        for (const QString& plugin : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            targets << targetFor(plugin, environment, displayOption);
        return targets;
    }
    // Either sign is enough: a session that only sets XDG_SESSION_TYPE still gets a Wayland
    // target, under the default name.
    if (environment.contains(QStringLiteral("WAYLAND_DISPLAY"))
        || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland"))
        targets << targetFor(QStringLiteral("wayland"), environment, displayOption);
    // Qt's default plugin is xcb, tried last; without DISPLAY it cannot help a Wayland session.
    if (targets.isEmpty() || environment.contains(QStringLiteral("DISPLAY")) || !displayOption.isEmpty())
        targets << targetFor(QStringLiteral("xcb"), environment, displayOption);
    return targets;
}

QString unreachableDisplayLine(const QString& program, const QList<DisplayTarget>& targets)
{
    QStringList names;
    for (const DisplayTarget& target : targets) {
        // Targets of kind Other add no words here; unreachableDisplay returns before this point
        // when it meets one.
        if (target.kind == DisplayTarget::Kind::Wayland)
            names << QStringLiteral("the Wayland display '%1'").arg(target.name);
        else if (target.kind == DisplayTarget::Kind::X11)
            names << (target.name.isEmpty() ? QStringLiteral("an X display (DISPLAY is not set)")
                                            : QStringLiteral("the X display '%1'").arg(target.name));
    }
    return QStringLiteral("%1: cannot open %2\n").arg(program, names.join(QLatin1String(" nor ")));
}

std::optional<QString> unreachableDisplay(const QString& program, const QList<DisplayTarget>& targets,
                                          const DisplayProbe& reachable)
{
    for (const DisplayTarget& target : targets) {
        // The first target that answers, or that needs no display, ends the walk, so later ones
        // are not probed.
        if (target.kind == DisplayTarget::Kind::Other || reachable(target))
            return std::nullopt;
    }
    // An empty list, as a platform value of ";" gives, proves nothing unreachable, so no line is
    // produced.
    if (targets.isEmpty())
        return std::nullopt;
    return unreachableDisplayLine(program, targets);
}

bool canReachDisplay(const DisplayTarget& target)
{
    switch (target.kind) {
    case DisplayTarget::Kind::X11:
        return canConnectToX11Display(target.name);
    case DisplayTarget::Kind::Wayland:
        return canConnectToWaylandDisplay(target.name);
    case DisplayTarget::Kind::Other:
        break;
    }
    // Other has nothing to connect to and counts as reachable, which keeps it from blocking a
    // start.
    return true;
}

}  // namespace tacta
