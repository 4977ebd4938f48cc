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
        EXPECT_EQ(chooseKeyBackend(env), c.kind) << c.session << "/" << c.wayland << "/" << c.display;
    }
}

}  // namespace
