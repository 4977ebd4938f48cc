#include "adapters/pulse/PulseOutput.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "platform/ThreadBusyTime.h"
#include "platform/ThreadPriority.h"
#include "support/BusyLoops.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/pulse/PulseServerTest.h"

#include <QThread>

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

using namespace tacta;
using namespace std::chrono_literals;

namespace {

std::shared_ptr<const KeyTable> clickTable()
{
    std::vector<float> click(2400);
    for (std::size_t i = 0; i < click.size(); ++i)
        click[i] = 0.5f * std::sin(float(i) * 0.2f) * std::exp(-float(i) / 600.0f);
    auto set = std::make_shared<const SampleSet>(std::vector<SamplePtr>{Sample::make(click, false)});
    auto table = std::make_shared<KeyTable>();
    for (int c = 0; c < KeyTable::kKeyCount; ++c)
        table->press[c] = set;
    return table;
}

QStringList lateCycleLines(const test::LogCapture& logs)
{
    return logs.lines().filter(QStringLiteral("Late render cycle"));
}

// Witnesses of the machine: one thread per processor, at the render thread's
// real-time priority when the system allows it, waking every millisecond and
// noting how long it then waited for its processor. A wait of a millisecond or
// more means others held the processors at our priority: a render thread
// kept waiting then was genuinely held up, by the machine rather than the rule.
class ContentionProbes {
public:
    ContentionProbes()
    {
        const unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned cpu = 0; cpu < cpus; ++cpu)
            m_threads.emplace_back([this, cpu] {
                test::pinToProcessor(0, int(cpu));
                sched_param param{};
                param.sched_priority = SystemThreadPriority::kRealtimePriority;
                ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param);
                ThreadBusyTime times;
                times.openForThisThread();
                auto last = times.read();
                while (!m_stop.load(std::memory_order_relaxed)) {
                    std::this_thread::sleep_for(1ms);
                    const auto now = times.read();
                    if (now && last) {
                        const auto waited = (now->waiting - last->waiting).count();
                        auto seen = m_longest.load();
                        while (waited > seen && !m_longest.compare_exchange_weak(seen, waited)) {
                        }
                    }
                    last = now;
                }
            });
    }
    ~ContentionProbes()
    {
        m_stop.store(true);
        for (auto& t : m_threads)
            t.join();
    }
    // The longest wait any witness saw since the last call.
    std::chrono::nanoseconds takeLongestWait() { return std::chrono::nanoseconds(m_longest.exchange(0)); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<std::int64_t> m_longest{0};
    std::vector<std::thread> m_threads;
};

class PulseLateCycleTest : public test::PulseServerTest {
protected:

    // Keys at 50 to 150 ms intervals for `length`, the engine ticking on the way.
    static void type(SoundEngine& engine, std::chrono::milliseconds length)
    {
        const auto end = std::chrono::steady_clock::now() + length;
        for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
            QThread::msleep(50 + (i * 37) % 100);
            engine.play(uint16_t(i % 40), true);
            engine.idleTick();
        }
        engine.idleTick();
    }
};

// The stream's start, its first buffers and the server's own delays make it
// run dry now and then; none of that is a late cycle of ours. The render
// thread runs as the program runs it (raised, when the system lets it). On a
// machine that other tests and builds keep busy, a start during which the
// witnesses saw the processors held at our priority proves nothing either way
// and is left out, and said so.
TEST_F(PulseLateCycleTest, StartsOnAnUnloadedServerCountNoLateCycle)
{
    constexpr int kStarts = 20;
    constexpr auto kContended = 1ms;
    int startsThatCounted = 0;
    int startsLeftOut = 0;
    std::uint64_t underflows = 0;
    QStringList seen;
    ContentionProbes probes;
    for (int start = 0; start < kStarts; ++start) {
        test::LogCapture logs;
        test::FakeClock clock;
        PulseOutput output(systemClock());
        SoundEngine engine(output, clock);
        engine.setTable(clickTable());
        systemThreadPriority().raise(output.renderThreadId(), QStringLiteral("tacta-pulse"));
        engine.play(0, true);
        ASSERT_TRUE(waitFor([&] { return output.state() == AudioOutput::State::Running; }, 10000ms));
        probes.takeLongestWait();
        type(engine, 3000ms);
        underflows += output.underflowCount();
        const auto contention = probes.takeLongestWait();
        if (output.lateCycleCount() == 0)
            continue;
        const QString what = QStringLiteral("start %1 (render thread %2, witnesses waited up to %3 ms):")
                                 .arg(start + 1)
                                 .arg(describeThreadPolicy(output.renderThreadId()))
                                 .arg(std::chrono::duration<double, std::milli>(contention).count(), 0, 'f', 3);
        seen << what << lateCycleLines(logs);
        if (contention >= kContended)
            ++startsLeftOut;
        else
            ++startsThatCounted;
    }
    EXPECT_EQ(startsThatCounted, 0) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(startsLeftOut, kStarts / 2) << "the machine was too busy to tell\n"
                                          << seen.join(QLatin1Char('\n')).toStdString();
    if (startsLeftOut > 0)
        std::printf("left out %d starts with the processors held at our priority:\n%s\n", startsLeftOut,
                    qPrintable(seen.join(QLatin1Char('\n'))));
    RecordProperty("underflows", int(underflows));
}

// A render thread that others keep from its processor for longer than a
// buffer misses its deadline: that is counted, and the log says what the
// counter saw.
TEST_F(PulseLateCycleTest, ARenderThreadHeldUpForLongerThanABufferCounts)
{
    test::LogCapture logs;
    test::FakeClock clock;
    PulseOutput output(systemClock());
    SoundEngine engine(output, clock);
    engine.setTable(clickTable());
    engine.play(0, true);
    ASSERT_TRUE(waitFor([&] { return output.state() == AudioOutput::State::Running; }, 10000ms));
    type(engine, 1500ms);  // past its settling
    const std::uint64_t before = output.lateCycleCount();

    // Others take the render thread's processor for 6 ms in every 20.
    {
        test::ThreadHeldUp heldUp(output.renderThreadId(), 0, 6ms, 14ms);
        ASSERT_TRUE(heldUp.holding());
        EXPECT_TRUE(waitFor(
            [&] {
                engine.play(0, true);
                engine.idleTick();
                return output.lateCycleCount() >= before + 3;
            },
            20000ms))
            << output.lateCycleCount() - before << " late cycles of " << output.underflowCount() << " underflows";
    }
    engine.idleTick();
    const QStringList lines = lateCycleLines(logs);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("waiting for one")) && lines.first().contains(QStringLiteral("budget 2.667 ms")))
        << lines.first().toStdString();
}

}  // namespace
