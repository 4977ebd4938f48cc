/*
 * Checks the resampler, which reads a sound at steps of a given factor, and the sample type that
 * keeps altered copies of a sound made at slightly different speeds. Interpolated values are
 * pinned to the last bit, with the order of the float operations being part of the contract. The
 * variant tests then tie the buffer lengths to the same factors and check how indexes past the end
 * and empty sounds are handled.
 */
#include "model/Resample.h"
#include "model/Sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace tacta;

namespace {

// Neighbouring values differ, so a shifted or altered copy does not compare equal to the input.
std::vector<float> ramp(std::size_t n)
{
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = float(i) * 0.01f - 0.3f;
    return x;
}

TEST(Resample, Lengths)
{
    struct Case {
        std::size_t n;
        double factor;
        std::size_t length;
    };
    // The length is n / factor rounded down, but at least 1 for a sound that is not empty. For
    // example 48000 / 0.98 = 48979.6 gives 48979, and 3 / 4.0 = 0.75 gives 1.
    for (const Case c :
         {Case{100, 0.98, 102}, Case{100, 1.02, 98}, Case{100, 1.0, 100}, Case{1, 1.02, 1}, Case{1, 0.98, 1},
          Case{48000, 0.98, 48979}, Case{48000, 1.02, 47058}, Case{3, 4.0, 1}, Case{0, 0.98, 0}}) {
        SCOPED_TRACE(testing::Message() << c.n << " by " << c.factor);
        EXPECT_EQ(resample(ramp(c.n), c.factor).size(), c.length);
    }
}

TEST(Resample, GivesTheInputBackForFactorsItDoesNotApply)
{
    const std::vector<float> x = ramp(10);
    // NaN needs its own case because each ordered comparison with it is false, so a plain test for
    // factor <= 0 would let it through.
    for (double factor : {1.0, 0.0, -1.0, std::nan("")})
        EXPECT_EQ(resample(x, factor), x) << factor;
}

TEST(Resample, OneSampleStaysThatSample)
{
    EXPECT_EQ(resample(std::vector<float>{0.37f}, 1.02), std::vector<float>{0.37f});
}

TEST(Resample, ConstantStaysConstantUpToTheEnds)
{
    // The four weights add up to 1, and neighbours past either end repeat the edge sample. Reading
    // zeros there instead would bend the first and last values.
    const std::vector<float> x(100, 0.3f);
    for (double factor : {0.98, 1.02, 0.5, 3.3}) {
        for (float v : resample(x, factor))
            ASSERT_NEAR(v, 0.3f, 1e-7f) << factor;
    }
}

TEST(Resample, CatmullRomValues)
{
    // Worked by hand from the four-neighbour formula; every step is exact in float.
    const std::vector<float> x{0.0f, 1.0f, 0.0f, -1.0f};
    const std::vector<float> half = resample(x, 0.5);
    // At position 0.5 the neighbours are 0, 0, 1, 0, which gives a1 = 0.5, a2 = 2, a3 = -1.5 and
    // so 0.5625. The last position, 3.5, yields -1.0625: the curve may overshoot the input and is
    // not clamped.
    const std::vector<float> expected{0.0f, 0.5625f, 1.0f, 0.625f, 0.0f, -0.5625f, -1.0f, -1.0625f};
    EXPECT_EQ(half, expected);

    // Positions land between samples: 0, 1.5 (between 1 and 0), 3 (last sample).
    EXPECT_EQ(resample(x, 1.5), (std::vector<float>{0.0f, 0.625f}));
}

TEST(Resample, MatchesTheFormulaBitForBit)
{
    std::vector<float> x(257);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(double(i) * 0.37) * 0.8);
    const std::vector<float> out = resample(x, 0.98);
    // Recomputed here in the written order, each operation forced through a float.
    auto at = [&](long k) { return x[std::size_t(std::clamp<long>(k, 0, long(x.size()) - 1))]; };
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double p = double(i) * 0.98;
        const long k = long(p);
        // The position is computed in double and just its fraction narrowed to float. Narrowing
        // the position first would lose fraction bits as the index grows.
        volatile float t = float(p - double(k));
        const float p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
        volatile float a1 = 0.5f * p2;
        a1 = a1 - 0.5f * p0;
        volatile float a2 = p0 - 2.5f * p1;
        a2 = a2 + 2.0f * p2;
        a2 = a2 - 0.5f * p3;
        volatile float a3 = -0.5f * p0 + 1.5f * p1;
        a3 = a3 - 1.5f * p2;
        a3 = a3 + 0.5f * p3;
        // The cubic in nested form, ((a3 * t + a2) * t + a1) * t + p1. Another grouping could
        // round differently and fail the exact comparison below.
        volatile float v = a3 * t;
        v = v + a2;
        v = v * t;
        v = v + a1;
        v = v * t;
        v = v + p1;
        ASSERT_EQ(out[i], v) << "index " << i;
    }
}

TEST(SampleVariants, PitchedSampleHasThreeVariants)
{
    std::vector<float> s(48000);
    // Swings between -0.5 and 0.5, so the RMS is exactly 0.5. Interpolating between the two signs
    // gives smaller values, so a variant's RMS would differ.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = (i % 2 ? 0.5f : -0.5f);
    const SamplePtr sample = Sample::make(s, true);

    ASSERT_EQ(sample->variants().size(), 3u);
    // The lengths are those of factors 0.98, 1.0 and 1.02, so the unaltered sound sits in the
    // middle.
    EXPECT_EQ(sample->variants()[0].size(), 48979u);
    EXPECT_EQ(sample->variants()[1].size(), 48000u);
    EXPECT_EQ(sample->variants()[2].size(), 47058u);
    EXPECT_EQ(sample->variants()[1], s);
    EXPECT_DOUBLE_EQ(sample->durationSeconds(), 1.0);
    // On the unaltered samples, not on a variant.
    EXPECT_FLOAT_EQ(sample->rms(), 0.5f);
    // Past the end: the fastest variant.
    EXPECT_EQ(&sample->variant(5), &sample->variants()[2]);
}

TEST(SampleVariants, UnpitchedSampleHasOneVariant)
{
    const SamplePtr sample = Sample::make(std::vector<float>{0.1f, 0.2f}, false);
    ASSERT_EQ(sample->variants().size(), 1u);
    EXPECT_EQ(&sample->variant(2), &sample->variants()[0]);
    EXPECT_EQ(sample->variant(0), (std::vector<float>{0.1f, 0.2f}));
}

TEST(SampleVariants, EmptySoundsStillHaveAFrame)
{
    // The buffers get one silent frame, but duration and RMS still describe the empty input:
    // counting the added frame would make the duration 1/48000 s.
    const SamplePtr sample = Sample::make({}, true);
    EXPECT_EQ(sample->rms(), 0.0f);
    EXPECT_EQ(sample->durationSeconds(), 0.0);
    for (const AudioBuffer& buffer : sample->variants())
        EXPECT_EQ(buffer, AudioBuffer{0.0f});
    EXPECT_EQ(PackLoader::makeBuffer({}), AudioBuffer{0.0f});
}

}  // namespace
