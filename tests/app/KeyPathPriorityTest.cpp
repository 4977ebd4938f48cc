#include "app/AudioController.h"

#include "ControllerFakes.h"
#include "app/AppState.h"
#include "adapters/pulse/PulseOutput.h"
#include "platform/SecureInput.h"
#include "platform/ThreadPriority.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <mutex>

namespace tacta {
namespace {

// Grants nothing and notes who asked.
class RecordingPriority final : public ThreadPriority {
public:
    PriorityGrant raise(int threadId, const QString& threadName) override
    {
        std::lock_guard guard(m_lock);
        m_asked.emplace_back(threadName, threadId);
        return {};
    }
    std::vector<std::pair<QString, int>> asked() const
    {
        std::lock_guard guard(m_lock);
        return m_asked;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<QString, int>> m_asked;
};

// The name the kernel knows a thread of this process by.
QString kernelName(int threadId)
{
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(threadId));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

struct Case {
    const char* name;
    bool realOutput;  // PulseOutput, with its render thread; else an output with none of its own
    std::vector<QString> raised;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class KeyPathPriorityTest : public testing::TestWithParam<Case> {};

TEST_P(KeyPathPriorityTest, StartRaisesEachThreadAKeyPasses)
{
    const Case& c = GetParam();
    test::FakeClock clock;
    test::TempDir dir;
    SecureInputFlag secure;
    AppState state;
    std::atomic<int> starts{0};
    RecordingPriority priority;

    AudioServices services = test::fakeAudioServices(clock, secure, starts, dir.file(QStringLiteral("restarts.ini")));
    if (c.realOutput)
        services.output = std::make_unique<PulseOutput>(systemClock());  // connects only once started
    services.priority = &priority;
    AudioController controller(std::move(services));
    controller.start(state);
    // Asked on the audio thread: once a later block has run, so has the asking.
    ASSERT_TRUE(test::onAudioThread(controller, [] { return true; }));

    const auto asked = priority.asked();
    ASSERT_EQ(asked.size(), c.raised.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].first, c.raised[i]);
        // The id is the thread of that name, not the asker or the process.
        EXPECT_EQ(kernelName(asked[i].second), c.raised[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, KeyPathPriorityTest,
                         testing::Values(Case{"PulseOutput", true, {QStringLiteral("tacta-audio"), QStringLiteral("tacta-pulse")}},
                                         Case{"OutputWithoutThread", false, {QStringLiteral("tacta-audio")}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tacta
