#include "stats/StatsStore.h"

#include "model/SetAside.h"
#include "stats/SerialFileWriter.h"

#include "model/StoredJson.h"
#include "stats/StatsJson.h"
#include "support/FakeClock.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using tacta::StatsData;
using tacta::StatsDelta;

class FakeHost : public tacta::StatsHost {
public:
    std::optional<QString> activeBasePackId() const override { return pack; }
    std::optional<QString> frontAppId() const override { return app; }
    void setKeysToday(std::int64_t count) override { keysToday = count; }
    void setStreak(std::int64_t days) override
    {
        streak = days;
        ++streakComputations;
    }
    void setStats(const StatsData& data) override { stats = data; }

    std::optional<QString> pack = QString("holypanda");
    std::optional<QString> app;
    std::int64_t keysToday = -1;
    std::int64_t streak = -1;
    int streakComputations = 0;
    StatsData stats;
};

StatsDelta keys(std::int64_t n)
{
    StatsDelta d;
    d.total = n;
    d.rows[2] = n;
    return d;
}

class StatsStoreTest : public ::testing::Test {
protected:
    StatsStoreTest()
    {
        calendar.now = [this] {
            return QDateTime::fromMSecsSinceEpoch(
                std::chrono::duration_cast<std::chrono::milliseconds>(clock.wall().time_since_epoch()).count(),
                Qt::UTC);
        };
        calendar.zone = [this] { return zone; };
        clock.setWall(std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + std::chrono::hours(12));
    }

    std::optional<StatsData> readFile(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return tacta::statsFromJson(QJsonDocument::fromJson(f.readAll()).object());
    }
    std::int64_t totalIn(const QString& path)
    {
        auto data = readFile(path);
        if (!data)
            return -1;
        std::int64_t sum = 0;
        for (const auto& day : data->days)
            sum += day.total;
        return sum;
    }
    // Lets the background writer finish what the timer queued.
    void settle(tacta::StatsStore& store) { store.flushQueuedForTest(); }

    tacta::test::FakeClock clock;
    tacta::test::TempDir dir;
    QTimeZone zone{QTimeZone::utc()};
    tacta::StatsCalendar calendar;
    FakeHost host;
};

TEST_F(StatsStoreTest, ContinuousTypingWritesOncePer30SecondsWithTheLatestCounts)
{
    tacta::StatsStore store(dir.path(), calendar, clock);
    store.start(&host);
    EXPECT_EQ(host.keysToday, 0);
    for (int second = 0; second < 29; ++second) {
        store.record(keys(2));
        clock.advanceSeconds(1);
    }
    settle(store);
    EXPECT_FALSE(QFileInfo::exists(store.url()));
    store.record(keys(2));  // at 29 s: the last one before the timer
    clock.advanceSeconds(1);
    settle(store);
    EXPECT_EQ(totalIn(store.url()), 60);
    EXPECT_EQ(host.keysToday, 60);

    store.record(keys(5));  // arms the next write, 30 s from now
    clock.advanceSeconds(29);
    settle(store);
    EXPECT_EQ(totalIn(store.url()), 60);
    clock.advanceSeconds(1);
    settle(store);
    EXPECT_EQ(totalIn(store.url()), 65);
}

TEST_F(StatsStoreTest, FlushWritesAtOnce)
{
    tacta::StatsStore store(dir.path(), calendar, clock);
    store.start(&host);
    store.record(keys(7));
    clock.advanceSeconds(10);
    store.flush();
    EXPECT_EQ(totalIn(store.url()), 7);
    clock.advanceSeconds(60);  // the old timer finds nothing to write
    settle(store);
    EXPECT_EQ(totalIn(store.url()), 7);
}

