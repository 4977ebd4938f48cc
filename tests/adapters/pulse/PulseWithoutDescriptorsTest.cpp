#include "adapters/pulse/AudioDevices.h"
#include "adapters/pulse/PulseOutput.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tacta;

namespace {

// Runs `work` while this process can open only `spare` more descriptors.
template <typename Work>
void withSpareDescriptors(int spare, Work work)
{
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // A new descriptor takes the lowest free number below the limit.
    int limit = 0;
    for (int free = 0;; ++limit) {
        if (::fcntl(limit, F_GETFD) == -1) {
            if (free == spare)
                break;
            ++free;
        }
    }
    rlimit tight = old;
    tight.rlim_cur = rlim_t(limit);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    work();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
}

// Out of descriptors, the output cannot make its wake-up descriptor (none
// spare) or its main loop's pipe (one spare): it stays failed and says why.
TEST(PulseWithoutDescriptorsTest, AnOutputThatCannotBeMadeStaysFailed)
{
    const struct {
        int spare;
        const char* reason;
    } cases[] = {
        {0, "wake-up descriptor"},
        {1, "main loop"},
    };
    // The sanitizers' first type check of a class may open a file: let it
    // happen while descriptors are still there.
    { PulseOutput(systemClock()).state(); }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spare);
        std::unique_ptr<PulseOutput> output;
        withSpareDescriptors(c.spare, [&] { output = std::make_unique<PulseOutput>(systemClock()); });
        ASSERT_TRUE(output);
        output->start();
        EXPECT_EQ(output->state(), AudioOutput::State::Failed);
        EXPECT_TRUE(output->failureReason().contains(QString::fromLatin1(c.reason)))
            << output->failureReason().toStdString();
        output->reset();
        output->stopRendering();
        EXPECT_EQ(output->state(), AudioOutput::State::Failed);
    }
}

TEST(PulseWithoutDescriptorsTest, DevicesWithoutAMainLoopKnowNothing)
{
    { AudioDevices().isReady(); }  // see above
    std::unique_ptr<AudioDevices> devices;
    withSpareDescriptors(0, [&] { devices = std::make_unique<AudioDevices>(); });
    ASSERT_TRUE(devices);
    EXPECT_FALSE(devices->isReady());
    EXPECT_TRUE(devices->outputDevices().empty());
    EXPECT_EQ(devices->otherProcessUsesInput(), AudioDevices::InputUse::Undetermined);
}

}  // namespace
