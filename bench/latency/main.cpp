// Key-in to onset in the sink, on a private PulseAudio server. A key goes the
// program's own way: an evdev record written to a pipe, read by the evdev
// backend on the audio thread, through the key monitor and router into the
// engine, and rendered on the pulse thread. The same key also goes to the
// ideal one-thread program (idealkeys, on the second sink): the floor of the
// same run. Per buffer size: warm keys on an idle machine and under N busy
// loops side by side, each hop apart; the first key after an idle pause; then
// the process's CPU time while idle and while playing 20 keys a second. It
// says whether the 128-frame output counted late cycles enough to switch its
// buffer, and holds the figures to their goals: on an idle machine a missed
// goal makes the exit status 3.
//
//   latency [--keys 200] [--load 8] [--realtime on|off] [--idle-seconds 60] [--play-seconds 30]
//           [--idle-load 0.125]

#include "engine/AudioThread.h"
#include "engine/BufferSizeRule.h"
#include "engine/KeyMonitor.h"
#include "engine/KeyRouter.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "platform/Clock.h"
#include "platform/SecureInput.h"
#include "platform/ThreadPriority.h"
#include "adapters/input/EvdevKeyBackend.h"
#include "adapters/pulse/PulseOutput.h"
#include "support/ChildProcess.h"
#include "support/pulse/PulseServer.h"

#include "../support/LoadAverage.h"
#include "../support/MachineLoad.h"
#include "../support/PipeInputDevices.h"
#include "../support/BenchOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSemaphore>

#include <fcntl.h>
#include <sched.h>
#include <linux/input.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

using namespace tacta;
using namespace std::chrono;
using tacta::test::MonitorRecorder;
using tacta::test::PulseServer;
using tacta::test::BusyLoops;
using tacta::bench::WakeProbe;
using tacta::bench::loadAverage;

namespace {

// The real clock, which the bench can push ahead to make the engine idle.
class ShiftedClock final : public Clock {
public:
    nanoseconds monotonic() const override { return steady_clock::now().time_since_epoch() + shift.load(); }
    system_clock::time_point wall() const override { return system_clock::now(); }
    std::atomic<nanoseconds> shift{nanoseconds(0)};
};

nanoseconds now()
{
    return steady_clock::now().time_since_epoch();
}

std::shared_ptr<const KeyTable> clickTable()
{
    std::vector<float> click(960);  // 20 ms, loud from its first frame
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (std::size_t i = 0; i < click.size(); ++i)
        click[i] = (i == 0 ? 0.9f : 0.6f * dist(noise)) * std::exp(-float(i) / 300.0f);
    auto set = std::make_shared<const SampleSet>(std::vector<SamplePtr>{Sample::make(click, false)});
    auto table = std::make_shared<KeyTable>();
    for (int c = 0; c < KeyTable::kKeyCount; ++c)
        table->press[c] = set;
    return table;
}

// Between the router and the engine: notes when the play call arrives.
class StampingPlayer final : public KeySoundPlayer {
public:
    explicit StampingPlayer(SoundEngine& engine) : m_engine(engine) {}
    void play(std::uint16_t code, bool down) override
    {
        if (down)
            lastPlay.store(now(), std::memory_order_release);
        m_engine.play(code, down);
    }
    void prestart() override { m_engine.prestart(); }
    bool soundEnabled() const override { return m_engine.soundEnabled(); }
    std::atomic<nanoseconds> lastPlay{nanoseconds(0)};

private:
    SoundEngine& m_engine;
};

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

double maximum(const std::vector<double>& v)
{
    return v.empty() ? NAN : *std::max_element(v.begin(), v.end());
}

// Each hop of one run, in ms.
struct Hops {
    std::vector<double> wake;    // pipe write -> play call on the audio thread
    std::vector<double> render;  // play call -> a render on the pulse thread takes it in
    std::vector<double> sink;    // that render -> onset in the sink
    std::vector<double> total;   // pipe write -> onset in the sink
    std::vector<double> floor;   // a bare real-time thread's wake-up lateness meanwhile
    std::vector<double> ideal;   // pipe write -> onset of the ideal program's click
    int missed = 0;
    QString load;
};

// The engine on an audio thread of its own, with keys coming in as the program's do.
class Rig {
public:
    Rig(uint32_t frames, bool realtime)
        : m_output(systemClock()), m_engine(m_output, m_clock), m_player(m_engine), m_router(m_player, m_secure, m_clock)
    {
        // The reference: one thread, the same stream, keys from a pipe of its
        // own, written at the same moment as the program's.
        m_ideal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (::pipe2(m_idealPipe, O_NONBLOCK) != 0)
            std::abort();
        ::fcntl(m_idealPipe[1], F_SETFD, FD_CLOEXEC);
        m_idealReady = tacta::test::startChild(m_ideal, QStringLiteral(TACTA_BENCH_BINARY_DIR "/bench/idealkeys/idealkeys"),
                                               {QStringLiteral("--fd"), QString::number(m_idealPipe[0]),
                                                QStringLiteral("--sink"), QStringLiteral("sink_b"),
                                                QStringLiteral("--frames"), QString::number(frames)})
                       && tacta::test::readFirstLine(m_ideal).startsWith("ready");
        if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
            std::abort();
        m_monitor = std::make_unique<KeyMonitor>(
            std::make_unique<EvdevKeyBackend>(std::make_unique<bench::PipeDevices>(m_pipe[0])), m_clock);
        m_monitor->setSink(&m_router);
        m_thread.startAndWait();
        onAudio([&] {
            if (frames > 128)
                m_engine.switchToSaferBuffer();
            m_engine.setTable(clickTable());
            m_monitor->start();
        });
        if (realtime) {
            SystemThreadPriority priority;
            priority.raise(m_thread.nativeThreadId(), QStringLiteral("tacta-audio"));
            priority.raise(m_output.renderThreadId(), QStringLiteral("tacta-pulse"));
        }
    }
    ~Rig()
    {
        tacta::test::stopChild(m_ideal);
        ::close(m_idealPipe[0]);
        ::close(m_idealPipe[1]);
        onAudio([&] { m_monitor.reset(); });
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }

