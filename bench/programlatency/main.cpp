// Key-in to onset in the sink for the real program, as a user's machine runs
// it: a private X server with a tray (trayer), sound server and session bus,
// keys pressed through XTEST, the sink's monitor recorded and each press
// matched to the first onset after it. Typing goes on at random intervals
// while the settings window is opened and closed; then keys under busy loops,
// then the first key after a pause. At the end it reads the buffer the
// program's stream asked the sound server for, and the program's overload line.
//
//   programlatency [--minutes 10] [--min-gap 0.1] [--max-gap 3] [--windows 2]
//                  [--load 8] [--load-keys 200] [--pause-seconds 200] [--cold-keys 1]
#include "support/desktop/PrivateDesktop.h"
#include "model/StoredJson.h"
#include "support/desktop/TactaProcess.h"
#include "support/x11/XClient.h"

#include "../support/MachineLoad.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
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
using tacta::bench::BusyLoops;
using tacta::bench::WakeProbe;

namespace {

// The sink is digital silence between keys: the first frame that is not
// silent is where the sound starts (a pack's sounds rise at their own pace).
constexpr float kHeard = 0.001f;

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

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

struct Run {
    std::vector<double> total;  // ms, key-in to onset
    std::vector<double> floor;  // ms, FIFO wake-up lateness meanwhile
    int missed = 0;
    QString loadBefore, loadAfter;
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

// One key: from the XTEST request to the first loud frame in the sink after it.
void timeKey(KeyPresser& keys, MonitorRecorder& monitor, Run& run)
{
    const std::size_t mark = monitor.frameCount();
    const nanoseconds keyIn = now();
    keys.press();
    const auto onset = monitor.waitForOnset(mark, kHeard, milliseconds(1000));
    if (!onset) {
        ++run.missed;
        return;
    }
    run.total.push_back(duration<double, std::milli>(monitor.timeOfFrame(*onset) - keyIn).count());
    // The sound dies away before the next key is timed.
    monitor.waitForFrames(*onset + 48 * 200, milliseconds(2000));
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

// The buffer the program's stream last asked for, from the server's log:
// "Requested tlength=5.33 ms" is two buffers of 128 frames at 48 kHz.
int requestedBufferFrames(const QString& serverLog)
{
    static const QRegularExpression tlength(QStringLiteral("Requested tlength=([0-9.]+) ms"));
    double ms = -1;
    for (auto it = tlength.globalMatch(serverLog); it.hasNext();)
        ms = it.next().captured(1).toDouble();
    return ms < 0 ? -1 : int(std::lround(ms * 48.0 / 2.0));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"minutes", "How long to type at random intervals.", "M", "10"});
    options.addOption({"min-gap", "Shortest pause between keys, seconds.", "S", "0.1"});
    options.addOption({"max-gap", "Longest pause between keys, seconds.", "S", "3"});
    options.addOption({"windows", "How often the settings window is opened and closed.", "N", "2"});
    options.addOption({"load", "Busy loops for the loaded run (0: none).", "N", "8"});
    options.addOption({"load-keys", "Keys timed under the busy loops.", "N", "200"});
    options.addOption({"pause-seconds", "Pause before each first key (0: none).", "S", "200"});
    options.addOption({"cold-keys", "First keys after a pause to time.", "N", "1"});
    options.process(app);
    tacta::test::useProgramOf(TACTA_BENCH_BINARY_DIR);
    const double minutes = options.value("minutes").toDouble();
    const double minGap = options.value("min-gap").toDouble();
    const double maxGap = std::max(minGap, options.value("max-gap").toDouble());
    const int windows = options.value("windows").toInt();
    const int load = options.value("load").toInt();
    const int loadKeys = options.value("load-keys").toInt();
    const double pauseSeconds = options.value("pause-seconds").toDouble();
    const int coldKeys = options.value("cold-keys").toInt();

