// The real program on a real X server: what a new user sees at the first
// launch, and that finishing the first-run window is remembered.
#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using tacta::test::TactaProcess;

// All the program logged so far, for a failure's message.
std::string logOf(TactaProcess& app)
{
    app.readLog();
    return app.output().toStdString();
}

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(desktop.start()) << desktop.error().toStdString(); }

    // xdotool's output, one line per window.
    QStringList xdotool(const QStringList& args) const
    {
        return desktop.x().query("xdotool", args).split('\n', Qt::SkipEmptyParts);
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

    std::unique_ptr<TactaProcess> launch()
    {
        auto app = std::make_unique<TactaProcess>(desktop, data.path());
        app->environment().remove("QT_QUICK_BACKEND");  // the test's own choice; the program draws as for a user
        EXPECT_TRUE(app->launch());
        return app;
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
        ASSERT_TRUE(desktop.x().xdotool({"windowfocus", "--sync", windowId}));
        ASSERT_TRUE(desktop.x().xdotool({"key", "--clearmodifiers", keys}));
    }

    QJsonObject settings() const
    {
        QFile file(data.file("settings.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
};

TEST_F(FirstRun, OnlyTheWelcomeWindowOpensAndFinishingItIsRemembered)
{
    auto app = launch();
    ASSERT_TRUE(waitFor([&] { return visibleWindows(app->pid()) == QStringList{"Welcome to Tacta"}; }))
        << visibleWindows(app->pid()).join(", ").toStdString() << logOf(*app);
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
    ASSERT_TRUE(waitFor([&] { return visibleWindows(app->pid()).isEmpty(); }))
        << visibleWindows(app->pid()).join(", ").toStdString();
    EXPECT_TRUE(app->quit()) << app->output().toStdString();

    const QJsonObject stored = settings();
    EXPECT_TRUE(stored.value("hasCompletedOnboarding").toBool()) << app->output().toStdString();
    // A copy that cannot update says so quietly; it logs no failure.
    EXPECT_FALSE(app->output().contains("did not start")) << app->output().toStdString();
    // A first run offers start at login, and the choice stands.
    EXPECT_TRUE(stored.value("launchAtLogin").toBool());
    EXPECT_TRUE(QFile::exists(data.file("config/autostart/org.tacta.Tacta.desktop")));

    // The second launch opens nothing.
    auto again = launch();
    ASSERT_TRUE(again->waitForLog("Built key table", 30s)) << again->output().toStdString();
    EXPECT_TRUE(visibleWindows(again->pid()).isEmpty()) << visibleWindows(again->pid()).join(", ").toStdString();
    EXPECT_TRUE(again->quit()) << again->output().toStdString();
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
    })) << logOf(*app);
    key(menu, "ctrl+q");
    ASSERT_TRUE(app->waitForExit(30s)) << "Ctrl+Q left the program running";
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << app->output().toStdString();
    EXPECT_FALSE(app->output().contains("Ambiguous shortcut")) << app->output().toStdString();
}

}  // namespace
