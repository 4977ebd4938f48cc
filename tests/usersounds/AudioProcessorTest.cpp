/*
 * Tests the sound processor as a whole, through processed() and isSilent(), and step by step with
 * hand-worked numbers. The whole tests rebuild the expected cut from the processor's own filter,
 * envelope and noise floor, so they check how process() joins these steps, while the step tests
 * pin the steps themselves. Signals are synthetic and the noise has a fixed seed, so the exact
 * comparisons repeat from run to run.
 */
#include "usersounds/AudioProcessor.h"

#include "model/Sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

namespace ap = tacta::AudioProcessor;
constexpr double kRate = 48000;
const ap::Options kOptions = ap::Options::forLevel(0.1f);

// Samples before startAt stay zero, and the phase counts from startAt, so the tone sets in at a
// zero crossing without a click.
std::vector<float> tone(size_t count, double hz, float amplitude, size_t startAt = 0)
{
    std::vector<float> x(count, 0.0f);
    for (size_t k = startAt; k < count; ++k)
        x[k] = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(k - startAt) / kRate));
    return x;
}

std::vector<float> faintNoise(size_t count, float amplitude, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    std::vector<float> x(count);
    for (float& s : x)
        s = uniform(random);
    return x;
}

// ADD_FAILURE records the failure but lets the test run on, so the empty result is there for the
// caller's size check to catch.
std::vector<float> processed(std::vector<float> input, std::optional<ap::Range> range = {},
                             const ap::Options& options = kOptions)
{
    auto result = ap::process(std::move(input), range, options);
    if (std::holds_alternative<ap::ProcessError>(result)) {
        ADD_FAILURE() << "unexpectedly silent";
        return {};
    }
    return std::get<std::vector<float>>(result);
}

bool isSilent(std::vector<float> input, std::optional<ap::Range> range = {})
{
    const auto result = ap::process(std::move(input), range, kOptions);
    return std::holds_alternative<ap::ProcessError>(result);
}

// Takes amplitudes, not powers, hence the factor 20: a ratio of 2 is about 6 dB.
float decibelsBetween(float a, float b)
{
    return 20.0f * std::log10(a / b);
}

// What the processor sees after its DC and rumble filter.
std::vector<float> filtered(std::vector<float> x)
{
    // Summed in double so that the mean of a long input stays accurate. It comes off before the
    // high pass, which would otherwise start on a step.
    double sum = 0;
    for (float s : x)
        sum += s;
    for (float& s : x)
        s -= float(sum / double(x.size()));
    ap::highPass(x, 35, kRate);
    return x;
}

// Both tones are loud, so length alone decides: 16 samples are refused and 17 are enough.
TEST(AudioProcessor, TooShortOrEmptyIsSilent)
{
    EXPECT_TRUE(isSilent(tone(16, 1000, 0.5f)));
    EXPECT_TRUE(isSilent({}));
    const auto seventeen = processed(tone(17, 1000, 0.5f));
    ASSERT_FALSE(seventeen.empty());
    EXPECT_EQ(seventeen.back(), 0.0f);
    EXPECT_EQ(ap::describe(ap::ProcessError::Silent), "This sound is silent or far too quiet to use.");
}

// A constant 0.7 is loud until its mean is taken off, which leaves nothing. The two tones bracket
// the level limit from below and above.
TEST(AudioProcessor, SilenceAndConstantsAreSilent)
{
    EXPECT_TRUE(isSilent(std::vector<float>(48000, 0.0f)));
    EXPECT_TRUE(isSilent(std::vector<float>(48000, 0.7f)));    // all DC
    EXPECT_TRUE(isSilent(tone(48000, 1000, 0.00009f)));        // under 1e-4
    EXPECT_FALSE(isSilent(tone(48000, 1000, 0.0002f)));
}

