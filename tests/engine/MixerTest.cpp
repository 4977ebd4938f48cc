/*
 * Drives the mixer without an audio device: commands go in through send, and render then takes
 * them up in order and fills an interleaved stereo buffer. The return value of render tells sound
 * from silence, and renderedSequence reports the last command it has passed. The tests pin down
 * level, pan, cutting, allocation and bad input, and one works on the command ring alone.
 */
#include "support/alloc/AllocationCounter.h"
#include "engine/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tacta;

namespace {

// The command carries a bare pointer into the vector, so the vector must outlive the rendering and
// must not be resized meanwhile.
VoiceCommand playCommand(int voice, const std::vector<float>& frames, float gain, float pan, uint64_t seq)
{
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Play;
    c.voice = uint8_t(voice);
    c.frames = frames.data();
    c.frameCount = uint32_t(frames.size());
    c.gain = gain;
    c.pan = pan;
    c.sequence = seq;
    return c;
}

TEST(MixerTest, SixteenFullScaleVoicesAtHighestGainStayInRange)
{
    Mixer mixer;
    mixer.setVolume(1.0f);
    std::vector<float> loud(5000);
    // A square wave that flips every 7 samples: indices 0 to 6 are -1, 7 to 13 are +1.
    for (std::size_t i = 0; i < loud.size(); ++i)
        loud[i] = (i / 7) % 2 ? 1.0f : -1.0f;
    for (int v = 0; v < kKeyVoices; ++v)
        ASSERT_TRUE(mixer.send(playCommand(v, loud, 2.0f, (v % 3 - 1) * 0.5f, v + 1)));
    ASSERT_TRUE(mixer.send(playCommand(kPreviewVoice, loud, 2.0f, 0, 17)));
    std::vector<float> out(2 * 333);  // an odd block leaves a remainder at the end
    float peak = 0;
    // 20 blocks of 333 make 6660 frames, so rendering runs past the 5000 frames of input and the
    // range check also covers the end of the voices.
    for (int block = 0; block < 20; ++block) {
        mixer.render(out.data(), 333);
        for (float x : out) {
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_LE(std::fabs(x), 1.0f);
            peak = std::max(peak, std::fabs(x));
        }
    }
    EXPECT_GT(peak, 0.9f);  // limited, not silenced
    EXPECT_EQ(mixer.renderedSequence(), 17u);
}

TEST(MixerTest, OneQuietVoicePassesUnchanged)
{
    Mixer mixer;
    mixer.setVolume(1.0f);
    std::vector<float> quiet(1000);
    for (std::size_t i = 0; i < quiet.size(); ++i)
        quiet[i] = 0.25f * std::sin(float(i) * 0.05f);
    mixer.send(playCommand(3, quiet, 1.0f, 0.0f, 1));
    std::vector<float> out(2 * 1100);
    EXPECT_TRUE(mixer.render(out.data(), 1100));
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], quiet[i]) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], quiet[i]) << i;
    }
    // The block is 100 frames longer than the sound, and the rest of it must be zeroed, not left
    // as it was.
    for (std::size_t i = quiet.size(); i < 1100; ++i)
        ASSERT_EQ(out[2 * i], 0.0f);
    EXPECT_FALSE(mixer.render(out.data(), 64));  // finished: silent
}

TEST(MixerTest, PanVolumeCutAndStop)
{
    // Panning lowers the far side and leaves the near side at full level: -0.5 gives left 1 and
    // right 1 - 0.5 = 0.5. Values beyond the range are clamped, so 3 acts like 1.
    struct Case {
        float pan, left, right;
    } cases[] = {{0, 1, 1}, {-0.5f, 1, 0.5f}, {0.5f, 0.5f, 1}, {-1, 1, 0}, {1, 0, 1}, {3, 0, 1}};
    for (const auto& c : cases) {
        float l, r;
        Mixer::panGains(c.pan, l, r);
        EXPECT_FLOAT_EQ(l, c.left) << c.pan;
        EXPECT_FLOAT_EQ(r, c.right) << c.pan;
    }

    Mixer mixer;
    mixer.setVolume(0.5f);
    std::vector<float> ones(100, 0.5f);
    mixer.send(playCommand(0, ones, 1.0f, 0.5f, 1));
    std::vector<float> out(2 * 10);
    mixer.render(out.data(), 10);
    // Sample 0.5 times volume 0.5 is 0.25; pan 0.5 halves the left side to 0.125.
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);

    VoiceCommand cut;
    cut.kind = VoiceCommand::Kind::Cut;
    cut.voice = 0;
    cut.sequence = 2;
    mixer.send(cut);
    // 90 of the 100 frames were still to come, so the silence is due to the cut.
    EXPECT_FALSE(mixer.render(out.data(), 10));

    mixer.send(playCommand(1, ones, 1.0f, 0, 3));
    mixer.send(playCommand(kPreviewVoice, ones, 1.0f, 0, 4));
    VoiceCommand stop;
    stop.kind = VoiceCommand::Kind::StopAll;
    stop.sequence = 5;
    // Both plays are still waiting in the ring, so one render call takes them up and then stops
    // them, the preview voice included.
    mixer.send(stop);
    EXPECT_FALSE(mixer.render(out.data(), 10));
    EXPECT_EQ(mixer.renderedSequence(), 5u);
}

TEST(MixerTest, RenderAllocatesNothing)
{
    Mixer mixer;
    std::vector<float> frames(4800, 0.3f);
    std::vector<float> out(2 * 128);
    for (int v = 0; v < kVoiceCount; ++v)
        mixer.send(playCommand(v, frames, 1.0f, 0.2f, v + 1));
    // Counting starts after the buffers exist and the commands are sent. The 50 blocks make 6400
    // frames, so they cover taking up the commands, mixing, and the end of the 4800-frame sounds.
    tacta::test::CountAllocations counter;
    for (int block = 0; block < 50; ++block)
        mixer.render(out.data(), 128);
    EXPECT_EQ(counter.count(), 0u);
}

TEST(MixerTest, NonFiniteInputBecomesSilence)
{
    Mixer mixer;
    mixer.setVolume(1.0f);
    std::vector<float> bad = {NAN, INFINITY, 0.5f};
    mixer.send(playCommand(0, bad, 1.0f, 0, 1));
    std::vector<float> out(6);
    mixer.render(out.data(), 3);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
    // The good frame after the bad ones must be finite, so no NaN may linger in state carried from
    // frame to frame.
    EXPECT_TRUE(std::isfinite(out[4]));
}

TEST(CommandRingTest, FullRingRefusesAndKeepsOrder)
{
    CommandRing ring;
    VoiceCommand c;
    for (std::size_t i = 0; i < CommandRing::kCapacity; ++i) {
        c.sequence = i + 1;
        ASSERT_TRUE(ring.push(c));
    }
    // The refused push must neither overwrite an entry nor be stored: the loop below still finds 1
    // to kCapacity, and then the ring is empty.
    EXPECT_FALSE(ring.push(c));
    VoiceCommand out;
    for (std::size_t i = 0; i < CommandRing::kCapacity; ++i) {
        ASSERT_TRUE(ring.pop(out));
        ASSERT_EQ(out.sequence, i + 1);
    }
    EXPECT_FALSE(ring.pop(out));
}

}  // namespace
