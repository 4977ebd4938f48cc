// Starts the real program on data folders holding one oversized but valid
// document each, or statistics under their byte bound whose shape the store
// never writes (and its honest maximum, which must load), and prints how long it took to get its sound engine going,
// its peak resident memory and how long it took to end after SIGTERM.
//   hostiledata [--mb N]
// TACTA_BINARY_DIR=<build tree> runs that tree's program instead (an older one,
// to compare).
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"

#include "../support/LoadAverage.h"
#include "../support/BenchOptions.h"

#include "model/SetAside.h"
#include "model/StoredJson.h"
#include "stats/StatsData.h"
#include "stats/StatsJson.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <signal.h>

#include <functional>
#include <iostream>

namespace {

// Peak resident memory so far, in MiB, from /proc/PID/status.
double peakMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::cerr << "could not write " << path.toStdString() << "\n";
}

// A valid JSON array of about `bytes`, no profile.
QByteArray bigArray(qint64 bytes)
{
    const QByteArray item = R"({"id":"x","name":"not a profile","n":12345},)";
    QByteArray json = "[";
    json.reserve(bytes + item.size());
    while (json.size() < bytes)
        json += item;
    json.chop(1);
    return json + "]";
}

// Statistics of one day in about `bytes` worth of applications.
QByteArray bigStats(qint64 bytes)
{
    QByteArray json = R"({"schemaVersion":1,"bestWPM":0,"bestStreak":0,"days":{"2026-12-15":{"total":1,"apps":{)";
    json.reserve(bytes + 64);
    for (int i = 0; json.size() < bytes; ++i)
        json += (i > 0 ? "," : "") + QByteArray("\"org.example.Application") + QByteArray::number(i) + "\":1";
    return json + "}}}}";
}

// Under the statistics' byte bound: `item(i)` repeated in `open` ... `close`.
QByteArray underStatsBound(const QByteArray& open, const std::function<QByteArray(int)>& item,
                           const QByteArray& close)
{
    QByteArray json = open;
    const qint64 room = tacta::kMaxStatsDocumentBytes - 1024 - close.size();
    json.reserve(room + 1024);
    for (int i = 0;; ++i) {
        const QByteArray next = (i > 0 ? "," : "") + item(i);
        if (json.size() + next.size() > room)
            break;
        json += next;
    }
    return json + close;
}

// Ten years of days, each as full as the store lets it grow: what an honest
// user may have, which must go on loading.
QByteArray honestMaximum()
{
    tacta::StatsData data;
    tacta::DayStats day;
    day.total = 123456789;
    day.bestWPM = 120;
    day.hours.fill(5000000);
    for (int r = 0; r < 8; ++r)
        day.rows.insert(QString::number(r), 15000000);
    for (int p = 0; p < tacta::kStatsPacksPerDay; ++p)
        day.packs.insert(QStringLiteral("pack-with-a-long-name-%1").arg(p), 30000000);
    for (int a = 0; a < tacta::kStatsAppsPerDay; ++a)
        day.apps.insert(QStringLiteral("org.example.SomeApplication%1").arg(a, 4, 10, QLatin1Char('0')), 3000000);
    const QDate first = QDate::currentDate().addDays(-tacta::kStatsDaysKept + 1);
    for (int d = 0; d < tacta::kStatsDaysKept; ++d)
        data.days.insert(first.addDays(d).toString(Qt::ISODate), day);
    return tacta::encodeCompactStoredJSON(tacta::statsToJson(data));
}

