// The real executable on a private X server and session bus: windows open at
// most once, a second start and Ctrl+, bring them forward.
#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using tacta::test::eventually;
using namespace std::chrono_literals;

namespace {

const QString kDisplaySettingsTitle = QStringLiteral("Tacta Settings");
const QString kDisplayWelcomeTitle = QStringLiteral("Welcome to Tacta");

class WindowsOnDisplay : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(desktop.start()) << desktop.error().toStdString(); }

    // Runs xdotool on the private display; its output, or empty when it failed.
    QString xdotool(const QStringList& args) const { return desktop.x().query("xdotool", args); }

    int windowsNamed(const QString& title) const
    {
        const QString ids = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
        return ids.isEmpty() ? 0 : int(ids.split('\n').size());
    }

    QString focusedTitle() const { return xdotool({"getwindowfocus", "getwindowname"}); }

    // A second start: it hands over to the running copy and quits.
    void startAgain()
    {
        const auto second = app->startSecondCopy(30000ms);
        ASSERT_TRUE(second);
        EXPECT_EQ(*second, 0);
    }

    void launch(const QJsonObject& settings)
    {
        ASSERT_TRUE(tacta::writeFileAtomically(data.file("settings.json"), tacta::encodeStoredJSON(settings)));
        app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        // Drawn without GL, whatever the program leaks by its exit is its own.
        app->keepLeakChecks();
        ASSERT_TRUE(app->launch());
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    std::unique_ptr<tacta::test::TactaProcess> app;
};

TEST_F(WindowsOnDisplay, SecondStartAndCtrlCommaBringOneWindowEachForward)
{
    // A first run: the launch opens the first-run window.
    launch({{"hasCompletedOnboarding", false}});
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kDisplayWelcomeTitle; })) << focusedTitle().toStdString();

    // A second start asks for the same window: still one, still in front.
    startAgain();
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kDisplayWelcomeTitle; }));
    EXPECT_EQ(windowsNamed(kDisplayWelcomeTitle), 1);

    // Ctrl+, opens settings from the first-run window.
    ASSERT_TRUE(desktop.x().xdotool({"key", "--clearmodifiers", "ctrl+comma"}));
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kDisplaySettingsTitle; })) << focusedTitle().toStdString();
    EXPECT_EQ(windowsNamed(kDisplaySettingsTitle), 1);

    // A second start brings the first-run window back in front of settings.
    startAgain();
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kDisplayWelcomeTitle; })) << focusedTitle().toStdString();

    // Settings opened a second time: the one window comes forward again.
    ASSERT_TRUE(desktop.x().xdotool({"key", "--clearmodifiers", "ctrl+comma"}));
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kDisplaySettingsTitle; })) << focusedTitle().toStdString();
    EXPECT_EQ(windowsNamed(kDisplaySettingsTitle), 1);
    EXPECT_EQ(windowsNamed(kDisplayWelcomeTitle), 1);
    EXPECT_TRUE(app->isRunning());
}

TEST_F(WindowsOnDisplay, ReopenAfterTheTourOpensSettingsOnly)
{
    launch({{"hasCompletedOnboarding", true}});
    // The running copy holds its name once its launch is done.
    QDBusConnection bus = desktop.bus().connect(QStringLiteral("windows-test"));
    ASSERT_TRUE(eventually([&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.tacta.Tacta")).value(); }));
    startAgain();
    ASSERT_TRUE(eventually([&] { return windowsNamed(kDisplaySettingsTitle) == 1; }));
    EXPECT_EQ(windowsNamed(kDisplayWelcomeTitle), 0);
    // The window manager hands the focus over after the window maps.
    EXPECT_TRUE(eventually([&] { return focusedTitle() == kDisplaySettingsTitle; })) << focusedTitle().toStdString();
}

}  // namespace
