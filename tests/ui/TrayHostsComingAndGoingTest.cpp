// The real executable beside a desktop's tray that is not simply there and
// idle: started before the tray (as autostart at login), with a tray too busy
// to answer the registration in time, and with the tray's programs crashing
// and starting again while it runs. On each host (xfce4-panel, LXQt's panel,
// KDE Plasma, MATE's notification area, GNOME Shell with the AppIndicator
// extension), on a private X server and session bus: once the icon is in
// the tray, no menu window is left on the screen, and none pops up while a
// restarted panel comes back.
#include "support/desktop/TactaBesideTray.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QElapsedTimer>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

using tacta::test::eventually;
using Tray = tacta::test::PrivateDesktop::Tray;
using namespace std::chrono_literals;

namespace {

std::string hostName(Tray tray)
{
    switch (tray) {
    case Tray::Plasma:
        return "Plasma";
    case Tray::LxqtPanel:
        return "LxqtPanel";
    case Tray::MatePanel:
        return "MatePanel";
    case Tray::GnomeShell:
        return "GnomeShell";
    default:
        return "XfcePanel";
    }
}

class TrayHostsComingAndGoing : public tacta::test::TactaBesideTray<::testing::TestWithParam<Tray>> {
protected:
    TrayHostsComingAndGoing() : TactaBesideTray({.tray = GetParam(), .trayLater = true}) {}

    // Tacta's menu window while it is on the screen.
    QString menuWindow() const { return tacta::test::menuWindowOf(desktop.x(), app->pid()); }

    // Waits until the tray lists the icon, noting whether the menu window
    // showed meanwhile; the time it took, or a negative one when it never came.
    qint64 waitForListing(bool& windowShown, int timeoutMs = 120000)
    {
        QElapsedTimer took;
        took.start();
        const bool came = eventually([&] {
            windowShown = windowShown || !menuWindow().isEmpty();
            return listed();
        }, timeoutMs);
        return came ? took.elapsed() : -1;
    }

    // Whether the menu window is off the screen and stays off while a window
    // the program showed or kept would be mapped and seen (the shell maps a
    // window asked for while it was held back once it runs again).
    bool windowStaysAway()
    {
        if (!eventually([&] { return menuWindow().isEmpty(); }))
            return false;
        return !eventually([&] { return !menuWindow().isEmpty(); }, kWindowSettleMs);
    }