QByteArray dayKey(int i)
{
    return '"' + QDate(1, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1() + '"';
}

struct Scenario {
    const char* name;
    std::function<void(const QString& folder, qint64 bytes)> make;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"mb", "Size of each oversized document, in MB.", "N", "60"});
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Starts the real program on data folders holding one oversized but "
                                             "valid document each and prints how long its sound engine took to "
                                             "start, its peak resident memory and how long it took to end after "
                                             "SIGTERM. TACTA_BINARY_DIR=<build tree> runs that tree's program "
                                             "instead."));
    const qint64 bytes = options.value("mb").toLongLong() * 1000 * 1000;
    tacta::test::useProgramOf(TACTA_BENCH_BINARY_DIR);
    tacta::test::PrivateDesktop desktop;
    if (!desktop.ready())
        return 2;

    const auto nothing = [](const QString&, qint64) {};
    const Scenario scenarios[] = {
        // The program's first start on this desktop pays for the display's
        // start-up, which the later ones find done: it is named on its own.
        {"first start, nothing stored", nothing},
        {"nothing stored", nothing},
        {"a JSON array in profiles/", [](const QString& f, qint64 n) { writeFile(f + "/profiles/big.json", bigArray(n)); }},
        {"stats.json of one day in many applications",
         [](const QString& f, qint64 n) { writeFile(f + "/stats.json", bigStats(n)); }},
        {"both", [](const QString& f, qint64 n) {
             writeFile(f + "/profiles/big.json", bigArray(n));
             writeFile(f + "/stats.json", bigStats(n));
         }},
        // The statistics below are all under the byte bound.
        {"stats.json: the honest maximum (ten years of full days)",
         [](const QString& f, qint64) { writeFile(f + "/stats.json", honestMaximum()); }},
        {"stats.json: tiny days keyed by no date",
         [](const QString& f, qint64) {
             writeFile(f + "/stats.json", underStatsBound(R"({"schemaVersion":1,"days":{)", [](int i) {
                 return "\"d" + QByteArray::number(1000000 + i) + "\":{}";
             }, "}}"));
         }},
        {"stats.json: tiny days over ten years",
         [](const QString& f, qint64) {
             writeFile(f + "/stats.json", underStatsBound(R"({"schemaVersion":1,"days":{)", [](int i) {
                 return dayKey(i) + ":{}";
             }, "}}"));
         }},
        {"stats.json: one day in too many applications",
         [](const QString& f, qint64) {
             writeFile(f + "/stats.json",
                       underStatsBound(R"({"schemaVersion":1,"days":{"2026-12-15":{"total":1,"apps":{)", [](int i) {
                           return "\"a" + QByteArray::number(i) + "\":1";
                       }, "}}}}"));
         }},
        {"stats.json: days in too many packs",
         [](const QString& f, qint64) {
             writeFile(f + "/stats.json", underStatsBound(R"({"schemaVersion":1,"days":{)", [](int i) {
                 QByteArray day = dayKey(730000 + i) + R"(:{"packs":{)";
                 for (int p = 0; p < 40; ++p)
                     day += (p > 0 ? "," : "") + ("\"p" + QByteArray::number(p)) + "\":1";
                 return day + "}}";
             }, "}}"));
         }},
    };
    int failures = 0;
    for (const Scenario& scenario : scenarios) {
        QTemporaryDir data;
        scenario.make(data.path(), bytes);
        const qint64 stored =
            QFileInfo(data.filePath("stats.json")).size() + QFileInfo(data.filePath("profiles/big.json")).size();
        tacta::test::TactaProcess tacta(desktop, data.path());
        tacta.environment().insert("QT_LOGGING_RULES", "audio.debug=true");
        QElapsedTimer clock;
        clock.start();
        if (!tacta.launch() || !tacta.waitForLog("Engine started", std::chrono::minutes(10))) {
            std::cerr << scenario.name << ": the engine did not start\n";
            ++failures;
            continue;
        }
        const double started = clock.elapsed() / 1000.0;
        // Settled: what start-up left behind is counted too. The key listener
        // may well have started before the engine, so the whole log counts.
        const bool listening = tacta.waitForOutput(
            [](const QByteArray& log) { return log.contains("Key listener started"); }, std::chrono::seconds(60));
        const double peak = peakMiB(tacta.pid());
        clock.restart();
        ::kill(pid_t(tacta.pid()), SIGTERM);
        const bool ended = tacta.waitForExit(std::chrono::minutes(10));
        const double quit = clock.elapsed() / 1000.0;
        std::cout << scenario.name << " (" << stored / 1000000.0 << " MB): Engine started after " << started
                  << " s, peak resident " << peak << " MiB, " << (ended ? "ended " : "still running ") << quit
                  << " s after SIGTERM (load " << tacta::bench::loadAverage().toStdString() << ")"
                  << (listening ? "" : " (the key listener never started)")
                  << (tacta::setAsidesIn(data.path(), "stats.json").isEmpty() ? "" : ", stats.json set aside")
                  << std::endl;
        failures += ended && listening ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
