#include "platform/FrontmostApp.h"

#include "support/OwnDataFolders.h"
#include "support/x11/XClient.h"
#include "support/XvfbServer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>

namespace tacta {
namespace {

using test::XClient;

TEST(X11FrontmostApp, FollowsTheActiveWindowOnTheRoot)
{
    // No desktop file answers for these windows, whatever the machine has installed.
    const test::OwnDataFolders data;
    test::XvfbServer server;
    ASSERT_TRUE(server.isRunning());
    XClient client(server.display());
    ASSERT_TRUE(client.ok());
    const xcb_window_t gtk = client.window(QByteArray("gedit\0Gedit\0", 12), "org.example.Editor");
    const xcb_window_t plain = client.window(QByteArray("xterm\0XTerm\0", 12));
    const xcb_window_t own = client.window(QByteArray("tacta\0Tacta\0", 12), {}, uint32_t(getpid()));

    auto front = makeX11FrontmostApp(server.display(), QStringLiteral("org.tacta.Tacta"));
    ASSERT_TRUE(front);
    EXPECT_EQ(front->current(), std::nullopt) << "no window is active yet";
    QSignalSpy activated(front.get(), &FrontmostApp::activated);

    client.activate(gtk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("org.example.Editor"));

    client.activate(plain);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 2; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("XTerm"));

    client.activate(own);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 3; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("org.tacta.Tacta"));

    // No active window for a moment, as window managers leave it between two
    // windows: the last application stays.
    client.activate(XCB_WINDOW_NONE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 4; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("org.tacta.Tacta"));

    client.activate(plain);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 5; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("XTerm"));
}

TEST(X11FrontmostApp, NoDisplayGivesNoSource)
{
    EXPECT_EQ(makeX11FrontmostApp(QStringLiteral(":9999"), QStringLiteral("org.tacta.Tacta")), nullptr);
}

}  // namespace
}  // namespace tacta
