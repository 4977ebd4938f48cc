#include "adapters/pulse/PulseOutput.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "platform/ThreadPriority.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/pulse/PulseServer.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace tacta;
using namespace std::chrono_literals;
using tacta::test::PulseServer;

namespace {

template <typename Pred>
bool waitFor(Pred pred, std::chrono::milliseconds timeout = 5000ms)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        if (pred())
            return true;
        QThread::msleep(10);
    }
    return pred();
}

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

// Keeps one processor busy at normal priority, as other programs would.
class ProcessorHogs {
public:
    ProcessorHogs(int cpu, int count)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this, cpu] {
                cpu_set_t set;
                CPU_ZERO(&set);
                CPU_SET(cpu, &set);
                ::sched_setaffinity(0, sizeof set, &set);
                m_started.fetch_add(1);
                std::uint64_t x = 1;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x * 6364136223846793005u + 1;
                m_sink.fetch_add(x);
            });
        while (m_started.load() < count)
            std::this_thread::yield();
    }
    ~ProcessorHogs()
    {
        m_stop.store(true);
        for (auto& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_started{0};
    std::atomic<std::uint64_t> m_sink{0};
    std::vector<std::thread> m_threads;
};

class PulseLateCycleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }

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

    PulseServer server;
};

// The stream's start, its first buffers and the server's own delays make it
// run dry now and then; none of that is a late cycle of ours. The render
// thread runs as the program runs it (raised, when the system lets it).
TEST_F(PulseLateCycleTest, StartsOnAnUnloadedServerCountNoLateCycle)
{
    constexpr int kStarts = 20;
    int startsThatCounted = 0;
    std::uint64_t underflows = 0;
    QStringList seen;
    for (int start = 0; start < kStarts; ++start) {
        test::LogCapture logs;
        test::FakeClock clock;
        PulseOutput output(systemClock());
        SoundEngine engine(output, clock);
        engine.setTable(clickTable());
        systemThreadPriority().raise(output.renderThreadId(), QStringLiteral("tacta-pulse"));
        engine.play(0, true);
        ASSERT_TRUE(waitFor([&] { return output.state() == AudioOutput::State::Running; }, 10000ms));
        type(engine, 3000ms);
        underflows += output.underflowCount();
        if (output.lateCycleCount() > 0) {
            ++startsThatCounted;
            seen << QStringLiteral("start %1:").arg(start + 1) << lateCycleLines(logs);
        }
    }
    EXPECT_EQ(startsThatCounted, 0) << seen.join(QLatin1Char('\n')).toStdString();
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

    // The render thread and four busy loops share one processor.
    const int cpu = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    ASSERT_EQ(::sched_setaffinity(output.renderThreadId(), sizeof set, &set), 0);
    {
        ProcessorHogs hogs(cpu, 4);
        EXPECT_TRUE(waitFor(
            [&] {
                engine.play(0, true);
                engine.idleTick();
                return output.lateCycleCount() >= before + 3;
            },
            20000ms));
    }
    engine.idleTick();
    const QStringList lines = lateCycleLines(logs);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("waiting for one")) && lines.first().contains(QStringLiteral("budget 2.667 ms")))
        << lines.first().toStdString();
}

}  // namespace
