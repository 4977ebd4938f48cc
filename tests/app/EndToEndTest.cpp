// The real executable, as a user runs it: a private X server, sound server and
// session bus, keys typed with xdotool, and the files it leaves behind.
#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/pulse/PulseServer.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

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
    void SetUp() override { ASSERT_TRUE(desktop.start()) << desktop.error().toStdString(); }

    // Starts the application and waits until it can play keys.
    std::unique_ptr<tacta::test::TactaProcess> launch()
    {
        auto app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        EXPECT_TRUE(app->start()) << app->output().toStdString();
        return app;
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
        ASSERT_TRUE(desktop.x().xdotool({"type", "--delay", QString::number(kTypingDelayMs), text}));
        QThread::msleep(600);  // the last sound ends
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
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
    EXPECT_EQ(countOnsets(monitor, mark, since), sentence.size()) << app->output().toStdString();
    // Both threads a key passes asked for a better place in the queue, granted or not.
    for (const char* thread : {"tacta-audio runs ", "tacta-pulse runs "})
        EXPECT_TRUE(app->output().contains(thread)) << thread << app->output().toStdString();

    // A second copy hands over to this one and quits at once.
    const auto second = app->startSecondCopy(15000ms);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, 0);
    EXPECT_TRUE(app->isRunning());

    // Keys typed right before the quit (a logout) are counted too.
    ASSERT_TRUE(desktop.x().xdotool({"type", "--delay", QString::number(kTypingDelayMs), "xyz"}));
    EXPECT_TRUE(app->quit()) << app->output().toStdString();
    const QJsonObject settings = readJson("settings.json");
    EXPECT_EQ(settings.value("keyUpSounds"), QJsonValue(false));
    EXPECT_EQ(settings.value("lastSeenVersion").toString().isEmpty(), false);
    EXPECT_FALSE(readJson("profiles/default.json").isEmpty());
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QJsonObject day = readJson("stats.json").value("days").toObject().value(today).toObject();
    EXPECT_EQ(day.value("total").toInteger(), sentence.size() + 3) << app->output().toStdString();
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

    ASSERT_TRUE(desktop.x().xdotool({"key", "shift+super+k"}));
    ASSERT_TRUE(app->waitForLog("Sound off"));
    QThread::msleep(600);  // the shortcut's own key sounds end
    since.restart();
    mark = monitor.frameCount();
    typeAndSettle("cd");
    EXPECT_EQ(countOnsets(monitor, mark, since), 0) << app->output().toStdString();

    ASSERT_TRUE(desktop.x().xdotool({"key", "shift+super+k"}));
    ASSERT_TRUE(app->waitForLog("Sound on"));
    since.restart();
    mark = monitor.frameCount();
    typeAndSettle("ef");
    EXPECT_EQ(countOnsets(monitor, mark, since), 2);

    EXPECT_TRUE(app->quit()) << app->output().toStdString();
    EXPECT_EQ(readJson("settings.json").value("enabled"), QJsonValue(true));
}

}  // namespace
