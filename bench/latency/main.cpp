// Key-in to onset in the sink, on a private PulseAudio server: warm engine and
// first key after an idle pause, at 128 and 256 frames; then the process's CPU
// time while idle and while playing 20 keys a second.

#include "platform/pulse/PulseOutput.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "platform/Clock.h"
#include "support/pulse/PulseServer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <sys/resource.h>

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

namespace {

// The real clock, which the bench can push ahead to make the engine idle.
class ShiftedClock final : public Clock {
public:
    nanoseconds monotonic() const override { return steady_clock::now().time_since_epoch() + shift.load(); }
    system_clock::time_point wall() const override { return system_clock::now(); }
    std::atomic<nanoseconds> shift{nanoseconds(0)};
};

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

struct Figures {
    std::vector<double> ms;
    int missed = 0;
};

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

void print(const char* label, uint32_t frames, const Figures& f)
{
    std::printf("%-22s %4u frames  n=%3zu  median %6.2f  p90 %6.2f  p99 %6.2f  max %6.2f ms",
                label, frames, f.ms.size(), percentile(f.ms, 0.5), percentile(f.ms, 0.9),
                percentile(f.ms, 0.99), f.ms.empty() ? NAN : *std::max_element(f.ms.begin(), f.ms.end()));
    if (f.missed)
        std::printf("  (%d not heard)", f.missed);
    std::printf("\n");
    std::fflush(stdout);
}

// One key, timed from the call into the engine to its first loud frame in the sink.
bool timeKey(SoundEngine& engine, MonitorRecorder& monitor, Figures& figures)
{
    const std::size_t mark = monitor.frameCount();
    const nanoseconds keyIn = steady_clock::now().time_since_epoch();
    engine.play(0, true);
    const auto onset = monitor.waitForOnset(mark, 0.1f, milliseconds(1000));
    if (!onset) {
        ++figures.missed;
        return false;
    }
    figures.ms.push_back(duration<double, std::milli>(monitor.timeOfFrame(*onset) - keyIn).count());
    return true;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void measureLatency(uint32_t frames, int keys, std::mt19937& random)
{
    ShiftedClock clock;
    PulseOutput output(systemClock());
    SoundEngine engine(output, clock);
    if (frames > 128)
        engine.switchToSaferBuffer();
    engine.setTable(clickTable());
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    if (!monitor.waitUntilReady(milliseconds(3000))) {
        std::printf("monitor did not start\n");
        return;
    }

    Figures warmup, warm, cold;
    timeKey(engine, monitor, warmup);
    std::uniform_int_distribution<int> gap(40, 90);  // ms: random phase against the render period
    for (int i = 0; i < keys; ++i) {
        std::this_thread::sleep_for(milliseconds(gap(random)));
        timeKey(engine, monitor, warm);
    }
    print("warm engine", frames, warm);

    std::uniform_int_distribution<int> pausedFor(60, 140);
    for (int i = 0; i < keys; ++i) {
        std::this_thread::sleep_for(milliseconds(40));
        clock.shift.store(clock.shift.load() + seconds(int(SoundEngine::kIdleAfterKey) + 1));
        engine.idleTick();  // idle pause: the stream is corked and flushed
        std::this_thread::sleep_for(milliseconds(pausedFor(random)));
        timeKey(engine, monitor, cold);
    }
    print("first key after pause", frames, cold);
    const double allowed = percentile(warm.ms, 0.9) + 5.0;
    const double coldP90 = percentile(cold.ms, 0.9);
    std::printf("%-22s %4u frames  first-key p90 %.2f ms vs warm p90 + 5 ms = %.2f ms: %s\n", "check", frames,
                coldP90, allowed, coldP90 <= allowed ? "ok" : "SLOWER");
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
    double idleSeconds = 60, playSeconds = 30;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--keys"))
            keys = args[i + 1].toInt();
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
    std::printf("Key-in to onset in the sink (private PulseAudio server, null sink), %d keys each\n", keys);
    std::mt19937 random(42);
    for (uint32_t frames : {128u, 256u})
        measureLatency(frames, keys, random);
    measureCpu(idleSeconds, playSeconds);
    return 0;
}
