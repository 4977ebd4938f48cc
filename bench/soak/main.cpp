// Keys at a steady rate through XTEST into the real program on a private X
// server and PulseAudio, for a long time. Prints the resident memory and CPU
// of the program as it goes, checks now and then that a lone key is heard,
// counts the gaps in the sound while keys come, and compares the keys counted
// with the keys typed.
//   soak [--seconds S] [--rate KEYS_PER_SECOND] [--sample S]
#include "reliability/KeyTyper.h"
#include "reliability/ProcessUsage.h"
#include "reliability/StoredDocuments.h"
#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"

#include "../support/BenchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <vector>

using namespace std::chrono_literals;

namespace {
constexpr float kHeard = 0.05f;
// A gap: at least 5 ms below the threshold while keys come every millisecond.
constexpr std::size_t kGapFrames = 48 * 5;
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"seconds", "How long to type.", "S", "600"});
    options.addOption({"rate", "Keys per second.", "N", "1000"});
    options.addOption({"sample", "Seconds between memory samples and lone-key checks.", "S", "10"});
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Types at a steady rate through XTEST into the real program on a "
                                             "private X server and PulseAudio for a long time; prints the "
                                             "program's resident memory and CPU as it goes, checks that a lone key "
                                             "is heard, counts gaps in the sound and compares the keys counted "
                                             "with the keys typed."));
    tacta::test::useProgramOf(TACTA_BENCH_BINARY_DIR);
    const int seconds = options.value("seconds").toInt();
    const double rate = options.value("rate").toDouble();
    const int sample = std::max(1, options.value("sample").toInt());

    tacta::test::PrivateDesktop desktop;
    QTemporaryDir data;
    if (!desktop.ready())
        return 2;
    tacta::writeFileAtomically(data.filePath("settings.json"),
                               tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}}));
    tacta::test::MonitorRecorder monitor("sink_a.monitor");
    tacta::test::TactaProcess tacta(desktop, data.path());
    // The sanitizer's quarantine of freed memory is kept small, so that the
    // resident size shows the program's own growth once it is full.
    tacta.environment().insert("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=16");
    if (!monitor.waitUntilReady(15s) || !tacta.start()) {
        std::cerr << "the program did not come up:\n" << tacta.output().toStdString();
        return 2;
    }
    tacta::test::KeyTyper keys(desktop.x().display());
    const pid_t pid = pid_t(tacta.pid());

    std::cout << "time_s  rss_kib  cpu_%  keys_typed  gaps  lone_key_heard" << std::endl;
    std::int64_t typed = 0;
    std::int64_t gaps = 0;
    int loneKeys = 0;
    int loneHeard = 0;
    std::vector<std::int64_t> rss;
    auto last = tacta::test::ProcessUsage::of(pid);
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer interval;
    interval.start();
    while (clock.elapsed() < qint64(seconds) * 1000 && tacta.isRunning()) {
        const std::size_t mark = monitor.frameCount();
        typed += keys.type(std::int64_t(rate * sample), rate);
        const std::size_t typingEnd = monitor.frameCount();
        // Every sound onset after the first one of the stretch follows a gap.
        std::int64_t onsets = 0;
        for (std::size_t onset : monitor.onsetsSince(mark, kHeard, kGapFrames))
            onsets += onset < typingEnd ? 1 : 0;
        gaps += std::max<std::int64_t>(0, onsets - 1);

        // A lone key after the sound has died away must be heard.
        monitor.waitForFrames(monitor.frameCount() + 48 * 300, 5s);
        const std::size_t quiet = monitor.frameCount();
        typed += keys.type(1, rate);
        ++loneKeys;
        const bool heard = monitor.waitForOnset(quiet, kHeard, 3s).has_value();
        loneHeard += heard ? 1 : 0;
        monitor.waitForFrames(monitor.frameCount() + 48 * 300, 5s);

        const auto now = tacta::test::ProcessUsage::of(pid);
        if (!now || !last)
            break;
        const double cpu = tacta::test::cpuShare(*last, *now, std::chrono::milliseconds(interval.restart()));
        last = now;
        rss.push_back(now->residentKiB);
        std::printf("%6lld  %7lld  %5.1f  %10lld  %4lld  %s\n", static_cast<long long>(clock.elapsed() / 1000),
                    static_cast<long long>(now->residentKiB), cpu * 100, static_cast<long long>(typed),
                    static_cast<long long>(gaps), heard ? "yes" : "NO");
        std::fflush(stdout);
    }
    const bool alive = tacta.isRunning();
    const bool quitCleanly = tacta.quit();
    const auto counted = tacta::test::StoredDocuments::read(data.path()).keyCount.value_or(-1);

    // Memory after warm-up: the first quarter is left out.
    const std::size_t warm = rss.size() / 4;
    std::int64_t low = 0, high = 0;
    for (std::size_t i = warm; i < rss.size(); ++i) {
        low = (i == warm || rss[i] < low) ? rss[i] : low;
        high = std::max(high, rss[i]);
    }
    const double seconds_ = double(clock.elapsed()) / 1000.0;
    // A key down under 4 ms after the previous one is a bounce and goes uncounted:
    // only a rate that keeps keys apart must count them all.
    const bool countsAll = rate <= 250.0;
    std::printf("typed %lld keys in %.0f s (%.0f per second); counted %lld%s\n", static_cast<long long>(typed),
                seconds_, double(typed) / seconds_, static_cast<long long>(counted),
                countsAll ? "" : " (keys under 4 ms apart are bounces: not compared)");
    std::printf("lone keys heard %d of %d; gaps of 5 ms or more while typing: %lld\n", loneHeard, loneKeys,
                static_cast<long long>(gaps));
    if (!rss.empty())
        std::printf("resident after warm-up: %lld to %lld KiB (first sample %lld, last %lld)\n",
                    static_cast<long long>(low), static_cast<long long>(high), static_cast<long long>(rss.front()),
                    static_cast<long long>(rss.back()));
    std::printf("still running at the end: %s; quit cleanly: %s\n", alive ? "yes" : "NO", quitCleanly ? "yes" : "NO");
    return alive && quitCleanly && (!countsAll || counted == typed) && loneHeard == loneKeys ? 0 : 1;
}
