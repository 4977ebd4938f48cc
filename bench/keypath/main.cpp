// The time from a key event read off an input device to the engine's play
// call: evdev decoding, the key monitor's filtering and the key router, over
// 10,000 key events. Prints the distribution in nanoseconds, once for records
// decoded straight after the read, and once for the whole road through a pipe
// and the event loop (write -> wake-up -> read -> play).

#include "adapters/input/EvdevKeyBackend.h"
#include "engine/KeyMonitor.h"
#include "engine/KeyRouter.h"
#include "engine/KeySoundPlayer.h"
#include "platform/SecureInput.h"

#include "../support/PipeInputDevices.h"
#include "../support/BenchOptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <linux/input.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <unistd.h>
#include <vector>

namespace {

using namespace tacta;
using Steady = std::chrono::steady_clock;

constexpr int kEvents = 10'000;

// The engine's stand-in: notes when each play call arrives.
class StampingPlayer final : public KeySoundPlayer {
public:
    void play(std::uint16_t, bool) override { lastPlay = Steady::now(); ++plays; }
    void prestart() override {}
    bool soundEnabled() const override { return true; }
    Steady::time_point lastPlay;
    int plays = 0;
};

// A real monotonic reading moved 5 ms on per key, so no key looks like a bounce.
class SpacedClock final : public tacta::Clock {
public:
    std::chrono::nanoseconds monotonic() const override
    {
        m_offset += std::chrono::milliseconds(5);
        return Steady::now().time_since_epoch() + m_offset;
    }
    std::chrono::system_clock::time_point wall() const override { return std::chrono::system_clock::now(); }

private:
    mutable std::chrono::nanoseconds m_offset{0};
};

input_event record(unsigned short code, int value)
{
    input_event e{};
    e.type = EV_KEY;
    e.code = code;
    e.value = value;
    return e;
}

// Letters, space and Enter in turn, each pressed and released.
unsigned short keyFor(int i)
{
    static constexpr unsigned short keys[] = {KEY_A, KEY_S, KEY_D, KEY_SPACE, KEY_J, KEY_K, KEY_ENTER, KEY_L};
    return keys[(i / 2) % std::size(keys)];
}

void print(const char* title, std::vector<double> ns)
{
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) { return ns[std::min(ns.size() - 1, std::size_t(q * double(ns.size())))]; };
    const double mean = std::accumulate(ns.begin(), ns.end(), 0.0) / double(ns.size());
    std::printf("%s (%zu key events, ns)\n", title, ns.size());
    std::printf("  min %.0f  p50 %.0f  p90 %.0f  p99 %.0f  p99.9 %.0f  max %.0f  mean %.0f\n", ns.front(), at(0.5),
                at(0.9), at(0.99), at(0.999), ns.back(), mean);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    tacta::bench::readOptions(options, app,
                              QStringLiteral("The time from a key event read off an input device to the engine's "
                                             "play call (evdev decoding, key monitor, key router) over 10,000 key "
                                             "events, in nanoseconds: straight after the read, and the whole road "
                                             "through a pipe and the event loop."));
    SecureInputFlag secure;
    SpacedClock clock;
    StampingPlayer player;
    KeyRouter router(player, secure, clock);

    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return 1;
    auto backend = std::make_unique<EvdevKeyBackend>(std::make_unique<bench::PipeDevices>(fds[0]));
    KeyMonitor monitor(std::move(backend), clock);
    monitor.setSink(&router);

    // 1. Decoding straight after the read.
    {
        EvdevDecoder decoder;
        std::vector<double> ns;
        ns.reserve(kEvents);
        for (int i = 0; i < kEvents; ++i) {
            const input_event e[2] = {record(keyFor(i), i % 2 == 0 ? 1 : 0), {}};
            const int plays = player.plays;
            const auto start = Steady::now();
            decoder.decode(e, 2, monitor);
            if (player.plays != plays)
                ns.push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(player.lastPlay - start).count()));
        }
        print("read record -> play call", ns);
    }

    // 2. Through a pipe and the event loop.
    if (!monitor.start())
        return 1;
    std::vector<double> ns;
    ns.reserve(kEvents);
    for (int i = 0; i < kEvents; ++i) {
        input_event e[2] = {record(keyFor(i), i % 2 == 0 ? 1 : 0), {}};
        e[1].type = EV_SYN;
        const int plays = player.plays;
        const auto start = Steady::now();
        if (::write(fds[1], e, sizeof e) != ssize_t(sizeof e))
            return 1;
        QElapsedTimer waited;
        waited.start();
        while (player.plays == plays && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ns.push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(player.lastPlay - start).count()));
    }
    print("pipe write -> event loop -> read -> play call", ns);
    std::printf("  counted %lld presses, %d plays\n", static_cast<long long>(router.pending().total), player.plays);
    return 0;
}