TEST(AudioProcessor, RangeTable)
{
    const auto input = tone(48000, 1000, 0.5f);
    struct Case {
        ap::Range range;
        bool silent;
    };
    // Times are in seconds and the input lasts one. An empty, reversed or outside range counts as
    // silent, while -1.0 to 0.1 is clamped and keeps the first 4800 samples.
    const Case cases[] = {
        {{0.5, 0.25}, true},      // cut [24000, 24000)
        {{0.5, 0.5}, true},
        {{0.9999, 2.0}, true},    // 4 samples left after clamping
        {{2.0, 3.0}, true},       // starts after the end
        {{-1.0, -0.5}, true},
        {{0.25, 0.75}, false},
        {{-1.0, 0.1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSilent(input, c.range), c.silent) << c.range.start << " " << c.range.end;
}

TEST(AudioProcessor, RangeIsClampedToTheInput)
{
    std::vector<float> input = faintNoise(48000, 0.0005f);
    const auto burst = tone(4800, 700, 0.6f);
    std::copy(burst.begin(), burst.end(), input.begin() + 13000);
    EXPECT_EQ(processed(input, ap::Range{-3.0, 5.0}), processed(input));
    const auto cut = processed(input, ap::Range{0.25, 0.5});
    std::vector<float> part(input.begin() + 12000, input.begin() + 24000);
    // Exact equality holds only if the range is cut before the filtering. The mean and the
    // filter's state would otherwise depend on samples outside the cut.
    EXPECT_EQ(cut, processed(part));
}

TEST(AudioProcessor, ClickInFaintNoiseKeepsLeadInAndEndsAboveTheNoiseFloor)
{
    // 1.5 s of faint noise with a sharp decaying click at 1.0 s.
    std::vector<float> input = faintNoise(72000, 0.002f);
    for (size_t k = 0; k < 2400; ++k)
        input[48000 + k] += 0.8f * float(std::exp(-double(k) / 240.0) * std::sin(2 * std::numbers::pi * 2500 * k / kRate));

    const auto x = filtered(input);
    float peak = 0;
    for (float s : x)
        peak = std::max(peak, std::fabs(s));
    // The onset is the first sample above a tenth of the peak. The noise stays far below that, so
    // it must lie in the click.
    const auto onset = size_t(std::find_if(x.begin(), x.end(), [&](float s) { return std::fabs(s) > 0.1f * peak; }) - x.begin());
    ASSERT_GE(onset, 48000u);
    // 96 samples are the 2 ms of lead-in at 48 kHz.
    const size_t keptStart = onset - 96;

    // Measured only on what precedes the kept part, so the click itself does not raise it.
    const float floor = ap::noiseFloor(x.data(), keptStart, kRate);
    const auto env = ap::envelope(x.data() + keptStart, x.size() - keptStart, 2.0, kRate);
    const float envPeak = *std::max_element(env.begin(), env.end());
    // 0.0031623 is -50 dB as a ratio. The end is set by the higher of this and twice the noise
    // floor, and this test is about the second.
    ASSERT_GT(2 * floor, 0.0031623f * envPeak) << "the noise floor must set the end here";
    size_t last = env.size() - 1;
    while (last > 0 && !(env[last] > 2 * floor))
        --last;

    const auto out = processed(input);
    // The sound runs on for 240 samples, 5 ms, from the last one above the threshold.
    ASSERT_EQ(out.size(), last + 240);
    EXPECT_LT(out.size(), 72000 - keptStart) << "the faint tail is cut";
    EXPECT_EQ(out.front(), 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
    // Between the fades the result is the filtered input from keptStart, scaled by one gain.
    const float gain = out[500] / x[keptStart + 500];
    // Skips the lead-in and the 288 samples of the 6 ms fade-out. The sum on the left avoids an
    // unsigned size() - 288, which would wrap for a short result.
    for (size_t k = 96; k + 288 < out.size(); k += 37)
        EXPECT_NEAR(out[k], gain * x[keptStart + k], 1e-4f) << k;
    EXPECT_NEAR(tacta::rootMeanSquare(out), 0.1f, 0.1f * 0.006f);
}

TEST(AudioProcessor, LoudFromTheFirstSampleEndsFiftyDecibelsUnderThePeak)
{
    std::vector<float> input(48000);
    for (size_t k = 0; k < input.size(); ++k)
        input[k] = 0.5f * float(std::exp(-double(k) / 2400.0) * std::sin(2 * std::numbers::pi * 800 * k / kRate));
    const auto x = filtered(input);
    // The onset comes within the first 96 samples, so the lead-in is clamped to the start and
    // nothing precedes it to measure noise on. That leaves the -50 dB threshold to set the end.
    const auto env = ap::envelope(x.data(), x.size(), 2.0, kRate);
    const float threshold = 0.0031623f * *std::max_element(env.begin(), env.end());
    size_t last = env.size() - 1;
    while (last > 0 && !(env[last] > threshold))
        --last;

    const auto out = processed(input);
    ASSERT_EQ(out.size(), last + 240);
    EXPECT_EQ(out.front(), 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
    // The two ratios agree only if output sample k comes from filtered sample k. A later start
    // would shift one against the other.
    EXPECT_NEAR(out[300] / x[300], out[1000] / x[1000], 1e-3f) << "kept from sample 0";
}

TEST(AudioProcessor, LongToneIsCappedAtTwoSecondsAndMatched)
{
    const auto input = tone(48000 * 4, 440, 0.5f, 48000);  // 1 s of silence, then 3 s of tone
    for (float target : {0.1f, 0.05f, 0.2f}) {
        const auto out = processed(input, {}, ap::Options::forLevel(target));
        // The 3 s of tone are cut to maxSeconds: 2.0 * 48000 = 96000 samples.
        ASSERT_EQ(out.size(), 96000u);
        EXPECT_EQ(out.front(), 0.0f);
        EXPECT_EQ(out.back(), 0.0f);
        EXPECT_LT(std::fabs(decibelsBetween(tacta::rootMeanSquare(out), target)), 0.05f) << target;
    }
}

// A sine with an RMS of 0.7 would peak near 0.99, above the -1 dB ceiling of 0.891251. The limiter
// has to step in, so the RMS is only expected to pass 0.5.
TEST(AudioProcessor, LoudTargetStaysUnderTheCeiling)
{
    const auto out = processed(tone(48000, 440, 0.5f), {}, ap::Options::forLevel(0.7f));
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.891251f);
    EXPECT_GT(tacta::rootMeanSquare(out), 0.5f);
}

TEST(AudioProcessor, NonFiniteSamplesCountAsZero)
{
    std::vector<float> input = tone(24000, 600, 0.4f, 1000);
    std::vector<float> broken = input;
    broken[0] = std::numeric_limits<float>::quiet_NaN();
    broken[5000] = std::numeric_limits<float>::infinity();
    broken[9000] = -std::numeric_limits<float>::infinity();
    // The reference has zeros in the same places. The results can match only if the bad samples
    // are replaced before the mean is taken, as one NaN would spoil the whole sum.
    input[0] = input[5000] = input[9000] = 0;
    const auto out = processed(broken);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
    EXPECT_EQ(out, processed(input));
}

// Zero, negative, NaN and infinite levels fall back to 0.1, while a usable one such as 0.25 is
// kept as it is.
TEST(AudioProcessor, ALevelOfZeroUsesTheDefaultLevel)
{
    const struct {
        float level;
        float expected;
    } cases[] = {{0.0f, 0.1f}, {-1.0f, 0.1f}, {std::nanf(""), 0.1f}, {INFINITY, 0.1f}, {0.25f, 0.25f}};
    for (auto c : cases)
        EXPECT_EQ(ap::Options::forLevel(c.level).targetRMS, c.expected) << c.level;
    const auto out = processed(tone(48000, 440, 0.5f), {}, ap::Options::forLevel(0.0f));
    EXPECT_NEAR(tacta::rootMeanSquare(out), 0.1f, 0.001f);
    const ap::Options block = ap::Options::forLevel(0.3f);
    // Other tests here count on these values: at 48 kHz, 2.0 s is 96000 samples, 2 ms is 96 and 6
    // ms is 288.
    EXPECT_EQ(block.sampleRate, 48000);
    EXPECT_EQ(block.maxSeconds, 2.0);
    EXPECT_EQ(block.leadInMs, 2.0);
    EXPECT_EQ(block.tailFloorDb, -50.0f);
    EXPECT_EQ(block.fadeOutMs, 6.0);
    EXPECT_EQ(block.ceilingDb, -1.0f);
    EXPECT_EQ(block.maxGainDb, 40.0f);
}

TEST(AudioProcessorSteps, MatchLevelCapsTheGainAtFortyDecibels)
{
    // A sine's RMS is its peak over the square root of 2, so this one has 0.0001. Reaching 0.1
    // would take a gain of 1000, but 40 dB allows 100.
    auto quiet = tone(4800, 500, 0.0001f * std::numbers::sqrt2_v<float>);
    ASSERT_NEAR(tacta::rootMeanSquare(quiet), 0.0001f, 1e-6f);
    const auto out = ap::matchLevel(quiet, 0.1f, -1.0f, 40.0f);
    ASSERT_EQ(out.size(), quiet.size());
    for (size_t k = 0; k < out.size(); k += 17)
        EXPECT_FLOAT_EQ(out[k], quiet[k] * 100.0f);

    // With a spike that passes the knee after the gain, the whole signal goes through the curve.
    quiet[100] = 0.009f;
    // The spike becomes 0.009 * 100 = 0.9 and is bent to about 0.68. Sample 7 is small but must
    // follow the same curve.
    const auto limited = ap::matchLevel(quiet, 0.1f, -1.0f, 40.0f);
    const float c = 0.891251f;
    EXPECT_NEAR(limited[100], c * std::tanh(0.9f / c), 1e-5f);
    EXPECT_NEAR(limited[7], c * std::tanh(quiet[7] * 100.0f / c), 1e-6f);
}

TEST(AudioProcessorSteps, MatchLevelReachesTheTargetInOnePassWhenNoPeakIsLimited)
{
    const auto x = tone(4800, 500, 0.05f);
    const float rms0 = tacta::rootMeanSquare(x);
    const auto out = ap::matchLevel(x, 0.1f, -1.0f, 40.0f);
    // The gain is about 2.8 and lifts the peak to about 0.14, far below the knee. The samples are
    // compared exactly, so nothing but this one factor may touch them.
    const float gain = 0.1f / rms0;
    for (size_t k = 0; k < out.size(); k += 13)
        EXPECT_EQ(out[k], x[k] * gain);
    EXPECT_TRUE(ap::matchLevel({}, 0.1f, -1.0f, 40.0f).empty());
    // With an RMS of zero there is no gain to compute, and the zeros must come back as zeros, not
    // NaN.
    EXPECT_EQ(ap::matchLevel({0, 0, 0}, 0.1f, -1.0f, 40.0f), (std::vector<float>{0, 0, 0}));
}

// The limiter treats the signal as a whole. With a peak of 0.802 nothing changes, but once one
// sample passes the knee even 0.1 is bent, to about 0.0996.
TEST(AudioProcessorSteps, SoftLimitOnlyAboveTheKnee)
{
    std::vector<float> below{0.1f, -0.8f, 0.802f};
    const auto before = below;
    ap::softLimit(below, -1.0f);
    EXPECT_EQ(below, before);
    std::vector<float> above{0.1f, -0.9f, 1.5f};
    ap::softLimit(above, -1.0f);
    const float c = 0.891251f;
    EXPECT_NEAR(above[0], c * std::tanh(0.1f / c), 1e-6f);
    EXPECT_NEAR(above[1], c * std::tanh(-0.9f / c), 1e-6f);
    EXPECT_LT(above[2], c);
}

TEST(AudioProcessorSteps, EnvelopeAveragesAWindowAroundEachSample)
{
    // c = 96: env[i] averages y[i-47] ... y[i+48].
    std::vector<float> y(300, 0.0f);
    y[100] = 96.0f;
    y[0] = -96.0f;
    const auto env = ap::envelope(y.data(), y.size(), 2.0, kRate);
    ASSERT_EQ(env.size(), y.size());
    for (size_t i = 0; i < env.size(); ++i) {
        // Sample 0 is in the window up to i = 47, and sample 100 from 52 to 147. Each spike adds
        // 96 / 96 = 1, the negative one too, since magnitudes are averaged. The divisor stays 96
        // at the edges, where part of the window lies outside the signal.
        const float expected = (i <= 47 ? 1.0f : 0.0f) + (i >= 52 && i <= 147 ? 1.0f : 0.0f);
        EXPECT_NEAR(env[i], expected, 1e-5f) << i;
    }
    EXPECT_TRUE(ap::envelope(y.data(), 0, 2.0, kRate).empty());
}

TEST(AudioProcessorSteps, NoiseFloorNeedsTwentyMilliseconds)
{
    const std::vector<float> steady(2000, -0.5f);
    // 20 ms at 48 kHz are 960 samples. One fewer gives a floor of 0, not an estimate from too
    // little signal.
    EXPECT_EQ(ap::noiseFloor(steady.data(), 959, kRate), 0.0f);
    EXPECT_NEAR(ap::noiseFloor(steady.data(), 960, kRate), 0.5f, 1e-6f);
    // The 0.9 point of the sorted envelope: a loud tenth at the end does not set it.
    std::vector<float> mixed(2000, 0.1f);
    std::fill(mixed.begin() + 1850, mixed.end(), 0.9f);
    // Even if a 96-sample window spreads the 150 loud samples, they raise only the 198 values from
    // 1802 on. The 0.9 point, near index 1800 of the sorted 2000, still falls on 0.1.
    EXPECT_NEAR(ap::noiseFloor(mixed.data(), mixed.size(), kRate), 0.1f, 1e-6f);
}

TEST(AudioProcessorSteps, HighPassRemovesRumbleAndPassesHighs)
{
    auto dc = std::vector<float>(48000, 0.5f);
    ap::highPass(dc, 35, kRate);
    // Looks at the last sample, after a second in which the filter has settled. The tone below is
    // measured on its second half for the same reason.
    EXPECT_LT(std::fabs(dc.back()), 1e-4f);
    auto high = tone(48000, 2000, 0.5f);
    ap::highPass(high, 35, kRate);
    EXPECT_NEAR(tacta::rootMeanSquare(std::span(high).subspan(24000, 24000)), 0.5f / std::numbers::sqrt2_v<float>,
                1e-3f);
    // A filter that cannot be set up leaves the signal alone.
    auto same = tone(100, 2000, 0.5f);
    const auto before = same;
    ap::highPass(same, 35, 0);
    EXPECT_EQ(same, before);
}

TEST(AudioProcessorWaveform, PeakTable)
{
    std::vector<float> thousand(1000, 0.0f);
    thousand[959] = -0.5f;
    thousand[3] = 0.25f;
    // 1000 / 120 rounds down to a step of 8, so the bars cover samples 0 to 959. Heights are
    // magnitudes relative to the largest: 0.25 / 0.5 = 0.5.
    auto peaks = ap::waveformPeaks(thousand, 120);
    ASSERT_EQ(peaks.size(), 120u);
    EXPECT_EQ(peaks[119], 1.0f);   // step 8: samples 952-959
    EXPECT_EQ(peaks[0], 0.5f);
    EXPECT_EQ(peaks[1], 0.0f);

    // The last 40 samples are never looked at.
    thousand[959] = 0;
    thousand[999] = 0.5f;
    peaks = ap::waveformPeaks(thousand, 120);
    // Sample 999 has no bar but still sets the scale, so bar 0 stays at 0.5 and no bar reaches 1.
    EXPECT_EQ(peaks[0], 0.5f);
    EXPECT_TRUE(std::all_of(peaks.begin(), peaks.end(), [](float p) { return p < 1.0f; }));

    std::vector<float> fifty(50, 0.2f);
    fifty[10] = 0.4f;
    // With fewer samples than bars each sample gets its own bar and the rest stay zero.
    peaks = ap::waveformPeaks(fifty, 120);
    ASSERT_EQ(peaks.size(), 120u);
    EXPECT_EQ(peaks[10], 1.0f);
    EXPECT_EQ(peaks[49], 0.5f);
    EXPECT_TRUE(std::all_of(peaks.begin() + 50, peaks.end(), [](float p) { return p == 0.0f; }));

    // A silent input has no peak to divide by and gives flat bars. No samples, or a bar count of
    // zero or less, gives an empty list.
    EXPECT_EQ(ap::waveformPeaks(std::vector<float>(500, 0.0f), 120), std::vector<float>(120, 0.0f));
    EXPECT_TRUE(ap::waveformPeaks({}, 120).empty());
    EXPECT_TRUE(ap::waveformPeaks(fifty, 0).empty());
    EXPECT_TRUE(ap::waveformPeaks(fifty, -3).empty());
}

}  // namespace