TEST_F(StatsStoreTest, AFailedWriteIsLoggedAndTheNextOneTriesAgain)
{
    // The data folder's place is taken by a plain file: nothing can be written below it.
    const QString folder = dir.file("taken");
    tacta::test::writeFile(folder, "not a folder");
    tacta::StatsStore store(folder, calendar, clock);
    store.start(&host);
    {
        tacta::test::LogCapture logs;
        store.record(keys(3));
        store.flush();
        bool logged = false;
        for (const QString& line : logs.lines())
            logged = logged || (line.contains("Saving statistics failed") && line.contains("stats.json"));
        EXPECT_TRUE(logged) << logs.lines().join('\n').toStdString();
    }
    ASSERT_TRUE(QFile::remove(folder));
    store.record(keys(4));
    store.flush();
    EXPECT_EQ(totalIn(store.url()), 7) << "the counts stayed in memory";
}

TEST_F(StatsStoreTest, ResetKeepsTheBackupAndNoOlderSnapshotLandsAfterIt)
{
    tacta::StatsStore store(dir.path(), calendar, clock);
    store.start(&host);
    store.record(keys(40));
    clock.advanceSeconds(10);
    store.reset();
    EXPECT_EQ(totalIn(store.backupURL()), 40);
    EXPECT_EQ(totalIn(store.url()), 0);
    EXPECT_EQ(host.keysToday, 0);
    clock.advanceSeconds(60);
    settle(store);
    EXPECT_EQ(totalIn(store.url()), 0);

    store.record(keys(3));
    store.reset();  // a second reset backs up the statistics of the moment
    EXPECT_EQ(totalIn(store.backupURL()), 3);
    store.reset();
    EXPECT_EQ(totalIn(store.backupURL()), 0);
}

TEST_F(StatsStoreTest, DayKeysFollowTheZoneReadAtEachUse)
{
    tacta::StatsStore store(dir.path(), calendar, clock);
    store.start(&host);
    // 23:30 UTC on the 16th is already the 17th in UTC+2.
    clock.setWall(std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + std::chrono::minutes(23 * 60 + 30));
    store.record(keys(1));
    zone = QTimeZone(2 * 3600);
    store.record(keys(1));
    EXPECT_TRUE(host.stats.days.contains("2026-12-16"));
    EXPECT_TRUE(host.stats.days.contains("2026-12-17"));
    EXPECT_EQ(host.keysToday, 1);
}

TEST_F(StatsStoreTest, MidnightRefreshesTheCountAndTheStreak)
{
    tacta::StatsStore store(dir.path(), calendar, clock);
    store.start(&host);
    store.record(keys(60));
    EXPECT_EQ(host.keysToday, 60);
    EXPECT_EQ(host.streak, 1);
    const int computations = host.streakComputations;
    store.record(keys(1));
    EXPECT_EQ(host.streakComputations, computations);  // same day, still reached: not computed again
    clock.advanceSeconds(12 * 3600 + 2);  // past midnight: the day-change timer fires
    EXPECT_EQ(host.keysToday, 0);
    EXPECT_EQ(host.streak, 1);  // yesterday still counts while today has not reached 50
    EXPECT_GT(host.streakComputations, computations);
}

TEST_F(StatsStoreTest, UnreadableFileStartsFromZeroAndIsReplacedByTheFirstWrite)
{
    QFile f(dir.file("stats.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ nope");
    f.close();
    tacta::StatsStore store(dir.path(), calendar, clock);
    store.start(&host);
    EXPECT_EQ(host.keysToday, 0);
    EXPECT_EQ(tacta::setAsidesIn(dir.path(), "stats.json").size(), 1);
    host.app.reset();
    store.record(keys(4));
    clock.advanceSeconds(30);
    settle(store);
    auto data = readFile(store.url());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->days.first().apps.value("unknown"), 4);
    EXPECT_EQ(data->days.first().packs.value("holypanda"), 4);
}

// Small documents the store never writes, such as many tiny days of no date,
// are set aside as unreadable ones are, before they are built.
TEST_F(StatsStoreTest, ADocumentOfAShapeItNeverWritesIsSetAside)
{
    QByteArray json = R"({"schemaVersion":1,"days":{)";
    for (int i = 0; i < 20000; ++i)
        json += (i > 0 ? "," : "") + ("\"d" + QByteArray::number(1000000 + i)) + "\":{}";
    json += "}}";
    ASSERT_LT(json.size(), tacta::kMaxStatsDocumentBytes);
    tacta::test::writeFile(dir.file("stats.json"), json);
    tacta::test::LogCapture logs;
    tacta::StatsStore store(dir.path(), calendar, clock);
    store.start(&host);
    EXPECT_TRUE(host.stats.days.isEmpty());
    EXPECT_EQ(host.keysToday, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file("stats.json")));
    EXPECT_TRUE(logs.lines().join('\n').contains("Unreadable stats.json")) << logs.lines().join('\n').toStdString();
    store.detach();
}

