#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace tacta {

// The display the program's windows opened on, as Qt opened it. Key input, the
// global shortcut and the front-window checks follow it rather than the
// environment: a stale WAYLAND_DISPLAY beside a working DISPLAY, or Qt's own
// -display and -platform options, make the two differ.
struct OpenedDisplay {
    enum class Kind {
        None,     // no display (offscreen and the like): keys from the input devices
        X11,      // an X server of its own: XInput2, an X11 grab, the X11 front window
        Wayland,  // a Wayland compositor, also through XWayland, which sees only its own windows
    };
    Kind kind = Kind::None;
    // The X server Qt connected to, in DISPLAY's form; for X11 only.
    QString x11Name;

    bool isX11() const { return kind == Kind::X11; }
    bool operator==(const OpenedDisplay&) const = default;
};

// `platformName` as Qt reports it once started; `x11Name` the X display Qt's
// xcb plugin took (-display's value, else DISPLAY); `xwayland` whether that X
// server is XWayland.
OpenedDisplay openedDisplayOf(const QString& platformName, const QString& x11Name, bool xwayland);

// What the environment names, for a process that opened no display of Qt's:
// Wayland for a Wayland session, else X11 where DISPLAY is set.
OpenedDisplay displayFromEnvironment(const QProcessEnvironment& environment);

// Main thread, once, right after Qt opened its display and before anything
// asks; read from any thread after that.
void setOpenedDisplay(const OpenedDisplay& display);
// As set; until then, what the environment names.
OpenedDisplay openedDisplay();

}  // namespace tacta
