/*
 * Checks the buffer that takes in audio blocks, mixes them to mono, meters them and keeps the
 * newest five seconds. reset() sets the rate and opens the buffer, append() adds frames and
 * updates the level, and take() hands the samples over and closes the buffer until the next
 * reset(). Most tests use 1000 Hz, where a count of samples reads directly as milliseconds.
 */
#include "usersounds/SampleCollector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tacta {
namespace {

// A block whose RMS is `db` dBFS: a constant of that amplitude.
std::vector<float> blockAt(float db, std::size_t frames = 1024)
{
    // The RMS of a constant is its own size, and -20 dB gives 10^-1 = 0.1.
    return std::vector<float>(frames, std::pow(10.0f, db / 20.0f));
}

TEST(SampleCollectorMeter, MapsDecibelsLinearlyBetweenMinusFiftyAndZero)
{
    struct Case {
        float db;
        float level;
    };
    // The level is (db + 50) / 50, held between 0 and 1: -10 dBFS gives 40 / 50 = 0.8, and -80
    // dBFS gives 0.
    const Case cases[] = {{-80, 0}, {-50, 0}, {-25, 0.5f}, {-10, 0.8f}, {0, 1}};
    for (const Case& c : cases) {
        SampleCollector collector;
        collector.reset(48000);
        const auto block = blockAt(c.db);
        collector.append(block.data(), block.size(), 1);
        EXPECT_NEAR(collector.lastLevel(), c.level, 1e-4) << c.db << " dBFS";
    }
    // Silence has no finite value in decibels, yet it must meter as 0.
    EXPECT_EQ(SampleCollector::meterLevel(0), 0);
    EXPECT_EQ(SampleCollector::meterLevel(2), 1);  // louder than full scale stays full
}

TEST(SampleCollectorMeter, EmptyBlockMetersZero)
{
    SampleCollector collector;
    collector.reset(48000);
    const auto loud = blockAt(0);
    collector.append(loud.data(), loud.size(), 1);
    ASSERT_EQ(collector.lastLevel(), 1);
    // The pointer is valid but the count is 0. The level must drop and not stay at the 1 of the
    // block before.
    collector.append(loud.data(), 0, 1);
    EXPECT_EQ(collector.lastLevel(), 0);
}

TEST(SampleCollector, StereoIsAveragedAndTheRateKept)
{
    SampleCollector collector;
    collector.reset(44100);
    const std::vector<float> frames = {0.5f, -0.5f, 1.0f, 0.0f, 0.2f, 0.4f};
    // The count is in frames, not floats: six interleaved values are three stereo frames,
    // averaging 0, 0.5 and 0.3.
    collector.append(frames.data(), 3, 2);
    const auto taken = collector.take();
    EXPECT_EQ(taken.sampleRate, 44100);
    ASSERT_EQ(taken.samples.size(), 3u);
    EXPECT_FLOAT_EQ(taken.samples[0], 0.0f);
    EXPECT_FLOAT_EQ(taken.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(taken.samples[2], 0.3f);
}

TEST(SampleCollector, KeepsTheNewestFiveSecondsWithoutGrowing)
{
    SampleCollector collector;
    collector.reset(1000);
    // 20 blocks of 700 make 14,000 samples, while five seconds at 1000 Hz hold 5000. The level for
    // -6 dBFS is (50 - 6) / 50 = 0.88.
    const auto block = blockAt(-6, 700);
    for (int i = 0; i < 20; ++i)  // 14 s of input
        collector.append(block.data(), block.size(), 1);
    // Still metered after the room is full.
    EXPECT_NEAR(collector.lastLevel(), 44.0f / 50.0f, 1e-3);
    const auto taken = collector.take();
    EXPECT_EQ(taken.samples.size(), 5000u);
}

// The newest samples, in order, however the room wrapped; never more than
// the seconds asked for, nor than came.
TEST(SampleCollector, TakesTheNewestOfWhatCameInOrder)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> blocks;  // frames per block, counting up from 0
        double seconds;
        std::size_t first;   // the value of the first sample taken
        std::size_t count;
    };
    // The first value is what came minus what is kept. In "wrapped, asked less" 7000 samples came
    // and 1.5 s are 1500 samples, so the first is 5500. In "past the room" 6000 came and 5000 fit,
    // so it is 1000.
    const Case cases[] = {
        {"less than asked", {300, 200}, 5.0, 0, 500},
        {"more than asked", {1000, 1000, 1000}, 2.2, 800, 2200},
        {"past the room", {2000, 2000, 2000}, 5.0, 1000, 5000},
        {"one block larger than the room", {7000}, 5.0, 2000, 5000},
        {"wrapped, asked less", {4000, 3000}, 1.5, 5500, 1500},
        {"nothing asked", {100}, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleCollector collector;
        collector.reset(1000);
        std::size_t next = 0;
        for (std::size_t frames : c.blocks) {
            std::vector<float> block(frames);
            // Dividing by 8192, a power of two, is exact for these counts, so the samples can be
            // compared with == further down.
            for (float& sample : block)
                sample = float(next++) / 8192.0f;
            collector.append(block.data(), block.size(), 1);
        }
        const auto taken = collector.take(c.seconds);
        // Has to hold before the loop below indexes the samples.
        ASSERT_EQ(taken.samples.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(taken.samples[i], float(c.first + i) / 8192.0f) << i;
    }
}

TEST(SampleCollector, TakeEmptiesAndKeepsNothingUntilTheNextReset)
{
    SampleCollector collector;
    collector.reset(48000);
    const auto block = blockAt(-6, 100);
    collector.append(block.data(), block.size(), 1);
    EXPECT_EQ(collector.take().samples.size(), 100u);
    // Arrives after take() and before a reset(), so it must be dropped.
    collector.append(block.data(), block.size(), 1);
    EXPECT_TRUE(collector.take().samples.empty());
    collector.reset(48000);
    collector.append(block.data(), block.size(), 1);
    EXPECT_EQ(collector.take().samples.size(), 100u);
}

}  // namespace
}  // namespace tacta