// Years of typing in many applications make a large document: what the store
// writes must stay within what it reads back, however it was laid out before.
TEST_F(StatsStoreTest, ALargeDocumentItLoadsIsWrittenSoThatItLoadsAgain)
{
    // Compact, under the read limit; indented, the same document is over it.
    // Years of days, each with as many applications as a day may hold.
    const int apps = int(tacta::kMaxStatsDocumentBytes / 136);
    const int perDay = int(tacta::kStatsAppsPerDay);
    const int dayCount = (apps + perDay - 1) / perDay;
    ASSERT_LE(dayCount, tacta::kStatsDaysKept);
    const QByteArray padding(110, 'a');
    const QDate firstDay(2016, 1, 1);
    QByteArray json = R"({"bestStreak":3,"bestWPM":80,"schemaVersion":1,"days":{)";
    for (int d = 0; d < dayCount; ++d) {
        const int here = std::min(perDay, apps - d * perDay);
        json += (d > 0 ? "," : "") + ('"' + firstDay.addDays(d).toString(Qt::ISODate).toLatin1()) + R"(":{"total":)";
        json += QByteArray::number(here) + R"(,"bestWPM":80,"rows":{"2":)" + QByteArray::number(here)
                + R"(},"packs":{},"apps":{)";
        for (int i = 0; i < here; ++i) {
            if (i > 0)
                json += ',';
            json += "\"org.example." + padding + QByteArray::number(i) + "\":1";
        }
        json += "}}";
    }
    json += "}}";
    ASSERT_LT(json.size(), tacta::kMaxStatsDocumentBytes);
    ASSERT_GT(json.size() + qint64(apps) * 18, tacta::kMaxStatsDocumentBytes) << "the indented form must not fit";
    const auto appsIn = [](const StatsData& data) {
        qsizetype n = 0;
        for (const tacta::DayStats& day : data.days)
            n += day.apps.size();
        return n;
    };
    tacta::test::writeFile(dir.file("stats.json"), json);
    json.clear();

    tacta::test::LogCapture logs;
    {
        tacta::StatsStore store(dir.path(), calendar, clock);
        store.start(&host);
        ASSERT_EQ(host.stats.days.size(), dayCount);
        ASSERT_EQ(appsIn(host.stats), apps);
        store.record(keys(2));
        store.flush();
    }
    EXPECT_LE(QFileInfo(dir.file("stats.json")).size(), tacta::kMaxStatsDocumentBytes);
    tacta::StatsStore again(dir.path(), calendar, clock);
    FakeHost second;
    again.start(&second);
    EXPECT_EQ(appsIn(second.stats), apps + 1);
    EXPECT_EQ(second.keysToday, 2);
    EXPECT_EQ(tacta::setAsidesIn(dir.path(), "stats.json"), QStringList{});
    EXPECT_FALSE(logs.lines().join('\n').contains("Unreadable")) << logs.lines().join('\n').toStdString();
}

