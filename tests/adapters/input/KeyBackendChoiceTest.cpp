#include "adapters/input/KeyBackendChoice.h"

#include <gtest/gtest.h>

namespace {

using namespace tacta;

TEST(KeyBackendChoice, ByTheSessionNeverXInputUnderWayland)
{
    struct Case {
        const char* session;
        const char* wayland;
        const char* display;
        KeyBackendKind kind;
    };
    const Case cases[] = {
        {"x11", "", ":0", KeyBackendKind::xinput},
        {"", "", ":1", KeyBackendKind::xinput},
        {"x11", "", "", KeyBackendKind::xinput},
        {"wayland", "wayland-0", ":0", KeyBackendKind::evdev},  // XWayland sees only its own windows
        {"wayland", "", "", KeyBackendKind::evdev},
        {"", "wayland-0", ":0", KeyBackendKind::evdev},
        {"tty", "", "", KeyBackendKind::evdev},
        {"", "", "", KeyBackendKind::evdev},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env;
        if (*c.session)
            env.insert("XDG_SESSION_TYPE", c.session);
        if (*c.wayland)
            env.insert("WAYLAND_DISPLAY", c.wayland);
        if (*c.display)
            env.insert("DISPLAY", c.display);
        EXPECT_EQ(chooseKeyBackend(displayFromEnvironment(env)), c.kind)
            << c.session << "/" << c.wayland << "/" << c.display;
    }
}

// Once Qt has opened its display, that display decides, whatever the
// environment said: a stale WAYLAND_DISPLAY beside a working DISPLAY leaves
// Qt on X11, and -display names another X server than DISPLAY.
TEST(KeyBackendChoice, ByTheDisplayQtOpened)
{
    struct Case {
        const char* platform;
        const char* x11Name;
        bool xwayland;
        KeyBackendKind kind;
        const char* listensOn;
    };
    const Case cases[] = {
        {"xcb", ":91", false, KeyBackendKind::xinput, ":91"},
        {"xcb", ":0", true, KeyBackendKind::evdev, ""},  // XWayland sees only its own windows
        {"wayland", ":0", false, KeyBackendKind::evdev, ""},
        {"wayland-egl", "", false, KeyBackendKind::evdev, ""},
        {"offscreen", ":0", false, KeyBackendKind::evdev, ""},
        {"vnc", "", false, KeyBackendKind::evdev, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        const OpenedDisplay display = openedDisplayOf(c.platform, c.x11Name, c.xwayland);
        EXPECT_EQ(chooseKeyBackend(display), c.kind);
        EXPECT_EQ(display.x11Name.toStdString(), c.listensOn);
    }
}

}  // namespace
