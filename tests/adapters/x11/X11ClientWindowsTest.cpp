/*
 * Puts windows on a private Xvfb server, publishes a client list and checks what x11ClientWindows
 * reads back and which windows runningAppsFrom then keeps as applications.
 */
#include "platform/RunningApps.h"

#include "support/x11/XClient.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tacta {
namespace {

TEST(RunningApps, ReadsTheClientListOfARealServer)
{
    test::XvfbServer server;
    ASSERT_TRUE(server.isRunning());
    test::XClient client(server.display());
    ASSERT_TRUE(client.ok());
    // The explicit length keeps the embedded nulls: 5 + 1 + 5 + 1 = 12 bytes.
    const auto editor = client.window(QByteArray("gedit\0Gedit\0", 12), "org.example.Editor", 100);
    const auto dock = client.window(QByteArray("plank\0Plank\0", 12), {}, 101);
    client.setType(dock, "DOCK");
    const auto hidden = client.window(QByteArray("helper\0Helper\0", 14), {}, 102);
    client.skipTaskbar(hidden);
    const auto own = client.window(QByteArray("tacta\0Tacta\0", 12), {}, uint32_t(getpid()));
    // Stays out of the client list below, so five windows on the server give four entries.
    const auto notListed = client.window(QByteArray("xterm\0XTerm\0", 12));
    (void)notListed;
    client.setClientList({editor, dock, hidden, own});

    const auto windows = x11ClientWindows(server.display());
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->size(), 4);
    EXPECT_EQ((*windows)[0].app.gtkApplicationId, "org.example.Editor");
    EXPECT_EQ((*windows)[0].app.wmClass, "Gedit");
    EXPECT_EQ((*windows)[0].pid, 100);
    // In client list order: the dock type and the skip-taskbar hint each make a window not
    // ordinary. Our own is ordinary and drops out later, in runningAppsFrom.
    const bool ordinary[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*windows)[i].ordinary, ordinary[i]) << i;

    const auto apps = runningAppsFrom(*windows, {}, getpid(), "org.tacta.Tacta", {});
    EXPECT_EQ(apps, (QList<RunningApp>{{"org.example.Editor", ""}}));

    EXPECT_FALSE(x11ClientWindows(":4999"));
}

}  // namespace
}  // namespace tacta
