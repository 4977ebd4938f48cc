#include "ui/keyboard/KeyMotion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tacta;

namespace {

constexpr double kResponse = KeyMotion::kPressResponse;
constexpr double kDamping = KeyMotion::kPressDamping;

// The largest value a spring from 0 toward 1 reaches, sampled finely.
double peakOf(double seconds)
{
    SpringState s;
    double peak = 0;
    for (int i = 0; i < int(seconds * 1000); ++i) {
        s = springStep(s, 1, 0.001, kResponse, kDamping);
        peak = std::max(peak, s.value);
    }
    return peak;
}

TEST(KeySpring, GoesDownPastItsTargetOnceAndSettles)
{
    // Damping fraction 0.6 overshoots by exp(-0.6 pi / 0.8), about 9.5 %,
    // half a damped swing (0.1 s) after the press.
    EXPECT_NEAR(peakOf(0.5), 1 + std::exp(-0.6 * M_PI / 0.8), 1e-3);
    const SpringState atPeak = springStep({}, 1, 0.16 / 2 / 0.8, kResponse, kDamping);
    EXPECT_NEAR(atPeak.velocity, 0, 1e-9);
    EXPECT_GT(atPeak.value, 1.09);

    struct Case {
        double seconds;
        double low;
        double high;
    };
    // Quick at first, past the target, back, then at rest.
    const Case cases[] = {
        {0.0, 0.0, 0.0}, {0.02, 0.1, 0.4}, {0.05, 0.6, 1.0}, {0.1, 1.05, 1.1}, {0.6, 0.999, 1.001},
    };
    for (const Case& c : cases) {
        const SpringState s = springStep({}, 1, c.seconds, kResponse, kDamping);
        EXPECT_GE(s.value, c.low) << c.seconds;
        EXPECT_LE(s.value, c.high) << c.seconds;
    }
}

TEST(KeySpring, ManySmallFramesLandWhereOneLongFrameDoes)
{
    SpringState stepped{0.3, 4};
    for (int i = 0; i < 7; ++i)
        stepped = springStep(stepped, 0, 0.013, kResponse, kDamping);
    const SpringState once = springStep({0.3, 4}, 0, 0.091, kResponse, kDamping);
    EXPECT_NEAR(stepped.value, once.value, 1e-9);
    EXPECT_NEAR(stepped.velocity, once.velocity, 1e-9);
}

TEST(KeyHoverEase, EasesOutOverItsDuration)
{
    EXPECT_EQ(easeOut(0, 0.12), 0);
    EXPECT_EQ(easeOut(0.12, 0.12), 1);
    EXPECT_EQ(easeOut(1, 0.12), 1);
    // Most of the way in the first half: an ease-out.
    EXPECT_GT(easeOut(0.06, 0.12), 0.8);
    EXPECT_LT(easeOut(0.06, 0.12), 1);
}

TEST(KeyMotion, APressAndTheClickFlashMoveTheKeyOverTime)
{
    KeyMotion motion;
    EXPECT_EQ(motion.press(0), 0);
    EXPECT_FALSE(motion.moving());

    motion.setPressed(0, true);
    EXPECT_TRUE(motion.moving());
    EXPECT_EQ(motion.press(0), 0) << "no jump: the key starts where it was";
    EXPECT_EQ(motion.advance(0.05), QSet<std::uint16_t>{0});
    const double partWay = motion.press(0);
    EXPECT_GT(partWay, 0.5);
    EXPECT_LT(partWay, 1.0);

    // The click flash lets go after 0.14 s: the key turns back from where it is.
    motion.advance(0.09);
    motion.setPressed(0, false);
    const double atRelease = motion.press(0);
    EXPECT_GT(atRelease, 0.9);
    motion.advance(0.05);
    EXPECT_LT(motion.press(0), atRelease);
    for (int i = 0; i < 60 && motion.moving(); ++i)
        motion.advance(0.016);
    EXPECT_FALSE(motion.moving());
    EXPECT_EQ(motion.press(0), 0);
}

TEST(KeyMotion, AHeldKeyRestsDownAndALetGoKeyStartsFromDown)
{
    KeyMotion motion;
    motion.setPressed(12, true);
    for (int i = 0; i < 60 && motion.moving(); ++i)
        motion.advance(0.016);
    EXPECT_FALSE(motion.moving());
    EXPECT_EQ(motion.press(12), 1);
    motion.setPressed(12, false);
    EXPECT_EQ(motion.press(12), 1);
    motion.advance(0.03);
    EXPECT_LT(motion.press(12), 1);
    EXPECT_GT(motion.press(12), 0);
}

TEST(KeyMotion, HoverLiftsAndLowersWithTheEase)
{
    KeyMotion motion;
    motion.setHovered(5, true);
    EXPECT_EQ(motion.hover(5), 0);
    motion.advance(0.03);
    const double rising = motion.hover(5);
    EXPECT_GT(rising, 0);
    EXPECT_LT(rising, 1);
    // Leaving half way turns back from where it got to.
    motion.setHovered(5, false);
    EXPECT_DOUBLE_EQ(motion.hover(5), rising);
    motion.advance(0.2);
    EXPECT_EQ(motion.hover(5), 0);
    EXPECT_FALSE(motion.moving());
}

}  // namespace
