// Key-in to onset in the sink for the real program, as a user's machine runs
// it: a private X server with a tray (trayer), sound server and session bus,
// keys pressed through XTEST, the sink's monitor recorded and each press
// matched to the first onset after it. Every key is also heard by the ideal
// one-thread program (idealkeys) on the second sink: the floor of the same
// run. Typing goes on at random intervals while the settings window is opened
// and closed, in each of --starts starts of the program; then, in the last
// start, keys under busy loops and the first key after a pause. At the end it
// says whether the program switched its buffer and holds the figures to their
// goals; on an idle machine a missed goal makes the exit status 3.
//
//   programlatency [--starts 1] [--minutes 10] [--min-gap 0.1] [--max-gap 3] [--windows 2]
//                  [--load 8] [--load-keys 200] [--pause-seconds 200] [--cold-keys 1]
//                  [--idle-load 0.125]
//
// Ten starts on an idle machine: programlatency --starts 10 --minutes 1 --pause-seconds 200
#include "support/desktop/PrivateDesktop.h"
#include "model/StoredJson.h"
#include "support/desktop/TactaProcess.h"
#include "support/ChildProcess.h"
#include "support/x11/XClient.h"

#include "../support/LoadAverage.h"
#include "../support/MachineLoad.h"
#include "../support/BenchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono;
using tacta::test::MonitorRecorder;
using tacta::test::BusyLoops;
using tacta::bench::WakeProbe;
using tacta::bench::loadAverage;

