#include "platform/WaylandFrames.h"
#include "support/Environment.h"

#include <gtest/gtest.h>

namespace {

using tacta::test::environment;

// What sway 1.7 and mutter 43 list, trimmed to the interfaces that matter here.
const QStringList kSway{"wl_compositor", "wl_shm", "xdg_wm_base", "zxdg_decoration_manager_v1",
                        "org_kde_kwin_server_decoration_manager", "xdg_activation_v1"};
const QStringList kMutter{"wl_compositor", "wl_shm", "xdg_wm_base", "gtk_shell1", "xdg_activation_v1"};

TEST(WaylandFrames, LeftToTheCompositorOnlyWhereItDrawsThemAndTheUserChoseNothing)
{
    struct Case {
        const char* what;
        QProcessEnvironment env;
        QStringList globals;
        bool leave;
    };
    const Case cases[] = {
        {"sway draws them", environment({}), kSway, true},
        {"mutter draws none: Qt's own frames", environment({}), kMutter, false},
        {"only KDE's older protocol, which Qt's xdg-shell does not use", environment({}),
         {"xdg_wm_base", "org_kde_kwin_server_decoration_manager"}, false},
        {"no answer from the compositor", environment({}), {}, false},
        {"the user wants Qt's frames", environment({{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "0"}}), kSway, false},
        {"the user already turned them off", environment({{"QT_WAYLAND_DISABLE_WINDOWDECORATION", "1"}}), kSway, false},
        {"xdg-shell named", environment({{"QT_WAYLAND_SHELL_INTEGRATION", "xdg-shell"}}), kSway, true},
        {"another shell, which asks for no frames", environment({{"QT_WAYLAND_SHELL_INTEGRATION", "wl-shell"}}), kSway,
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tacta::leaveFramesToCompositor(c.env, c.globals), c.leave) << c.what;
}

}  // namespace