    static constexpr int kWindowSettleMs = 5000;
    // How long toggles go on once the program showed itself without the tray:
    // Qt's own tray icon held the main thread for a D-Bus timeout (25 s) then.
    static constexpr int kAfterFallbackMs = 15000;
};

TEST_P(TrayHostsComingAndGoing, StartedBeforeTheTrayTheWindowItOpenedGoesWhenTheIconIsIn)
{
    launch();
    // No tray yet: the menu opens as a window that says why.
    ASSERT_TRUE(eventually([&] { return !menuWindow().isEmpty(); })) << "no window without a tray";
    QElapsedTimer up;
    up.start();
    ASSERT_TRUE(desktop.startTray()) << desktop.error().toStdString();
    const qint64 trayUp = up.elapsed();
    ASSERT_TRUE(eventually([&] { return listed(); }, 120000)) << "the tray never listed the icon";
    std::cout << "[ figure ] " << hostName(GetParam()) << ": the tray was up " << trayUp << " ms after it started, "
              << "the icon listed " << up.elapsed() << " ms after it started\n";
    EXPECT_TRUE(windowStaysAway()) << "the window opened for want of a tray stayed";
    EXPECT_TRUE(app->isRunning());
}

TEST_P(TrayHostsComingAndGoing, ATrayTooBusyToAnswerInTimeStillGetsTheIconAndNoWindowStays)
{
    ASSERT_TRUE(desktop.startTray()) << desktop.error().toStdString();
    {
        // The watcher's process does not answer until Tacta gave up waiting.
        tacta::test::HeldProcess host(tacta::test::watcherPid(desktop.bus()));
        ASSERT_TRUE(host.held()) << "no process owns the watcher's name";
        launch();
        // QtDBus gives up on the call.
        ASSERT_TRUE(app->waitForLog("Did not receive a reply", 120s)) << app->output().toStdString();
    }
    bool windowShown = false;
    ASSERT_GE(waitForListing(windowShown), 0) << "the tray never listed the icon";
    EXPECT_TRUE(windowStaysAway()) << "a window was left on the screen";
    app->readLog();
    EXPECT_FALSE(app->output().contains("The tray did not take the icon")) << app->output().toStdString();
}

TEST_P(TrayHostsComingAndGoing, AWatcherThatDoesNotAnswerNeverHoldsUpTheProgram)
{
    ASSERT_TRUE(desktop.startTray()) << desktop.error().toStdString();
    tacta::test::HeldProcess host(tacta::test::watcherPid(desktop.bus()));
    ASSERT_TRUE(host.held()) << "no process owns the watcher's name";
    launch();
    // A toggle is answered by the program's main thread. Past the
    // registration's timeout the program shows itself another way; a toggle
    // is answered as quickly before, then and well after.
    QElapsedTimer took;
    const auto toggle = [&] {
        took.start();
        const std::optional<int> status = app->runCommand({"--toggle-sound"}, 60s);
        return status == 0 ? took.elapsed() : qint64(-1);
    };
    ASSERT_TRUE(eventually([&] { return toggle() >= 0; }, 120000)) << "no toggle was ever answered";
    qint64 slowest = 0;
    int toggles = 0;
    QElapsedTimer running;
    running.start();
    QElapsedTimer sinceFallback;
    while (!sinceFallback.isValid() || sinceFallback.elapsed() < kAfterFallbackMs) {
        const qint64 ms = toggle();
        ASSERT_GE(ms, 0) << "a toggle was not answered\n" << app->output().toStdString();
        slowest = std::max(slowest, ms);
        ++toggles;
        app->readLog();
        if (!sinceFallback.isValid() && (app->output().contains("Tray: XEmbed icon") || app->output().contains("No system tray")))
            sinceFallback.start();
        ASSERT_TRUE(app->isRunning());
        ASSERT_TRUE(sinceFallback.isValid() || running.elapsed() < 180000)
            << "the program never showed itself without the tray\n" << app->output().toStdString();
    }
    std::cout << "[ figure ] " << hostName(GetParam()) << ": " << toggles
              << " toggles with the watcher held, the slowest answered in " << slowest << " ms\n";
    // Each toggle starts a program of its own, which a busy machine slows;
    // the fault held every toggle for the 25 s of a D-Bus call's timeout.
    EXPECT_LT(slowest, 8000) << app->output().toStdString();
}

TEST_P(TrayHostsComingAndGoing, ATrayThatRestartsGetsTheIconBackWithNoWindowShown)
{
    ASSERT_TRUE(desktop.startTray()) << desktop.error().toStdString();
    launch();
    ASSERT_TRUE(eventually([&] { return listed(); }, 120000)) << "the tray never listed the icon";
    // Back half a second after the crash, as a session restarts it; and
    // seconds later, as a loaded machine brings a panel back.
    const std::chrono::milliseconds pauses[] = {500ms, 6000ms};
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        QElapsedTimer back;
        back.start();
        ASSERT_TRUE(desktop.restartTray(pauses[restart - 1])) << desktop.error().toStdString();
        const qint64 watcherBack = back.elapsed();
        bool windowShown = false;
        const qint64 listedAfter = waitForListing(windowShown);
        ASSERT_GE(listedAfter, 0) << "the icon never came back";
        std::cout << "[ figure ] " << hostName(GetParam()) << ", restart " << restart << ": the watcher was back "
                  << watcherBack << " ms after the crash, the icon listed " << watcherBack + listedAfter << " ms after it\n";
        EXPECT_FALSE(windowShown) << "the menu window popped up while the tray restarted";
        EXPECT_TRUE(menuWindow().isEmpty()) << "a window is on the screen with the icon back";
        EXPECT_TRUE(app->isRunning());
    }
    app->readLog();
    EXPECT_FALSE(app->output().contains("No system tray")) << app->output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hosts, TrayHostsComingAndGoing,
                         ::testing::Values(Tray::XfcePanel, Tray::LxqtPanel, Tray::Plasma, Tray::MatePanel, Tray::GnomeShell),
                         [](const ::testing::TestParamInfo<Tray>& info) { return hostName(info.param); });

}  // namespace
