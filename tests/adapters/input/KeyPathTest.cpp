// From a key record read off a device to the voice command the engine sends:
// decoder, key monitor, key router and the real sound engine together.

#include "support/alloc/AllocationCounter.h"
#include "support/FakeAudioOutput.h"
#include "FakeInputDevices.h"
#include "adapters/input/EvdevDecoder.h"
#include "adapters/input/EvdevKeyBackend.h"
#include "engine/KeyMonitor.h"
#include "engine/KeyRouter.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "model/Slot.h"
#include "platform/SecureInput.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace {

using namespace tacta;
using namespace std::chrono_literals;

// Gives every key the same short sample for press and release, so that a missing sound in a test
// comes from the engine or router and not from a gap in the table.
std::shared_ptr<const KeyTable> tableWithEveryKey()
{
    std::vector<AudioBuffer> buffers{AudioBuffer(2400, 0.1f)};
    auto sample = std::make_shared<const Sample>(std::move(buffers), 0.1f, 0.05);
    auto set = std::make_shared<const SampleSet>(std::vector<SamplePtr>{sample});
    auto table = std::make_shared<KeyTable>();
    for (int c = 0; c < KeyTable::kKeyCount; ++c) {
        table->press[c] = set;
        table->release[c] = set;
    }
    return table;
}

// The monitor is never started here: the tests pass records straight to the decoder, which calls
// the monitor, which calls the router and then the engine. The member order matters, since the
// engine refers to the output and the clock, and the router to the engine, the flag and the clock.
class KeyPathTest : public ::testing::Test {
protected:
    KeyPathTest()
    {
        engine.setTable(tableWithEveryKey());
        monitor.setSink(&router);
    }
    // One press and release of a key, 10 ms after the previous one.
    void type(unsigned short evdevCode)
    {
        // The clock stands still within one call, so the down and the up get the same read time.
        // Only the gap between two calls keeps the next press from looking like a bounce.
        clock.advance(10ms);
        const input_event records[] = {test::keyEvent(evdevCode, 1), test::synReport(), test::keyEvent(evdevCode, 0),
                                       test::synReport()};
        decoder.decode(records, std::size(records), monitor);
    }

    test::FakeClock clock;
    test::FakeAudioOutput output;
    SoundEngine engine{output, clock};
    SecureInputFlag secure;
    KeyRouter router{engine, secure, clock};
    KeyMonitor monitor{std::make_unique<EvdevKeyBackend>(std::make_unique<test::FakeInputDevices>()), clock};
    EvdevDecoder decoder;
};

TEST_F(KeyPathTest, SoundOffAndMutedDecideWhatIsCountedAndHeard)
{
    struct Case {
        bool enabled;
        bool suppressed;
        std::int64_t counted;
        bool heard;
    };
    // Suppressed keys are counted but not heard; with the sound switched off they are neither
    // counted nor heard.
    for (const Case& c : {Case{true, false, 1, true}, Case{true, true, 1, false}, Case{false, false, 0, false}}) {
        HotSettings settings;
        settings.enabled = c.enabled;
        settings.suppressed = c.suppressed;
        engine.apply(settings);
        // Empties the pending counts, so that the total below covers this case's single key alone.
        router.flushStats();
        const std::size_t before = output.plays().size();
        type(KEY_A);
        EXPECT_EQ(router.pending().total, c.counted) << c.enabled << c.suppressed;
        EXPECT_EQ(output.plays().size() > before, c.heard) << c.enabled << c.suppressed;
    }
}

TEST_F(KeyPathTest, KeysWithoutAPlaceAreCountedInTheFunctionRowButSilent)
{
    HotSettings settings;
    settings.enabled = true;
    engine.apply(settings);
    type(KEY_A);  // starts the output
    router.flushStats();
    const std::size_t before = output.plays().size();
    for (unsigned short key : {KEY_PLAYPAUSE, KEY_MENU, KEY_BRIGHTNESSDOWN, KEY_MAIL})
        type(key);
    EXPECT_EQ(router.pending().total, 4);
    // All four keys have to land in this one row, not just in the total.
    EXPECT_EQ(router.pending().rows[std::size_t(slotRawValue(Slot::r4))], 4);
    EXPECT_EQ(output.plays().size(), before);
}

// Two keys typed 10 ms apart that a busy moment lets the audio thread read together.
TEST_F(KeyPathTest, WithTheDevicesTimesKeysReadTogetherStayApart)
{
    HotSettings settings;
    settings.enabled = true;
    engine.apply(settings);
    // Stamps a record with a device time of 100 s plus the given microseconds, independent of the
    // fake clock.
    const auto at = [](input_event e, long usec) {
        e.input_event_sec = 100;
        e.input_event_usec = usec;
        return e;
    };
    for (const bool deviceTimes : {true, false}) {
        SCOPED_TRACE(deviceTimes ? "device times" : "read times");
        decoder.useEventTimes(deviceTimes);
        // Sets the two rounds apart in read time, so that the first press of the second round is
        // not taken for a bounce of the first.
        clock.advance(1s);
        router.flushStats();
        const input_event records[] = {at(test::keyEvent(KEY_A, 1), 0), at(test::synReport(), 0),
                                       at(test::keyEvent(KEY_S, 1), 10'000), at(test::synReport(), 10'000)};
        // Both presses are decoded in one call at one clock reading. By device times they lie
        // 10,000 µs, or 10 ms, apart and both count.
        decoder.decode(records, std::size(records), monitor);
        // Read times put them 0 ms apart: the second looks like a bounce.
        EXPECT_EQ(router.pending().total, deviceTimes ? 2 : 1);
        // Releases both keys, or the monitor would drop the next round's presses as repeats of
        // held keys.
        const input_event ups[] = {test::keyEvent(KEY_A, 0), test::keyEvent(KEY_S, 0), test::synReport()};
        decoder.decode(ups, std::size(ups), monitor);
    }
}

TEST_F(KeyPathTest, TypingAllocatesNothing)
{
    // The fake output records its commands in this vector. Without room reserved beforehand, its
    // growth would be counted as an allocation of the typing path.
    output.commands.reserve(100000);
    for (int i = 0; i < 40; ++i)  // starts the output and warms every voice
        type(KEY_A);
    router.flushStats();
    const std::size_t before = output.plays().size();
    {
        // Counts only within this block, so the warm-up before it and the checks after it are left
        // out.
        test::CountAllocations allocations;
        for (unsigned short key : {KEY_A, KEY_SPACE, KEY_ENTER, KEY_LEFTSHIFT, KEY_CAPSLOCK, KEY_BACKSPACE, KEY_Q})
            for (int i = 0; i < 20; ++i)
                type(key);
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_GT(output.plays().size(), before + 100);
    // Seven keys typed 20 times each make 140. Releases add nothing, and Caps Lock and Shift count
    // like the others.
    EXPECT_EQ(router.pending().total, 140);
}

}  // namespace
