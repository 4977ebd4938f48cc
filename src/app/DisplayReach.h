#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <optional>

namespace tacta {

// A display Qt will try to open at start, in its order.
struct DisplayTarget {
    enum class Kind {
        X11,      // the xcb plugin; `name` as DISPLAY gives it
        Wayland,  // the Wayland plugin; `name` as WAYLAND_DISPLAY gives it ("wayland-0" when unset)
        Other,    // offscreen, VNC, a framebuffer...: nothing to reach beforehand
    };
    Kind kind = Kind::Other;
    QString name;

    bool operator==(const DisplayTarget&) const = default;
};

// Qt's order: QT_QPA_PLATFORM or -platform (a list separated by ';') when
// given, else Wayland for a Wayland session and X11 where DISPLAY is set.
// `displayOption` is -display's value, which the xcb plugin prefers to DISPLAY.
QList<DisplayTarget> displaysToTry(const QProcessEnvironment& environment, const QString& platformOption,
                                   const QString& displayOption);

// The one line for a start none of `targets` let in, naming each.
QString unreachableDisplayLine(const QString& program, const QList<DisplayTarget>& targets);

using DisplayProbe = std::function<bool(const DisplayTarget&)>;

// Before the toolkit starts: the line to print when no display Qt would try
// can be reached (Qt would abort), none when one can or one needs no reaching.
std::optional<QString> unreachableDisplay(const QString& program, const QList<DisplayTarget>& targets,
                                          const DisplayProbe& reachable);

// Connects to the X server or Wayland compositor a target names, and lets go.
bool canReachDisplay(const DisplayTarget& target);

}  // namespace tacta