namespace {

// The sink is digital silence between keys: the first frame that is not
// silent is where the sound starts (a pack's sounds rise at their own pace).
constexpr float kHeard = 0.001f;

// The goals a run is held to, in ms.
constexpr double kMedianOverIdeal = 1.0;
constexpr double kFirstKeyOverWarmP90 = 2.0;
constexpr double kLoadedP90 = 8.0;
constexpr double kLoadedP99 = 10.0;

nanoseconds now()
{
    return steady_clock::now().time_since_epoch();
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

// The one-minute load average divided by the cores.
double loadPerCore()
{
    return loadAverage().section(QLatin1Char(' '), 0, 0).toDouble() / std::max(1u, std::thread::hardware_concurrency());
}

struct Run {
    std::vector<double> total;  // ms, key-in to onset
    std::vector<double> floor;  // ms, FIFO wake-up lateness meanwhile
    int missed = 0;
    QString loadBefore, loadAfter;

    void add(const Run& other)
    {
        total.insert(total.end(), other.total.begin(), other.total.end());
        floor.insert(floor.end(), other.floor.begin(), other.floor.end());
        missed += other.missed;
    }
};

// Presses one key through XTEST, always the same: every key of a pack has
// sounds of its own, whose first loud frame comes at its own time.
class KeyPresser {
public:
    explicit KeyPresser(const QString& display) : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
    }
    ~KeyPresser() { xcb_disconnect(m_connection); }
    void press()
    {
        constexpr std::uint8_t kKeyA = 38;
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, kKeyA, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, kKeyA, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t* m_connection;
};

// Where one key is heard: the program's sink, and the ideal program's.
struct Listeners {
    MonitorRecorder& program;
    MonitorRecorder* ideal;  // none without the reference
};

// One key: from the XTEST request to the first loud frame in each sink after it.
void timeKey(KeyPresser& keys, Listeners& sinks, Run& run, Run& ideal)
{
    const std::size_t mark = sinks.program.frameCount();
    const std::size_t idealMark = sinks.ideal ? sinks.ideal->frameCount() : 0;
    const nanoseconds keyIn = now();
    keys.press();
    const auto onset = sinks.program.waitForOnset(mark, kHeard, milliseconds(1000));
    if (!onset)
        ++run.missed;
    else
        run.total.push_back(duration<double, std::milli>(sinks.program.timeOfFrame(*onset) - keyIn).count());
    std::optional<std::size_t> idealOnset;
    if (sinks.ideal) {
        idealOnset = sinks.ideal->waitForOnset(idealMark, kHeard, milliseconds(1000));
        if (!idealOnset)
            ++ideal.missed;
        else
            ideal.total.push_back(duration<double, std::milli>(sinks.ideal->timeOfFrame(*idealOnset) - keyIn).count());
    }
    // The sounds die away before the next key is timed.
    if (onset)
        sinks.program.waitForFrames(*onset + 48 * 200, milliseconds(2000));
    if (idealOnset)
        sinks.ideal->waitForFrames(*idealOnset + 48 * 200, milliseconds(2000));
}

void printRun(const char* label, const Run& run)
{
    std::printf("%-34s median %6.2f  p90 %6.2f  p99 %6.2f  max %6.2f ms  (%zu heard, %d missed; load %s -> %s)\n",
                label, percentile(run.total, 0.5), percentile(run.total, 0.9), percentile(run.total, 0.99),
                run.total.empty() ? NAN : *std::max_element(run.total.begin(), run.total.end()), run.total.size(),
                run.missed, qPrintable(run.loadBefore), qPrintable(run.loadAfter));
    if (!run.floor.empty())
        std::printf("%-34s median %6.3f  p90 %6.3f  p99 %6.3f ms\n", "  floor: FIFO wake-up late by",
                    percentile(run.floor, 0.5), percentile(run.floor, 0.9), percentile(run.floor, 0.99));
    std::fflush(stdout);
}

// Visible top-level windows of the program, by X id.
QStringList programWindows(const tacta::test::XvfbServer& x, qint64 pid)
{
    return x.query("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "."})
        .split('\n', Qt::SkipEmptyParts);
}

// Starts the program a second time, which brings the running one forward
// with its settings window; gives the new window's id, empty when none came.
QString openSettings(tacta::test::TactaProcess& tacta, const tacta::test::XvfbServer& x)
{
    const QStringList before = programWindows(x, tacta.pid());
    tacta.startSecondCopy(std::chrono::seconds(15));
    for (int i = 0; i < 200; ++i) {
        for (const QString& id : programWindows(x, tacta.pid()))
            if (!before.contains(id))
                return id;
        QThread::msleep(50);
    }
    return {};
}

bool switchedBuffer(const QByteArray& log)
{
    return log.contains("Audio overloads") || log.contains("running dry");
}

// One goal: its figures, and whether it was met.
bool goal(const char* what, double figure, double limit, const char* unit = "ms")
{
    const bool met = figure <= limit;
    std::printf("goal: %-52s %7.2f %s (limit %.2f): %s\n", what, figure, unit, limit,
                std::isnan(figure) ? "no figure" : met ? "ok" : "MISSED");
    return met || std::isnan(figure);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"starts", "How often the program is started, each typed into for --minutes.", "N", "1"});
    options.addOption({"minutes", "How long to type at random intervals, per start.", "M", "10"});
    options.addOption({"min-gap", "Shortest pause between keys, seconds.", "S", "0.1"});
    options.addOption({"max-gap", "Longest pause between keys, seconds.", "S", "3"});
    options.addOption({"windows", "How often the settings window is opened and closed, per start.", "N", "2"});
    options.addOption({"load", "Busy loops for the loaded run (0: none).", "N", "8"});
    options.addOption({"load-keys", "Keys timed under the busy loops.", "N", "200"});
    options.addOption({"pause-seconds", "Pause before each first key (0: none).", "S", "200"});
    options.addOption({"cold-keys", "First keys after a pause to time.", "N", "1"});
    options.addOption({"idle-load", "One-minute load average per core under which the machine counts as idle.", "L",
                       "0.125"});
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Key-in to onset in the sink for the real program on a private X "
                                             "server with a tray, sound server and session bus, keys pressed "
                                             "through XTEST, beside the ideal one-thread program (idealkeys) as "
                                             "the floor. Types at random intervals while the settings window opens "
                                             "and closes, then under busy loops and after a pause; says whether "
                                             "the program switched its buffer. On an idle machine a missed goal "
                                             "makes the exit status 3."));
    tacta::test::useProgramOf(TACTA_BENCH_BINARY_DIR);
    const int starts = std::max(1, options.value("starts").toInt());
    const double minutes = options.value("minutes").toDouble();
    const double minGap = options.value("min-gap").toDouble();
    const double maxGap = std::max(minGap, options.value("max-gap").toDouble());
    const int windows = options.value("windows").toInt();
    const int load = options.value("load").toInt();
    const int loadKeys = options.value("load-keys").toInt();
    const double pauseSeconds = options.value("pause-seconds").toDouble();
    const int coldKeys = options.value("cold-keys").toInt();
    const double idleLoad = options.value("idle-load").toDouble();

    std::printf("Key-in to onset in the sink for the real program beside the ideal one-thread program, on a private "
                "desktop.\n  programlatency [--starts 1] [--minutes 10] [--min-gap 0.1] [--max-gap 3] [--windows 2] "
                "[--load 8] [--load-keys 200]\n                 [--pause-seconds 200] [--cold-keys 1] [--idle-load "
                "0.125]\n  idle measurement: --starts 10 --minutes 1 --pause-seconds 200; exit 3 when a goal is "
                "missed on an idle machine\n");

    // A real tray on the display: the program puts its icon in it.
    tacta::test::PrivateDesktop desktop(
        {.tray = tacta::test::PrivateDesktop::Tray::XEmbed, .soundServerLog = true});
    QTemporaryDir data;
    if (!desktop.ready())
        return 2;
    tacta::writeFileAtomically(data.filePath("settings.json"),
                               tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true},
                                                                   {"keyUpSounds", false}}));
    const QString loadAtStart = loadAverage();
    const double perCoreAtStart = loadPerCore();
    // The highest load seen while only the program and the bench ran: read after each typing
    // run, never just after the busy loops, which raise the one-minute figure themselves.
    double perCoreWhileTyping = perCoreAtStart;
    MonitorRecorder monitor("sink_a.monitor");
    MonitorRecorder idealMonitor("sink_b.monitor");
    if (!monitor.waitUntilReady(15s) || !idealMonitor.waitUntilReady(15s)) {
        std::cerr << "the sinks' monitors did not start\n";
        return 2;
    }

    // The reference: the same keys, the same stream, one thread, on the second sink.
    QProcess ideal;
    QProcessEnvironment idealEnvironment = desktop.pulse().environment();
    idealEnvironment.insert("DISPLAY", desktop.x().display());
    ideal.setProcessEnvironment(idealEnvironment);
    const QString idealProgram = QStringLiteral(TACTA_BENCH_BINARY_DIR "/bench/idealkeys/idealkeys");
    const bool idealReady = tacta::test::startChild(ideal, idealProgram, {"--x11", "--sink", "sink_b"})
                            && tacta::test::readFirstLine(ideal).startsWith("ready");
    if (!idealReady)
        std::printf("the ideal program (%s) did not start: no floor of this run\n", qPrintable(idealProgram));
    Listeners sinks{monitor, idealReady ? &idealMonitor : nullptr};

    KeyPresser keys(desktop.x().display());
    std::printf("The real program (%s), %u cores, load average at start %s\n",
                qPrintable(tacta::test::TactaProcess::executable()), std::thread::hardware_concurrency(),
                qPrintable(loadAtStart));

    std::mt19937 random(42);
    std::uniform_real_distribution<double> gap(minGap, maxGap);
    Run allTyping, allIdeal, loaded, loadedIdeal, cold, coldIdeal;
    int switchedStarts = 0;
    bool allAlive = true;
    WakeProbe probe(10);
    for (int start = 0; start < starts; ++start) {
        const bool last = start + 1 == starts;
        tacta::test::TactaProcess tacta(desktop, data.path());
        tacta.environment().insert("ASAN_OPTIONS", "detect_leaks=0");
        tacta.environment().insert("QT_LOGGING_RULES", "audio.debug=true");
        if (!tacta.start()) {
            std::cerr << "the program did not come up:\n" << tacta.output().toStdString();
            return 2;
        }

        // Typing at random intervals, the settings window opened and closed on the way.
        Run typing, idealTyping;
        typing.loadBefore = loadAverage();
        probe.take();
        const auto typingEnd =
            steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(minutes * 60));
        const auto typingStart = steady_clock::now();
        int opened = 0, closed = 0;
        std::vector<double> windowAt;  // fractions of the typing time at which a window opens
        for (int i = 0; i < windows; ++i)
            windowAt.push_back(double(i + 1) / double(windows + 1));
        std::size_t nextWindow = 0;
        tacta::test::XClient closer(desktop.x().display());
        while (steady_clock::now() < typingEnd && tacta.isRunning()) {
            std::this_thread::sleep_for(duration<double>(gap(random)));
            timeKey(keys, sinks, typing, idealTyping);
            const double done =
                duration<double>(steady_clock::now() - typingStart) / duration<double>(typingEnd - typingStart);
            if (nextWindow < windowAt.size() && done >= windowAt[nextWindow]) {
                ++nextWindow;
                const QString window = openSettings(tacta, desktop.x());
                if (window.isEmpty())
                    continue;
                ++opened;
                // Keys go on while it is open.
                for (int k = 0; k < 5; ++k) {
                    std::this_thread::sleep_for(duration<double>(gap(random)));
                    timeKey(keys, sinks, typing, idealTyping);
                }
                closer.close(xcb_window_t(window.toULong()));
                for (int w = 0; w < 100 && programWindows(desktop.x(), tacta.pid()).contains(window); ++w)
                    QThread::msleep(50);
                closed += programWindows(desktop.x(), tacta.pid()).contains(window) ? 0 : 1;
            }
        }
        typing.floor = probe.take();
        typing.loadAfter = loadAverage();
        perCoreWhileTyping = std::max(perCoreWhileTyping, loadPerCore());
        const QString label = QStringLiteral("start %1: typing at random intervals").arg(start + 1);
        printRun(qPrintable(label), typing);
        if (sinks.ideal)
            printRun("  ideal program, the same keys", idealTyping);
        std::printf("settings window opened %d times, closed %d times\n", opened, closed);
        allTyping.add(typing);
        allIdeal.add(idealTyping);

        if (last && load > 0 && loadKeys > 0) {
            loaded.loadBefore = loadAverage();
            {
                BusyLoops busy(load);
                probe.take();
                std::uniform_int_distribution<int> shortGap(40, 90);
                for (int i = 0; i < loadKeys && tacta.isRunning(); ++i) {
                    std::this_thread::sleep_for(milliseconds(shortGap(random)));
                    timeKey(keys, sinks, loaded, loadedIdeal);
                }
                loaded.floor = probe.take();
                loaded.loadAfter = loadAverage();
            }
            printRun(qPrintable(QStringLiteral("%1 busy loops").arg(load)), loaded);
            if (sinks.ideal)
                printRun("  ideal program, the same keys", loadedIdeal);
        }

        if (last && pauseSeconds > 0 && coldKeys > 0) {
            cold.loadBefore = loadAverage();
            for (int i = 0; i < coldKeys && tacta.isRunning(); ++i) {
                std::this_thread::sleep_for(duration<double>(pauseSeconds));
                timeKey(keys, sinks, cold, coldIdeal);
            }
            cold.loadAfter = loadAverage();
            cold.floor = probe.take();
            printRun(qPrintable(QStringLiteral("first key after %1 s").arg(pauseSeconds)), cold);
            if (sinks.ideal)
                printRun("  ideal program, the same keys", coldIdeal);
        }

        // Its whole log is read once it has quit.
        allAlive = allAlive && tacta.isRunning();
        tacta.quit();
        const bool switched = switchedBuffer(tacta.output());
        switchedStarts += switched ? 1 : 0;
        std::printf("start %d: buffer switched: %s\n", start + 1, switched ? "YES" : "no");
        for (const QByteArray& line : tacta.output().split('\n'))
            if (line.contains("Audio overloads") || line.contains("running dry") || line.contains("stalled")
                || line.contains("Late render cycle") || line.contains("short buffer") || line.contains("frame buffer"))
                std::printf("  %s\n", line.constData());
        std::fflush(stdout);
    }
    probe.stop();
    tacta::test::stopChild(ideal);

    const int frames = desktop.pulse().requestedBufferFrames();
    const bool idle = perCoreAtStart < idleLoad && perCoreWhileTyping < idleLoad;
    std::printf("\nbuffer the program's stream asked for at the end: %d frames; switched in %d of %d starts\n", frames,
                switchedStarts, starts);
    printRun("all starts: typing", allTyping);
    if (sinks.ideal)
        printRun("  ideal program, the same keys", allIdeal);
    std::printf("probe thread real-time: %s; load average at the end %s\n", probe.realtime() ? "yes" : "no",
                qPrintable(loadAverage()));

    bool met = goal("starts that switched the buffer", switchedStarts, 0, "   ");
    met = goal("median over the ideal program's, same keys",
               percentile(allTyping.total, 0.5) - percentile(allIdeal.total, 0.5), kMedianOverIdeal)
          && met;
    if (!cold.total.empty())
        met = goal("slowest first key after a pause over the warm p90",
                   *std::max_element(cold.total.begin(), cold.total.end()) - percentile(allTyping.total, 0.9),
                   kFirstKeyOverWarmP90)
              && met;
    if (!loaded.total.empty()) {
        goal("p90 under busy loops (not judged: a busy machine)", percentile(loaded.total, 0.9), kLoadedP90);
        goal("p99 under busy loops (not judged: a busy machine)", percentile(loaded.total, 0.99), kLoadedP99);
    }
    std::printf("machine idle (one-minute load average per core under %.3f at start and at most while typing: %.3f, "
                "%.3f): %s\n",
                idleLoad, perCoreAtStart, perCoreWhileTyping, idle ? "yes" : "no, the goals are not judged");
    if (!allAlive)
        return 1;
    return idle && !met ? 3 : 0;
}
