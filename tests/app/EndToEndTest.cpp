// The real executable, as a user runs it: a private X server, sound server and
// session bus, keys typed with xdotool, and the files it leaves behind.
#include "model/StoredJson.h"
#include "support/PrivateSessionBus.h"
#include "support/pulse/PulseServer.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;

namespace {

constexpr float kHeard = 0.05f;
// The built-in sound lasts 140 ms. xdotool waits half its delay after a press and half
// after the release, so keys start 300 ms apart: one sound ends well before the next.
constexpr int kTypingDelayMs = 600;
constexpr std::size_t kQuietFrames = 48000 * 20 / 1000;
// Under load the stream can run dry inside a sound, cutting it in two with silence;
// the second half is no new sound. A second sound for the same key still counts once
// it starts a sound's length after the first, and a missing one always shows.
constexpr std::size_t kOneSoundFrames = 48000 * 160 / 1000;

class EndToEnd : public ::testing::Test {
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
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_SESSION_TYPE", "x11");
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        env.insert("CLAVION_SUPPORT_DIR", data.path());
        env.insert("XDG_CONFIG_HOME", data.file("config"));
        env.insert("TACTA_LOG_STDERR", "1");
        // The real program on X loads GL drivers that are gone again before the leak check
        // runs, so their allocations cannot be told apart; the in-process tests check leaks.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    // Starts the application and waits until it can play keys.
    std::unique_ptr<QProcess> launch()
    {
        auto app = std::make_unique<QProcess>();
        app->setProcessEnvironment(environment());
        app->setProcessChannelMode(QProcess::MergedChannels);
        app->start(qEnvironmentVariable("TACTA_BINARY_DIR") + "/bin/tacta", {});
        EXPECT_TRUE(app->waitForStarted(10000));
        QByteArray log;
        const QDeadlineTimer deadline(20000);
        while (!(log.contains("Key listener started") && log.contains("Built key table")) && !deadline.hasExpired()) {
            app->waitForReadyRead(200);
            log += app->readAll();
        }
        EXPECT_TRUE(log.contains("Key listener started")) << log.toStdString();
        EXPECT_TRUE(log.contains("Built key table")) << log.toStdString();
        output += log;
        return app;
    }

    // Waits until the application has logged `text` since the last such wait.
    bool waitForLog(QProcess& app, const QByteArray& text)
    {
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            app.waitForReadyRead(100);
            output += app.readAll();
            const qsizetype at = output.indexOf(text, m_logSeen);
            if (at >= 0) {
                m_logSeen = at + text.size();
                return true;
            }
        }
        return false;
    }

    void quit(QProcess& app)
    {
        ::kill(app.processId(), SIGTERM);
        EXPECT_TRUE(app.waitForFinished(15000));
        output += app.readAll();
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(app.exitCode(), 0) << output.toStdString();
    }

    // Sound onsets in the recording from `mark` on, once everything played since is recorded.
    static int countOnsets(const tacta::test::MonitorRecorder& monitor, std::size_t mark, const QElapsedTimer& since)
    {
        EXPECT_TRUE(monitor.waitForFrames(mark + std::size_t(since.elapsed()) * 48, 10000ms));
        return int(monitor.onsetsSince(mark, kHeard, kQuietFrames, kOneSoundFrames).size());
    }

    QJsonObject readJson(const QString& name)
    {
        QFile f(data.file(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    void writeSettings(const QJsonObject& settings)
    {
        ASSERT_TRUE(tacta::writeFileAtomically(data.file("settings.json"), tacta::encodeStoredJSON(settings)));
    }

    void typeAndSettle(const QString& text)
    {
        ASSERT_TRUE(x.xdotool({"type", "--delay", QString::number(kTypingDelayMs), text}));
        QThread::msleep(600);  // the last sound ends
    }

    tacta::test::XvfbServer x;
    tacta::test::PulseServer pulse;
    tacta::test::PrivateSessionBus bus;
    tacta::test::TempDir data;
    QByteArray output;
    qsizetype m_logSeen = 0;
};

TEST_F(EndToEnd, TypedKeysSoundOnceEachAndAreSavedAtQuit)
{
    // Key-up sounds off, so each press is one onset.
    writeSettings({{"keyUpSounds", false}, {"hasCompletedOnboarding", true}});
    tacta::test::MonitorRecorder monitor("sink_a.monitor");
    ASSERT_TRUE(monitor.waitUntilReady(15000ms));
    auto app = launch();

    const QString sentence = "the quick brown fox";
    QElapsedTimer since;
    since.start();
    const std::size_t mark = monitor.frameCount();
    typeAndSettle(sentence);
    EXPECT_EQ(countOnsets(monitor, mark, since), sentence.size()) << output.toStdString();

    // A second copy hands over to this one and quits at once.
    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(qEnvironmentVariable("TACTA_BINARY_DIR") + "/bin/tacta", {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(app->state(), QProcess::Running);

    // Keys typed right before the quit (a logout) are counted too.
    ASSERT_TRUE(x.xdotool({"type", "--delay", QString::number(kTypingDelayMs), "xyz"}));
    quit(*app);
    const QJsonObject settings = readJson("settings.json");
    EXPECT_EQ(settings.value("keyUpSounds"), QJsonValue(false));
    EXPECT_EQ(settings.value("lastSeenVersion").toString().isEmpty(), false);
    EXPECT_FALSE(readJson("profiles/default.json").isEmpty());
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QJsonObject day = readJson("stats.json").value("days").toObject().value(today).toObject();
    EXPECT_EQ(day.value("total").toInteger(), sentence.size() + 3) << output.toStdString();
}

TEST_F(EndToEnd, GlobalShortcutSilencesTheNextKeys)
{
    writeSettings({{"keyUpSounds", false}, {"hasCompletedOnboarding", true}});
    tacta::test::MonitorRecorder monitor("sink_a.monitor");
    ASSERT_TRUE(monitor.waitUntilReady(15000ms));
    auto app = launch();
    QElapsedTimer since;
    since.start();
    std::size_t mark = monitor.frameCount();
    typeAndSettle("ab");
    EXPECT_EQ(countOnsets(monitor, mark, since), 2);

    ASSERT_TRUE(x.xdotool({"key", "shift+super+k"}));
    ASSERT_TRUE(waitForLog(*app, "Sound off"));
    QThread::msleep(600);  // the shortcut's own key sounds end
    since.restart();
    mark = monitor.frameCount();
    typeAndSettle("cd");
    EXPECT_EQ(countOnsets(monitor, mark, since), 0) << output.toStdString();

    ASSERT_TRUE(x.xdotool({"key", "shift+super+k"}));
    ASSERT_TRUE(waitForLog(*app, "Sound on"));
    since.restart();
    mark = monitor.frameCount();
    typeAndSettle("ef");
    EXPECT_EQ(countOnsets(monitor, mark, since), 2);

    quit(*app);
    EXPECT_EQ(readJson("settings.json").value("enabled"), QJsonValue(true));
}

}  // namespace
