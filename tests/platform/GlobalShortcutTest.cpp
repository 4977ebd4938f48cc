#include "platform/GlobalShortcut.h"

#include "support/LogCapture.h"
#include "support/XvfbServer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ShortcutBinding, TextRoundTrips)
{
    const struct {
        const char* text;
        const char* normal;
    } cases[] = {
        {"Shift+Super+K", "Shift+Super+K"},
        {"super+shift+k", "Shift+Super+K"},
        {"Ctrl+Alt+F5", "Ctrl+Alt+F5"},
        {"Meta+1", "Super+1"},
        {"Hyper+K", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto b = tacta::ShortcutBinding::fromText(c.text);
        EXPECT_EQ(b.isValid() ? b.text() : QString(), QString(c.normal)) << c.text;
    }
    EXPECT_EQ(tacta::defaultToggleSoundBinding().text(), "Shift+Super+K");
}

TEST(GlobalShortcut, X11GrabFiresOnceOnReleaseAndIgnoresOtherKeys)
{
    tacta::test::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    auto shortcut = tacta::makeX11Shortcut(tacta::defaultToggleSoundBinding(), x.display());
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->backend(), tacta::GlobalShortcut::Backend::X11Grab);
    EXPECT_EQ(shortcut->bindingText(), "Shift+Super+K");
    QSignalSpy spy(shortcut.get(), &tacta::GlobalShortcut::released);

    ASSERT_TRUE(x.xdotool({"key", "shift+k", "super+k"}));
    ASSERT_TRUE(x.xdotool({"key", "shift+super+k"}));
    ASSERT_TRUE(spy.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);

    // Caps Lock on must not stop it.
    ASSERT_TRUE(x.xdotool({"key", "Caps_Lock", "shift+super+k", "Caps_Lock"}));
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
    QTest::qWait(100);
    EXPECT_EQ(log.lines().count(QStringLiteral("app/") + lost), 1);
}

TEST(GlobalShortcut, NoServerGivesNoShortcutAndTheCommandStands)
{
    EXPECT_FALSE(tacta::makeX11Shortcut(tacta::defaultToggleSoundBinding(), ":4999"));
    auto command = tacta::makeCommandShortcut("/opt/Tacta/bin/tacta");
    EXPECT_EQ(command->backend(), tacta::GlobalShortcut::Backend::Command);
    EXPECT_EQ(command->bindingText(), "/opt/Tacta/bin/tacta --toggle-sound");
}

}  // namespace
