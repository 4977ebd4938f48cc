/*
 * Sends real key presses with xdotool to a private Xvfb server and checks how often the grabbed
 * shortcut fires, then what happens when the server goes away or was never there.
 */
#include "platform/GlobalShortcut.h"

#include "support/LogCapture.h"
#include "support/XvfbServer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(GlobalShortcut, X11GrabFiresOnceOnReleaseAndIgnoresOtherKeys)
{
    tacta::test::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    auto shortcut = tacta::makeX11Shortcut(tacta::defaultToggleSoundBinding(), x.display());
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->backend(), tacta::GlobalShortcut::Backend::X11Grab);
    EXPECT_EQ(shortcut->bindingText(), "Shift+Super+K");
    QSignalSpy spy(shortcut.get(), &tacta::GlobalShortcut::released);

    // Each of these lacks one modifier of Shift+Super+K. They go first, so a wrong firing would
    // push the count below past 1.
    ASSERT_TRUE(x.xdotool({"key", "shift+k", "super+k"}));
    ASSERT_TRUE(x.xdotool({"key", "shift+super+k"}));
    ASSERT_TRUE(spy.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);

    // Caps Lock on must not stop it.
    ASSERT_TRUE(x.xdotool({"key", "Caps_Lock", "shift+super+k", "Caps_Lock"}));
    // The signal may have arrived already, and wait() only notices a new one, so the count is
    // looked at first.
    EXPECT_TRUE(spy.count() == 2 || spy.wait(5000));
    EXPECT_EQ(spy.count(), 2);
}

TEST(GlobalShortcut, X11GrabStopsWatchingALostDisplay)
{
    tacta::test::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    auto shortcut = tacta::makeX11Shortcut(tacta::defaultToggleSoundBinding(), x.display());
    ASSERT_TRUE(shortcut);
    tacta::test::LogCapture log;
    x.stop();
    // A socket left watched after the server went would wake the loop for ever.
    const QString lost = QStringLiteral("Lost the X display; the global shortcut no longer works");
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains(lost); }, 5000));
    // Leaves time for a repeated message to show up before the lines are counted.
    QTest::qWait(100);
    EXPECT_EQ(log.lines().count(QStringLiteral("app/") + lost), 1);
}

TEST(GlobalShortcut, NoServerGivesNoShortcut)
{
    EXPECT_FALSE(tacta::makeX11Shortcut(tacta::defaultToggleSoundBinding(), ":4999"));
}

}  // namespace