    template <typename F>
    void onAudio(F work)
    {
        QSemaphore done;
        m_thread.post([&] {
            work();
            done.release();
        });
        done.acquire();
    }

    QString policies() const
    {
        return QStringLiteral("tacta-audio %1, tacta-pulse %2")
            .arg(describeThreadPolicy(m_thread.nativeThreadId()), describeThreadPolicy(m_output.renderThreadId()));
    }

    bool idealReady() const { return m_idealReady; }
    uint64_t lateCycles() const { return m_output.lateCycleCount(); }
    uint64_t underflows() const { return m_output.underflowCount(); }

    // One key, timed from the record written to its first loud frame in the
    // sink; the ideal program gets it at the same moment.
    void timeKey(MonitorRecorder& monitor, MonitorRecorder* idealMonitor, Hops& hops)
    {
        const std::size_t mark = monitor.frameCount();
        const std::size_t idealMark = idealMonitor ? idealMonitor->frameCount() : 0;
        input_event e[4]{};
        e[0].type = EV_KEY;
        e[0].code = KEY_A;
        e[0].value = 1;
        e[1].type = EV_SYN;
        e[2] = e[0];
        e[2].value = 0;
        e[3].type = EV_SYN;
        const nanoseconds keyIn = now();
        if (::write(m_pipe[1], e, sizeof e) != ssize_t(sizeof e))
            std::abort();
        if (idealMonitor && m_idealReady && ::write(m_idealPipe[1], "k", 1) != 1)
            std::abort();
        const auto onset = monitor.waitForOnset(mark, 0.1f, milliseconds(1000));
        if (idealMonitor && m_idealReady) {
            if (const auto idealOnset = idealMonitor->waitForOnset(idealMark, 0.1f, milliseconds(1000))) {
                hops.ideal.push_back(duration<double, std::milli>(idealMonitor->timeOfFrame(*idealOnset) - keyIn).count());
                idealMonitor->waitForFrames(*idealOnset + 48 * 50, milliseconds(1000));
            }
        }
        const nanoseconds played = m_player.lastPlay.load(std::memory_order_acquire);
        const auto taken = m_output.lastCommandTakenAt();
        if (!onset || played < keyIn || !taken || *taken < played) {
            ++hops.missed;
            return;
        }
        const nanoseconds heard = monitor.timeOfFrame(*onset);
        auto ms = [](nanoseconds d) { return duration<double, std::milli>(d).count(); };
        hops.wake.push_back(ms(played - keyIn));
        hops.render.push_back(ms(*taken - played));
        hops.sink.push_back(ms(heard - *taken));
        hops.total.push_back(ms(heard - keyIn));
    }

