/*
 * Checks the function that shortens a sound in place to a number of frames and fades out the end
 * of what it has cut, leaving shorter sounds untouched.
 */
#include "model/SoundCut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using tacta::cutWithFade;

TEST(SoundCut, SoundsAtOrUnderTheLimitStayWholeAndUnfaded)
{
    // A length of 1000 equals the limit and is still left whole.
    for (std::size_t length : {0u, 1u, 500u, 1000u}) {
        std::vector<float> samples(length, 0.5f);
        cutWithFade(samples, 1000);
        EXPECT_EQ(samples, std::vector<float>(length, 0.5f)) << length;
    }
}

TEST(SoundCut, LongerSoundsAreCutAndFadedWithARaisedCosine)
{
    std::vector<float> samples(30'000, 0.8f);
    cutWithFade(samples, tacta::kLetterKeySoundFrames);
    ASSERT_EQ(samples.size(), 24'000u);
    // Frame i of the fade is scaled by (cos(i * pi / (m - 1)) + 1) / 2. That is 1 at i = 0 and 0
    // at i = m - 1, hence the exact values at both ends.
    const std::size_t m = tacta::kCutFadeFrames;
    const std::size_t start = samples.size() - m;
    EXPECT_EQ(samples[start - 1], 0.8f);  // before the fade
    EXPECT_EQ(samples[start], 0.8f);      // first faded frame keeps its value
    EXPECT_EQ(samples.back(), 0.0f);
    // Half way down the ramp, and the ramp only falls.
    const std::size_t mid = (m - 1) / 2;
    const float expectedMid = 0.8f * float((std::cos(mid * std::numbers::pi / (m - 1)) + 1) / 2);
    EXPECT_FLOAT_EQ(samples[start + mid], expectedMid);
    for (std::size_t i = start + 1; i < samples.size(); ++i)
        EXPECT_LE(samples[i], samples[i - 1]);
}
