#include "platform/PlatformPlugin.h"

#include "support/Environment.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using tacta::test::environment;

TEST(PlatformPlugin, FallsBackOnlyWhenQtWouldTakeAMissingWaylandPlugin)
{
    struct Case {
        const char* what;
        QProcessEnvironment env;
        bool pluginPresent;
        const char* platform;
    };
    const Case cases[] = {
        {"Wayland session with the plugin", environment({{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}),
         true, ""},
        {"Wayland session with XWayland, no plugin",
         environment({{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}), false,
         "xcb"},
        {"Wayland session without XWayland, no plugin",
         environment({{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}), false, "offscreen"},
        {"Wayland asked for, no plugin", environment({{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":1"}}), false, "xcb"},
        {"wayland-egl asked for, no plugin", environment({{"QT_QPA_PLATFORM", "wayland-egl"}}), false, "offscreen"},
        {"a list Qt walks itself", environment({{"QT_QPA_PLATFORM", "wayland;xcb"}, {"XDG_SESSION_TYPE", "wayland"}}),
         false, ""},
        {"X11 asked for in a Wayland session", environment({{"QT_QPA_PLATFORM", "xcb"}, {"XDG_SESSION_TYPE", "wayland"}}),
         false, ""},
        // Unasked, Qt 6.4 goes by the session type, not by a Wayland socket being named.
        {"X11 session naming a Wayland socket",
         environment({{"XDG_SESSION_TYPE", "x11"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}), false, ""},
        {"nothing said", environment({{"DISPLAY", ":0"}}), false, ""},
    };
    for (const Case& c : cases) {
        const tacta::PlatformPluginChoice choice = tacta::choosePlatformPlugin(c.env, c.pluginPresent);
        EXPECT_EQ(choice.platform.toStdString(), c.platform) << c.what;
        // Every change says why, naming the package that is missing.
        EXPECT_EQ(choice.reason.contains("qt6-wayland"), !choice.platform.isEmpty()) << c.what;
    }
}

TEST(PlatformPlugin, FindsTheWaylandPluginInAnyFolder)
{
    tacta::test::TempDir empty;
    tacta::test::TempDir other;
    tacta::test::TempDir wayland;
    for (const QString& path : {other.file("libqxcb.so"), wayland.file("libqwayland-generic.so")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(tacta::hasWaylandPlatformPlugin({}));
    EXPECT_FALSE(tacta::hasWaylandPlatformPlugin({empty.path(), other.path(), empty.file("absent")}));
    EXPECT_TRUE(tacta::hasWaylandPlatformPlugin({other.path(), wayland.path()}));
}

}  // namespace
