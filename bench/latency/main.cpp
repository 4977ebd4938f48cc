// Key-in to onset in the sink, on a private PulseAudio server. A key goes the
// program's own way: an evdev record written to a pipe, read by the evdev
// backend on the audio thread, through the key monitor and router into the
// engine, and rendered on the pulse thread. Per buffer size: warm keys on an
// idle machine and under N busy loops side by side, each hop apart; the first
// key after an idle pause; then the process's CPU time while idle and while
// playing 20 keys a second.
//
//   latency [--keys 200] [--load 8] [--realtime on|off] [--idle-seconds 60] [--play-seconds 30]

#include "engine/AudioThread.h"
#include "engine/KeyMonitor.h"
#include "engine/KeyRouter.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "platform/Clock.h"
#include "platform/SecureInput.h"
#include "platform/ThreadPriority.h"
#include "adapters/input/EvdevKeyBackend.h"
#include "adapters/pulse/PulseOutput.h"
#include "support/pulse/PulseServer.h"

#include "../support/MachineLoad.h"
#include "../support/PipeInputDevices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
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
using tacta::bench::BusyLoops;
using tacta::bench::WakeProbe;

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

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Each hop of one run, in ms.
struct Hops {
    std::vector<double> wake;    // pipe write -> play call on the audio thread
    std::vector<double> render;  // play call -> a render on the pulse thread takes it in
    std::vector<double> sink;    // that render -> onset in the sink
    std::vector<double> total;   // pipe write -> onset in the sink
    std::vector<double> floor;   // a bare real-time thread's wake-up lateness meanwhile
    int missed = 0;
    QString load;
};

// The engine on an audio thread of its own, with keys coming in as the program's do.
class Rig {
public:
    Rig(uint32_t frames, bool realtime)
        : m_output(systemClock()), m_engine(m_output, m_clock), m_player(m_engine), m_router(m_player, m_secure, m_clock)
    {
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

    // One key, timed from the record written to its first loud frame in the sink.
    void timeKey(MonitorRecorder& monitor, Hops& hops)
    {
        const std::size_t mark = monitor.frameCount();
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
        const auto onset = monitor.waitForOnset(mark, 0.1f, milliseconds(1000));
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
};

Hops warmKeys(Rig& rig, MonitorRecorder& monitor, int keys, std::mt19937& random)
{
    Hops hops;
    hops.load = loadAverage();
    WakeProbe probe(SystemThreadPriority::kRealtimePriority);
    Hops warmup;
    rig.timeKey(monitor, warmup);
    std::uniform_int_distribution<int> gap(40, 90);  // ms: random phase against the render period
    for (int i = 0; i < keys; ++i) {
        std::this_thread::sleep_for(milliseconds(gap(random)));
        rig.timeKey(monitor, hops);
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
    std::printf("  keys heard %zu of %zu", idle.total.size(), idle.total.size() + std::size_t(idle.missed));
    if (loaded)
        std::printf(", loaded %zu of %zu", loaded->total.size(), loaded->total.size() + std::size_t(loaded->missed));
    std::printf("\n");
    std::fflush(stdout);
}

void measureLatency(uint32_t frames, int keys, int load, bool realtime, std::mt19937& random)
{
    Rig rig(frames, realtime);
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    if (!monitor.waitUntilReady(milliseconds(3000))) {
        std::printf("monitor did not start\n");
        return;
    }
    const Hops idle = warmKeys(rig, monitor, keys, random);
    std::optional<Hops> loaded;
    if (load > 0) {
        BusyLoops busy(load);
        loaded = warmKeys(rig, monitor, keys, random);
    }
    printSideBySide(frames, load, idle, loaded ? &*loaded : nullptr);
    std::printf("  threads: %s\n", qPrintable(rig.policies()));

    Hops cold;
    cold.load = loadAverage();
    std::uniform_int_distribution<int> pausedFor(60, 140);
    for (int i = 0; i < keys; ++i) {
        std::this_thread::sleep_for(milliseconds(40));
        rig.pauseEngine();
        std::this_thread::sleep_for(milliseconds(pausedFor(random)));
        rig.timeKey(monitor, cold);
    }
    std::printf("  first key after pause, idle: median %6.2f  p90 %6.2f  p99 %6.2f  max %6.2f ms (load average %s)\n",
                percentile(cold.total, 0.5), percentile(cold.total, 0.9), percentile(cold.total, 0.99),
                maximum(cold.total), qPrintable(cold.load));
    const double allowed = percentile(idle.total, 0.9) + 5.0;
    const double coldP90 = percentile(cold.total, 0.9);
    std::printf("  check: first-key p90 %.2f ms vs warm p90 + 5 ms = %.2f ms: %s\n\n", coldP90, allowed,
                coldP90 <= allowed ? "ok" : "SLOWER");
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
    int keys = 200;
    int load = 8;
    bool realtime = true;
    double idleSeconds = 60, playSeconds = 30;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--keys"))
            keys = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--load"))
            load = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--realtime"))
            realtime = args[i + 1] != QLatin1String("off");
        else if (args[i] == QLatin1String("--idle-seconds"))
            idleSeconds = args[i + 1].toDouble();
        else if (args[i] == QLatin1String("--play-seconds"))
            playSeconds = args[i + 1].toDouble();
    }

    PulseServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("Key-in to onset in the sink (private PulseAudio server, null sink), %d keys each, %s cores\n",
                keys, qPrintable(QString::number(std::thread::hardware_concurrency())));
    std::printf("sound server threads: %s\n", qPrintable(serverPolicies(server.processId())));
    // The key writer stands for the kernel's input layer, which busy loops do
    // not delay: above the threads measured, and its children start normal.
    sched_param writer{};
    writer.sched_priority = 20;
    const bool writerRaised = ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &writer) == 0;
    std::printf("key writer: %s\n\n", writerRaised ? "SCHED_FIFO 20" : "normal priority (not permitted)");
    std::mt19937 random(42);
    for (uint32_t frames : {128u, 256u})
        measureLatency(frames, keys, load, realtime, random);
    if (idleSeconds > 0 && playSeconds > 0)
        measureCpu(idleSeconds, playSeconds);
    return 0;
}