// Statistics that can no longer be saved are the user's to know, not only the
// log's: the store says why until a write succeeds again.
TEST_F(StatsStoreTest, SaysWhyNewKeysAreNoLongerSavedUntilAWriteSucceeds)
{
    // A document just under the bound, in the writer's own form: a few more
    // keys in an application with a long id take it over.
    // Ids long enough that ten years of days reach the bound.
    const auto appId = [](int i) { return QStringLiteral("org.example.App%1").arg(i, 52, 10, QLatin1Char('0')); };
    // The days before today, each with as many applications as a day may hold.
    const auto build = [&](int apps) {
        StatsData data;
        for (int i = 0; i < apps; ++i) {
            const QDate date = QDate(2026, 12, 15).addDays(-i / int(tacta::kStatsAppsPerDay));
            tacta::DayStats& day = data.days[date.toString(Qt::ISODate)];
            day.apps.insert(appId(i), 1);
            ++day.total;
        }
        return data;
    };
    const qint64 perDay = tacta::kStatsAppsPerDay;
    const qint64 one = tacta::encodeCompactStoredJSON(tacta::statsToJson(build(1))).size();
    const qint64 fullDay = tacta::encodeCompactStoredJSON(tacta::statsToJson(build(int(perDay) + 1))).size() - one;
    const StatsData nearlyFull = build(int((tacta::kMaxStatsDocumentBytes - 1024 - one) * perDay / fullDay - perDay));
    const QByteArray stored = tacta::encodeCompactStoredJSON(tacta::statsToJson(nearlyFull));
    ASSERT_LE(stored.size(), tacta::kMaxStatsDocumentBytes - 1024);
    ASSERT_GT(stored.size(), tacta::kMaxStatsDocumentBytes - 1024 - 3 * fullDay);
    ASSERT_LT(1024 + 3 * fullDay, 16000) << "the long application id below must take it over";
    ASSERT_LE(nearlyFull.days.size(), tacta::kStatsDaysKept);

    struct Case {
        const char* name;
        std::function<void()> spoil;  // after the store started
        const char* says;
        std::function<void()> mend;
    };
    const QString path = dir.file("stats.json");
    const Case cases[] = {
        {"grown past the bound", [&] { host.app = QString(16000, 'x'); }, "larger than Tacta can save",
         [&] { host.app.reset(); }},
        {"its place taken by a folder", [&] { QFile::remove(path); ASSERT_TRUE(QDir().mkpath(path)); },
         "couldn’t save your statistics: The file “stats.json” couldn’t be saved", [&] { QDir(path).removeRecursively(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tacta::test::writeFile(path, stored);
        tacta::StatsStore store(dir.path(), calendar, clock);
        store.start(&host);
        ASSERT_EQ(host.stats, nearlyFull);
        c.spoil();
        int told = 0;
        QObject::connect(&store, &tacta::StatsStore::saveProblemChanged, [&] { ++told; });
        store.record(keys(3));
        store.flush();
        QCoreApplication::processEvents();
        ASSERT_TRUE(store.saveProblem()) << "no problem told";
        EXPECT_TRUE(store.saveProblem()->contains(QString::fromUtf8(c.says))) << store.saveProblem()->toStdString();
        EXPECT_EQ(told, 1);

        // A reset writes the empty document: saving works again.
        c.mend();
        store.reset();
        QCoreApplication::processEvents();
        EXPECT_FALSE(store.saveProblem()) << store.saveProblem()->toStdString();
        EXPECT_EQ(told, 2);
        store.detach();
    }
}

// A document past the read limit would be set aside at the next start: it is
// not written, and the last file that can be read back stays.
TEST(SerialFileWriter, WritesNothingItCouldNotReadBack)
{
    tacta::test::TempDir dir;
    const QString path = dir.file("stats.json");
    tacta::test::writeFile(path, "{\"schemaVersion\":1}");
    tacta::test::LogCapture logs;
    {
        tacta::SerialFileWriter writer;
        writer.enqueue(path, [] { return QByteArray(tacta::kMaxStatsDocumentBytes + 1, ' '); },
                       tacta::kMaxStatsDocumentBytes);
        writer.drain();
        EXPECT_EQ(tacta::test::readFile(path), "{\"schemaVersion\":1}");
        writer.enqueue(path, [] { return QByteArray(tacta::kMaxStatsDocumentBytes, ' '); },
                       tacta::kMaxStatsDocumentBytes);
        writer.drain();
        EXPECT_EQ(QFileInfo(path).size(), tacta::kMaxStatsDocumentBytes) << "the limit itself is written";
    }
    bool logged = false;
    for (const QString& line : logs.lines())
        logged = logged || (line.contains("Statistics too large to save") && line.contains("stats.json"));
    EXPECT_TRUE(logged) << logs.lines().join('\n').toStdString();
}

}  // namespace
