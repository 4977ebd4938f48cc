// The real executable on a private X server and session bus: windows open at
// most once, a second start and Ctrl+, bring them forward.
#include "model/StoredJson.h"
#include "support/Eventually.h"
#include "support/PrivateSessionBus.h"
#include "support/pulse/PulseServer.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using tacta::test::eventually;

namespace {

const QString kSettingsTitle = QStringLiteral("Tacta Settings");
const QString kWelcomeTitle = QStringLiteral("Welcome to Tacta");

class WindowsOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isRunning());
        ASSERT_TRUE(pulse.start()) << pulse.error().toStdString();
        ASSERT_TRUE(bus.isRunning());
    }

    void TearDown() override
    {
        if (app.state() != QProcess::NotRunning) {
            ::kill(pid_t(app.processId()), SIGTERM);
            if (!app.waitForFinished(15000))
                app.kill();
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = pulse.environment();
        env.insert("DISPLAY", x.display());
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_SESSION_TYPE", "x11");
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        env.insert("CLAVION_SUPPORT_DIR", data.path());
        env.insert("XDG_CONFIG_HOME", data.file("config"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    QString tacta() const { return QStringLiteral(TACTA_APP_EXECUTABLE); }

    // Runs xdotool on the private display; its output, or empty when it failed.
    QString xdotool(const QStringList& args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.display());
        p.setProcessEnvironment(env);
        p.start("xdotool", args);
        if (!p.waitForFinished(15000) || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    int windowsNamed(const QString& title) const
    {
        const QString ids = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
        return ids.isEmpty() ? 0 : int(ids.split('\n').size());
    }

    QString focusedTitle() const { return xdotool({"getwindowfocus", "getwindowname"}); }

    // A second start: it hands over to the running copy and quits.
    void startAgain()
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(tacta(), {});
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitCode(), 0);
    }

    void launch(const QJsonObject& settings)
    {
        ASSERT_TRUE(tacta::writeFileAtomically(data.file("settings.json"), tacta::encodeStoredJSON(settings)));
        app.setProcessEnvironment(environment());
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(tacta(), {});
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    tacta::test::XvfbServer x;
    tacta::test::PulseServer pulse;
    tacta::test::PrivateSessionBus bus;
    tacta::test::TempDir data;
    QProcess app;
};

TEST_F(WindowsOnDisplay, SecondStartAndCtrlCommaBringOneWindowEachForward)
{
    // A first run: the launch opens the first-run window.
    launch({{"hasCompletedOnboarding", false}});
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kWelcomeTitle; })) << focusedTitle().toStdString();

    // A second start asks for the same window: still one, still in front.
    startAgain();
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kWelcomeTitle; }));
    EXPECT_EQ(windowsNamed(kWelcomeTitle), 1);

    // Ctrl+, opens settings from the first-run window.
    ASSERT_TRUE(x.xdotool({"key", "--clearmodifiers", "ctrl+comma"}));
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kSettingsTitle; })) << focusedTitle().toStdString();
    EXPECT_EQ(windowsNamed(kSettingsTitle), 1);

    // A second start brings the first-run window back in front of settings.
    startAgain();
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kWelcomeTitle; })) << focusedTitle().toStdString();

    // Settings opened a second time: the one window comes forward again.
    ASSERT_TRUE(x.xdotool({"key", "--clearmodifiers", "ctrl+comma"}));
    ASSERT_TRUE(eventually([&] { return focusedTitle() == kSettingsTitle; })) << focusedTitle().toStdString();
    EXPECT_EQ(windowsNamed(kSettingsTitle), 1);
    EXPECT_EQ(windowsNamed(kWelcomeTitle), 1);
    EXPECT_EQ(app.state(), QProcess::Running);
}

TEST_F(WindowsOnDisplay, ReopenAfterTheTourOpensSettingsOnly)
{
    launch({{"hasCompletedOnboarding", true}});
    // The running copy holds its name once its launch is done.
    QDBusConnection bus = this->bus.connect(QStringLiteral("windows-test"));
    ASSERT_TRUE(eventually([&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.tacta.Tacta")).value(); }));
    startAgain();
    ASSERT_TRUE(eventually([&] { return windowsNamed(kSettingsTitle) == 1; }));
    EXPECT_EQ(windowsNamed(kWelcomeTitle), 0);
    EXPECT_EQ(focusedTitle(), kSettingsTitle);
}

}  // namespace