    // The engine pauses its output (corked and flushed), as after an idle pause.
    void pauseEngine()
    {
        m_clock.shift.store(m_clock.shift.load() + seconds(int(SoundEngine::kIdleAfterKey) + 1));
        onAudio([&] { m_engine.idleTick(); });
    }

private:
    ShiftedClock m_clock;
    PulseOutput m_output;
    SoundEngine m_engine;
    StampingPlayer m_player;
    SecureInputFlag m_secure;
    KeyRouter m_router;
    AudioThread m_thread;
    std::unique_ptr<KeyMonitor> m_monitor;
    int m_pipe[2] = {-1, -1};
    QProcess m_ideal;
    int m_idealPipe[2] = {-1, -1};
    bool m_idealReady = false;
};

// The late cycles the output counted, as the controller would see them on
// its tick: whether they would have switched the buffer.
struct SwitchWatch {
    BufferSizeRule rule;
    uint64_t seen = 0;
    bool switched = false;
    void poll(const Rig& rig)
    {
        const auto at = steady_clock::now().time_since_epoch();
        for (; seen < rig.lateCycles(); ++seen)
            switched = rule.late(at, 0) == BufferSizeRule::Step::larger || switched;
    }
};

Hops warmKeys(Rig& rig, MonitorRecorder& monitor, MonitorRecorder* ideal, int keys, std::mt19937& random,
              SwitchWatch& watch)
{
    Hops hops;
    hops.load = loadAverage();
    WakeProbe probe(SystemThreadPriority::kRealtimePriority);
    Hops warmup;
    rig.timeKey(monitor, ideal, warmup);
    std::uniform_int_distribution<int> gap(40, 90);  // ms: random phase against the render period
    for (int i = 0; i < keys; ++i) {
        std::this_thread::sleep_for(milliseconds(gap(random)));
        rig.timeKey(monitor, ideal, hops);
        watch.poll(rig);
    }
    probe.stop();
    hops.floor = probe.take();
    return hops;
}

void printRow(const char* label, const std::vector<double>& idle, const std::vector<double>* loaded)
{
    std::printf("  %-26s %6.2f %6.2f %6.2f %6.2f", label, percentile(idle, 0.5), percentile(idle, 0.9),
                percentile(idle, 0.99), maximum(idle));
    if (loaded)
        std::printf("   | %6.2f %6.2f %6.2f %6.2f", percentile(*loaded, 0.5), percentile(*loaded, 0.9),
                    percentile(*loaded, 0.99), maximum(*loaded));
    std::printf("\n");
}

void printSideBySide(uint32_t frames, int load, const Hops& idle, const Hops* loaded)
{
    std::printf("%u frames, ms                idle (load average %s)", frames, qPrintable(idle.load));
    if (loaded)
        std::printf("   | %d busy loops (load average %s)", load, qPrintable(loaded->load));
    std::printf("\n  %-26s %6s %6s %6s %6s", "", "median", "p90", "p99", "max");
    if (loaded)
        std::printf("   | %6s %6s %6s %6s", "median", "p90", "p99", "max");
    std::printf("\n");
    printRow("pipe -> play call", idle.wake, loaded ? &loaded->wake : nullptr);
    printRow("play call -> render", idle.render, loaded ? &loaded->render : nullptr);
    printRow("render -> onset in sink", idle.sink, loaded ? &loaded->sink : nullptr);
    printRow("key-in -> onset in sink", idle.total, loaded ? &loaded->total : nullptr);
    printRow("floor: FIFO wake-up late by", idle.floor, loaded ? &loaded->floor : nullptr);
    if (!idle.ideal.empty())
        printRow("floor: ideal program", idle.ideal, loaded ? &loaded->ideal : nullptr);
    std::printf("  keys heard %zu of %zu", idle.total.size(), idle.total.size() + std::size_t(idle.missed));
    if (loaded)
        std::printf(", loaded %zu of %zu", loaded->total.size(), loaded->total.size() + std::size_t(loaded->missed));
    std::printf("\n");
    std::fflush(stdout);
}

// What one buffer size's run is held to.
struct Verdict {
    bool switched = false;
    double medianOverIdeal = NAN;   // ms
    double firstKeyOverWarm = NAN;  // ms, the first keys' p90 over the warm p90
};

Verdict measureLatency(uint32_t frames, int keys, int load, bool realtime, std::mt19937& random)
{
    Verdict verdict;
    Rig rig(frames, realtime);
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    MonitorRecorder idealMonitor(QStringLiteral("sink_b.monitor"));
    if (!monitor.waitUntilReady(milliseconds(3000)) || !idealMonitor.waitUntilReady(milliseconds(3000))) {
        std::printf("monitor did not start\n");
        return verdict;
    }
    MonitorRecorder* ideal = rig.idealReady() ? &idealMonitor : nullptr;
    if (!ideal)
        std::printf("  the ideal program did not start: no floor of this run\n");
    SwitchWatch watch;
    const Hops idle = warmKeys(rig, monitor, ideal, keys, random, watch);
    const bool switchedIdle = watch.switched;
    std::optional<Hops> loaded;
    if (load > 0) {
        BusyLoops busy(load);
        loaded = warmKeys(rig, monitor, ideal, keys, random, watch);
    }
    printSideBySide(frames, load, idle, loaded ? &*loaded : nullptr);
    std::printf("  threads: %s\n", qPrintable(rig.policies()));
    std::printf("  late cycles counted %llu of %llu underflows; the buffer would have switched: %s\n",
                (unsigned long long)rig.lateCycles(), (unsigned long long)rig.underflows(),
                switchedIdle ? "YES, while idle" : watch.switched ? "yes, under the busy loops" : "no");

    Hops cold;
    cold.load = loadAverage();
    std::uniform_int_distribution<int> pausedFor(60, 140);
    for (int i = 0; i < keys; ++i) {
        std::this_thread::sleep_for(milliseconds(40));
        rig.pauseEngine();
        std::this_thread::sleep_for(milliseconds(pausedFor(random)));
        rig.timeKey(monitor, nullptr, cold);
    }
    std::printf("  first key after pause, idle: median %6.2f  p90 %6.2f  p99 %6.2f  max %6.2f ms (load average %s)\n\n",
                percentile(cold.total, 0.5), percentile(cold.total, 0.9), percentile(cold.total, 0.99),
                maximum(cold.total), qPrintable(cold.load));
    verdict.switched = switchedIdle;
    verdict.medianOverIdeal = percentile(idle.total, 0.5) - percentile(idle.ideal, 0.5);
    verdict.firstKeyOverWarm = percentile(cold.total, 0.9) - percentile(idle.total, 0.9);
    return verdict;
}

// One goal: its figure, and whether it was met.
bool goal(const char* what, double figure, double limit)
{
    const bool met = std::isnan(figure) || figure <= limit;
    std::printf("goal: %-58s %7.2f ms (limit %.2f): %s\n", what, figure, limit,
                std::isnan(figure) ? "no figure" : met ? "ok" : "MISSED");
    return met;
}

// Scheduling of the sound server's threads, by name.
QString serverPolicies(qint64 pid)
{
    QStringList out;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : tid;
        out << name + QLatin1Char(' ') + describeThreadPolicy(tid.toInt());
    }
    return out.join(QStringLiteral(", "));
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void measureCpu(double idleSeconds, double playSeconds)
{
    ShiftedClock clock;
    PulseOutput output(systemClock());
    SoundEngine engine(output, clock);
    engine.setTable(clickTable());
    engine.play(0, true);
    std::this_thread::sleep_for(milliseconds(300));
    clock.shift.store(seconds(int(SoundEngine::kIdleAfterKey) + 1));
    engine.idleTick();

    // Idle: the engine paused, its tick every 30 s as the audio thread would run it.
    double before = cpuSeconds();
    auto start = steady_clock::now();
    std::this_thread::sleep_for(duration<double>(idleSeconds));
    engine.idleTick();
    double used = cpuSeconds() - before;
    double wall = duration<double>(steady_clock::now() - start).count();
    std::printf("CPU idle (paused)      %5.1f s: %7.3f s CPU = %5.2f %% of one core\n", wall, used,
                100.0 * used / wall);

    // Typing: 20 keys a second, a tick every second.
    before = cpuSeconds();
    start = steady_clock::now();
    const int keys = int(playSeconds * 20);
    for (int i = 0; i < keys; ++i) {
        engine.play(uint16_t(i % 50), true);
        if (i % 20 == 0)
            engine.idleTick();
        std::this_thread::sleep_until(start + milliseconds(50 * (i + 1)));
    }
    used = cpuSeconds() - before;
    wall = duration<double>(steady_clock::now() - start).count();
    std::printf("CPU playing 20 keys/s  %5.1f s: %7.3f s CPU = %5.2f %% of one core\n", wall, used,
                100.0 * used / wall);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QCommandLineParser options;
    options.addOption({"keys", "Warm keys timed per buffer size, idle and under load.", "N", "200"});
    options.addOption({"load", "Busy loops beside the loaded keys.", "N", "8"});
    options.addOption({"realtime", "Whether the audio threads ask for real-time priority.", "on|off", "on"});
    options.addOption({"idle-seconds", "How long the CPU time is measured while idle.", "S", "60"});
    options.addOption({"play-seconds", "How long the CPU time is measured while 20 keys a second play.", "S", "30"});
    options.addOption({"idle-load", "One-minute load average per core under which the machine counts as idle.", "L",
                       "0.125"});
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Key-in to onset in the sink, on a private PulseAudio server: a key "
                                             "goes the program's own way (evdev record, audio thread, key monitor "
                                             "and router, engine, pulse thread) and to the ideal one-thread "
                                             "program (idealkeys) as the floor of the same run. Per buffer size: "
                                             "warm keys idle and under busy loops, the first key after an idle "
                                             "pause, then the CPU time while idle and while playing. Says whether "
                                             "the 128-frame output switched its buffer; on an idle machine a "
                                             "missed goal makes the exit status 3."));
    const int keys = options.value("keys").toInt();
    const int load = options.value("load").toInt();
    const bool realtime = options.value("realtime") != QLatin1String("off");
    const double idleSeconds = options.value("idle-seconds").toDouble();
    const double playSeconds = options.value("play-seconds").toDouble();
    const double idleLoad = options.value("idle-load").toDouble();

    PulseServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("Key-in to onset in the sink (private PulseAudio server, null sink), %d keys each, %s cores\n",
                keys, qPrintable(QString::number(std::thread::hardware_concurrency())));
    std::printf("  latency [--keys 200] [--load 8] [--realtime on|off] [--idle-seconds 60] [--play-seconds 30] "
                "[--idle-load 0.125]\n  exit 3 when the 128-frame run misses a goal on an idle machine (one-minute "
                "load average per core under --idle-load)\n");
    const double loadAtStart = loadAverage().section(QLatin1Char(' '), 0, 0).toDouble()
                               / std::max(1u, std::thread::hardware_concurrency());
    std::printf("sound server threads: %s\n", qPrintable(serverPolicies(server.processId())));
    // The key writer stands for the kernel's input layer, which busy loops do
    // not delay: above the threads measured, and its children start normal.
    sched_param writer{};
    writer.sched_priority = 20;
    const bool writerRaised = ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &writer) == 0;
    std::printf("key writer: %s\n\n", writerRaised ? "SCHED_FIFO 20" : "normal priority (not permitted)");
    std::mt19937 random(42);
    Verdict shortBuffer;
    for (uint32_t frames : {128u, 256u}) {
        const Verdict v = measureLatency(frames, keys, load, realtime, random);
        if (frames == 128u)
            shortBuffer = v;
    }
    if (idleSeconds > 0 && playSeconds > 0)
        measureCpu(idleSeconds, playSeconds);
    std::printf("\n128 frames: the buffer would have switched while idle: %s\n", shortBuffer.switched ? "YES" : "no");
    bool met = !shortBuffer.switched;
    met = goal("median over the ideal program's, same keys", shortBuffer.medianOverIdeal, 1.0) && met;
    met = goal("first key after a pause: p90 over the warm p90", shortBuffer.firstKeyOverWarm, 2.0) && met;
    // Read at the start only: the busy loops between the idle keys raise every later figure.
    const bool idle = loadAtStart < idleLoad;
    std::printf("machine idle (one-minute load average per core under %.3f at start: %.3f): %s\n", idleLoad,
                loadAtStart, idle ? "yes" : "no, the goals are not judged");
    return idle && !met ? 3 : 0;
}
