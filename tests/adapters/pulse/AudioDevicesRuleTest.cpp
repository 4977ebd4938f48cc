/*
 * Tests the rule that decides from plain lists of sources and recordings whether another program
 * is using a microphone, without a sound server.
 */
#include "adapters/pulse/AudioDevices.h"

#include <gtest/gtest.h>

using namespace tacta;
using Use = AudioDevices::InputUse;

namespace {

TEST(AudioDevicesRuleTest, WhoRecordsFromAMicrophone)
{
    // Source 1 is an ordinary microphone, 2 is a monitor and 3 is a suspended microphone. Source
    // 9, used in one case below, is deliberately not listed.
    const std::vector<AudioDevices::SourceInfo> sources = {{1, false}, {2, true}, {3, false, true}};
    // Stands for this program's own process id. A recording with this id is ignored, while -1 for
    // an unknown process differs from it and so counts as another program.
    constexpr long long self = 100;
    struct Case {
        const char* name;
        bool connected;
        std::vector<AudioDevices::RecordingInfo> recordings;
        Use expected;
    } cases[] = {
        {"no server", false, {{1, 200}}, Use::Undetermined},
        {"nobody records", true, {}, Use::No},
        {"only this program records", true, {{1, self}}, Use::No},
        {"another program records", true, {{1, 200}}, Use::Yes},
        {"a monitor is not a microphone", true, {{2, 200}}, Use::No},
        {"unknown process counts as another", true, {{1, -1}}, Use::Yes},
        {"unknown source is ignored", true, {{9, 200}}, Use::No},
        {"a paused capture is no call", true, {{1, 200, true}}, Use::No},
        {"a paused capture beside a running one", true, {{1, 200, true}, {1, 300}}, Use::Yes},
        {"a suspended microphone captures nothing", true, {{3, 200}}, Use::No},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AudioDevices::inputUse(c.connected, sources, c.recordings, self), c.expected) << c.name;
}

}  // namespace
