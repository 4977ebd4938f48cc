// The real program on a real X server: what a new user sees at the first
// launch, and that finishing the first-run window is remembered.
#include "model/StoredJson.h"
#include "support/PrivateSessionBus.h"
#include "support/pulse/PulseServer.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isRunning());
        ASSERT_TRUE(pulse.start()) << pulse.error().toStdString();
        ASSERT_TRUE(bus.isRunning());
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = pulse.environment();
        env.insert("DISPLAY", x.display());
        // The real program on X loads GL drivers that are gone again before the leak check
        // runs, so their allocations cannot be told apart; the in-process tests check leaks.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_SESSION_TYPE", "x11");
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        env.insert("CLAVION_SUPPORT_DIR", data.path());
        env.insert("XDG_CONFIG_HOME", data.file("config"));
        env.insert("TACTA_LOG_STDERR", "1");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("QT_QUICK_BACKEND");
        return env;
    }

    // xdotool's output, one line per window.
    QStringList xdotool(const QStringList& args) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.display());
        process.setProcessEnvironment(env);
        process.start("xdotool", args);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The titles of the program's windows that are on screen (the X server is this test's own).
    // This server has no system tray, so the menu stands in for the tray icon as a window of
    // its own, titled "Tacta": that one is the tray, not a window the launch opened.
    QStringList visibleWindows(qint64) const
    {
        QStringList titles;
        for (const QString& id : xdotool({"search", "--onlyvisible", "--maxdepth", "1", "--classname", "^tacta$"})) {
            const QString title = xdotool({"getwindowname", id}).value(0);
            if (title != QStringLiteral("Tacta"))
                titles << title;
        }
        return titles;
    }

    std::unique_ptr<QProcess> launch()
    {
        auto app = std::make_unique<QProcess>();
        app->setProcessEnvironment(environment());
        app->setProcessChannelMode(QProcess::MergedChannels);
        app->start(QStringLiteral(TACTA_APP_EXECUTABLE), {});
        EXPECT_TRUE(app->waitForStarted(10000));
        return app;
    }

    bool waitForLog(QProcess& app, const QByteArray& text)
    {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (output.contains(text))
                return true;
            app.waitForReadyRead(100);
            output += app.readAll();
        }
        return output.contains(text);
    }

    template <typename Condition>
    bool waitFor(Condition condition)
    {
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (condition())
                return true;
            QProcess idle;
            idle.start("xdotool", {"version"});
            idle.waitForFinished(1000);
        }
        return condition();
    }

    void key(const QString& windowId, const QString& keys)
    {
        ASSERT_TRUE(x.xdotool({"windowfocus", "--sync", windowId}));
        ASSERT_TRUE(x.xdotool({"key", "--clearmodifiers", keys}));
    }

    void quit(QProcess& app)
    {
        ::kill(app.processId(), SIGTERM);
        EXPECT_TRUE(app.waitForFinished(15000));
        output += app.readAll();
        EXPECT_EQ(app.exitCode(), 0) << output.toStdString();
    }

    QJsonObject settings() const
    {
        QFile file(data.file("settings.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    tacta::test::XvfbServer x;
    tacta::test::PulseServer pulse;
    tacta::test::PrivateSessionBus bus;
    tacta::test::TempDir data;
    QByteArray output;
};

TEST_F(FirstRun, OnlyTheWelcomeWindowOpensAndFinishingItIsRemembered)
{
    auto app = launch();
    ASSERT_TRUE(waitFor([&] { return visibleWindows(app->processId()) == QStringList{"Welcome to Tacta"}; }))
        << visibleWindows(app->processId()).join(", ").toStdString() << output.toStdString();
    const QString window = xdotool({"search", "--onlyvisible", "--maxdepth", "1", "--name", "^Welcome to Tacta$"}).value(0);

    // Welcome: Return is the window's Continue. An X11 session needs no grant,
    // so the permission step is skipped and try-it comes next.
    key(window, "Return");
    // Try it: typing goes into the field; Tab leaves it for the drawn
    // keyboard, then Back, then Continue.
    key(window, "h");
    key(window, "i");
    key(window, "Tab");
    key(window, "Tab");
    key(window, "Tab");
    key(window, "space");
    // Make it yours, then the last page's "Start typing".
    key(window, "Return");
    key(window, "Return");
    ASSERT_TRUE(waitFor([&] { return visibleWindows(app->processId()).isEmpty(); }))
        << visibleWindows(app->processId()).join(", ").toStdString();
    quit(*app);

    const QJsonObject stored = settings();
    EXPECT_TRUE(stored.value("hasCompletedOnboarding").toBool()) << output.toStdString();
    // A copy that cannot update says so quietly; it logs no failure.
    EXPECT_FALSE(output.contains("did not start")) << output.toStdString();
    // A first run offers start at login, and the choice stands.
    EXPECT_TRUE(stored.value("launchAtLogin").toBool());
    EXPECT_TRUE(QFile::exists(data.file("config/autostart/org.tacta.Tacta.desktop")));

    // The second launch opens nothing.
    output.clear();
    auto again = launch();
    ASSERT_TRUE(waitForLog(*again, "Built key table")) << output.toStdString();
    EXPECT_TRUE(visibleWindows(again->processId()).isEmpty())
        << visibleWindows(again->processId()).join(", ").toStdString();
    quit(*again);
}

TEST_F(FirstRun, CtrlQInTheMenuWindowQuits)
{
    ASSERT_TRUE(tacta::writeFileAtomically(data.file("settings.json"),
                                           tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}})));
    auto app = launch();
    // Without a tray the menu opens as a window of its own at launch.
    QString menu;
    ASSERT_TRUE(waitFor([&] {
        menu = xdotool({"search", "--onlyvisible", "--maxdepth", "1", "--name", "^Tacta$"}).value(0);
        return !menu.isEmpty();
    })) << output.toStdString();
    key(menu, "ctrl+q");
    ASSERT_TRUE(app->waitForFinished(30000)) << "Ctrl+Q left the program running";
    output += app->readAll();
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Ambiguous shortcut")) << output.toStdString();
}

}  // namespace