    // A real tray on the display: the program puts its icon in it.
    tacta::test::PrivateDesktop desktop(
        {.tray = tacta::test::PrivateDesktop::Tray::XEmbed, .soundServerLog = true});
    QTemporaryDir data;
    if (!desktop.ready())
        return 2;
    tacta::writeFileAtomically(data.filePath("settings.json"),
                               tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true},
                                                                   {"keyUpSounds", false}}));
    MonitorRecorder monitor("sink_a.monitor");
    tacta::test::TactaProcess tacta(desktop, data.path());
    tacta.environment().insert("ASAN_OPTIONS", "detect_leaks=0");
    const QString loadAtStart = loadAverage();
    if (!monitor.waitUntilReady(15s) || !tacta.start()) {
        std::cerr << "the program did not come up:\n" << tacta.output().toStdString();
        return 2;
    }
    KeyPresser keys(desktop.x().display());
    std::printf("The real program (%s), %u cores, load average at start %s\n",
                qPrintable(tacta::test::TactaProcess::executable()), std::thread::hardware_concurrency(),
                qPrintable(loadAtStart));

    // Typing at random intervals, the settings window opened and closed on the way.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> gap(minGap, maxGap);
    Run typing;
    typing.loadBefore = loadAverage();
    WakeProbe probe(10);
    const auto typingEnd = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(minutes * 60));
    const auto typingStart = steady_clock::now();
    int opened = 0, closed = 0;
    std::vector<double> windowAt;  // fractions of the typing time at which a window opens
    for (int i = 0; i < windows; ++i)
        windowAt.push_back(double(i + 1) / double(windows + 1));
    std::size_t nextWindow = 0;
    tacta::test::XClient closer(desktop.x().display());
    while (steady_clock::now() < typingEnd && tacta.isRunning()) {
        std::this_thread::sleep_for(duration<double>(gap(random)));
        timeKey(keys, monitor, typing);
        const double done = duration<double>(steady_clock::now() - typingStart) / duration<double>(typingEnd - typingStart);
        if (nextWindow < windowAt.size() && done >= windowAt[nextWindow]) {
            ++nextWindow;
            const QString window = openSettings(tacta, desktop.x());
            if (window.isEmpty())
                continue;
            ++opened;
            // Keys go on while it is open.
            for (int k = 0; k < 5; ++k) {
                std::this_thread::sleep_for(duration<double>(gap(random)));
                timeKey(keys, monitor, typing);
            }
            closer.close(xcb_window_t(window.toULong()));
            for (int w = 0; w < 100 && programWindows(desktop.x(), tacta.pid()).contains(window); ++w)
                QThread::msleep(50);
            closed += programWindows(desktop.x(), tacta.pid()).contains(window) ? 0 : 1;
        }
    }
    typing.floor = probe.take();
    typing.loadAfter = loadAverage();
    printRun("typing at random intervals", typing);
    std::printf("settings window opened %d times, closed %d times\n", opened, closed);

    if (load > 0 && loadKeys > 0) {
        Run loaded;
        loaded.loadBefore = loadAverage();
        {
            BusyLoops busy(load);
            probe.take();
            std::uniform_int_distribution<int> shortGap(40, 90);
            for (int i = 0; i < loadKeys && tacta.isRunning(); ++i) {
                std::this_thread::sleep_for(milliseconds(shortGap(random)));
                timeKey(keys, monitor, loaded);
            }
            loaded.floor = probe.take();
            loaded.loadAfter = loadAverage();
        }
        const QString label = QStringLiteral("%1 busy loops").arg(load);
        printRun(qPrintable(label), loaded);
    }

    if (pauseSeconds > 0 && coldKeys > 0) {
        Run cold;
        cold.loadBefore = loadAverage();
        for (int i = 0; i < coldKeys && tacta.isRunning(); ++i) {
            std::this_thread::sleep_for(duration<double>(pauseSeconds));
            timeKey(keys, monitor, cold);
        }
        cold.loadAfter = loadAverage();
        cold.floor = probe.take();
        const QString label = QStringLiteral("first key after %1 s").arg(pauseSeconds);
        printRun(qPrintable(label), cold);
    }
    probe.stop();

    const int frames = requestedBufferFrames(desktop.pulse().log());
    // Its whole log is read once it has quit.
    const bool alive = tacta.isRunning();
    tacta.quit();
    const bool overload = tacta.output().contains("Audio overloads") || tacta.output().contains("running dry");
    std::printf("buffer the program's stream asked for at the end: %d frames; overload line in its log: %s\n", frames,
                overload ? "YES" : "no");
    for (const QByteArray& line : tacta.output().split('\n'))
        if (line.contains("Audio overloads") || line.contains("running dry") || line.contains("stalled"))
            std::printf("  %s\n", line.constData());
    std::printf("probe thread real-time: %s; load average at the end %s\n", probe.realtime() ? "yes" : "no",
                qPrintable(loadAverage()));
    return alive ? 0 : 1;
}
