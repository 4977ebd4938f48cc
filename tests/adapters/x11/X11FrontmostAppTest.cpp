/*
 * Checks which application the X11 source names as frontmost while a test client moves the active
 * window about on a private Xvfb server. The client makes its windows first, then the source is
 * created on the same display and a QSignalSpy counts its activated signals. The source learns of
 * a change through the event loop, so each step activates a window, waits for the signal and only
 * then reads current().
 */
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

    // The windows exist by now but none has been activated, so the source has to start without an
    // answer rather than pick one of them.
    auto front = makeX11FrontmostApp(server.display(), QStringLiteral("org.tacta.Tacta"));
    ASSERT_TRUE(front);
    EXPECT_EQ(front->current(), std::nullopt) << "no window is active yet";
    // The count is never reset: each step below waits for the next total, from 1 up to 5.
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
    // The signal still comes when the active window goes away; only the answer stays the same.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 4; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("org.tacta.Tacta"));

    client.activate(plain);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 5; }, 5000));
    EXPECT_EQ(front->current(), QStringLiteral("XTerm"));
}

// Another process's dialogs over our windows (the desktop portal's file
// chooser, and its own questions over the chooser) are ours; that process's
// other windows, and dialogs over another program, are not.
TEST(X11FrontmostApp, DialogsOfOtherProcessesOverOurWindowsAreOurs)
{
    const test::OwnDataFolders data;
    test::XvfbServer server;
    ASSERT_TRUE(server.isRunning());
    XClient client(server.display());
    ASSERT_TRUE(client.ok());
    // Each string is 22 characters and a null, twice over: 46 bytes.
    const QByteArray portalClass("xdg-desktop-portal-gtk\0Xdg-desktop-portal-gtk\0", 46);
    // Differs from our own pid, so the pid cannot be what makes these dialogs ours; only the
    // transient-for link can.
    const uint32_t portalPid = uint32_t(getpid()) + 1;
    const xcb_window_t own = client.window(QByteArray("tacta\0Tacta\0", 12), {}, uint32_t(getpid()));
    const xcb_window_t other = client.window(QByteArray("xterm\0XTerm\0", 12));
    const xcb_window_t chooser = client.window(portalClass, {}, portalPid);
    client.setTransientFor(chooser, own);
    const xcb_window_t question = client.window(portalClass, {}, portalPid);
    // Two links away from our window: question to chooser, chooser to own. Looking at the direct
    // parent alone would name the portal here.
    client.setTransientFor(question, chooser);
    const xcb_window_t otherChooser = client.window(portalClass, {}, portalPid);
    client.setTransientFor(otherChooser, other);
    const xcb_window_t portalAlone = client.window(portalClass, {}, portalPid);

    auto front = makeX11FrontmostApp(server.display(), QStringLiteral("org.tacta.Tacta"));
    ASSERT_TRUE(front);
    QSignalSpy activated(front.get(), &FrontmostApp::activated);
    // Neighbouring rows expect different applications, so an answer left over from the row before
    // cannot pass.
    const struct {
        const char* name;
        xcb_window_t window;
        QString expected;
    } cases[] = {
        {"the chooser over our window", chooser, QStringLiteral("org.tacta.Tacta")},
        {"another program", other, QStringLiteral("XTerm")},
        {"the chooser's question", question, QStringLiteral("org.tacta.Tacta")},
        {"the chooser over another program", otherChooser, QStringLiteral("Xdg-desktop-portal-gtk")},
        {"our window", own, QStringLiteral("org.tacta.Tacta")},
        {"the portal's window of its own", portalAlone, QStringLiteral("Xdg-desktop-portal-gtk")},
    };
    for (const auto& c : cases) {
        // Taken before the activation, and compared with "more than", so a row does not depend on
        // how many signals the earlier ones gave.
        const qsizetype seen = activated.count();
        client.activate(c.window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() > seen; }, 30000)) << c.name;
        EXPECT_EQ(front->current(), c.expected) << c.name;
    }
}

TEST(X11FrontmostApp, NoDisplayGivesNoSource)
{
    EXPECT_EQ(makeX11FrontmostApp(QStringLiteral(":9999"), QStringLiteral("org.tacta.Tacta")), nullptr);
}

}  // namespace
}  // namespace tacta
