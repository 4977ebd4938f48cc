// The keys that move a trim handle, and by how far.
#include "ui/mysounds/TrimKeySteps.h"

#include <gtest/gtest.h>

namespace {

using tacta::trimKeyStep;

// Checks the step in seconds for each key, then that the help text mentions the same steps. Arrows
// move by 0.01, or 0.1 with Shift; page keys move by a tenth of the sound, and other keys give no
// step.
TEST(TrimKeySteps, ArrowsStepFinePageKeysCoarse)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<double> seconds;
        // Rows that leave this out get a page step of 0.6. At 0.42 a tenth would be 0.042, so the
        // step is raised to 0.1; at 2.0 it is 0.2.
        double duration = 6.0;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 0.01},      {Qt::Key_Left, Qt::NoModifier, -0.01},
        {Qt::Key_Up, Qt::NoModifier, 0.01},         {Qt::Key_Down, Qt::NoModifier, -0.01},
        {Qt::Key_Right, Qt::ShiftModifier, 0.1},    {Qt::Key_Left, Qt::ShiftModifier, -0.1},
        {Qt::Key_PageUp, Qt::NoModifier, 0.6},      {Qt::Key_PageDown, Qt::NoModifier, -0.6},
        {Qt::Key_PageDown, Qt::ShiftModifier, -0.6},
        // A short source: never finer than Shift's step.
        {Qt::Key_PageUp, Qt::NoModifier, 0.1, 0.42}, {Qt::Key_PageUp, Qt::NoModifier, 0.2, 2.0},
        {Qt::Key_Tab, Qt::NoModifier, std::nullopt}, {Qt::Key_Space, Qt::NoModifier, std::nullopt},
        {Qt::Key_Home, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto step = trimKeyStep(c.key, c.modifiers, c.duration);
        // Stops the test on a mismatch, so both optionals hold a value when they are dereferenced
        // below.
        ASSERT_EQ(step.has_value(), c.seconds.has_value()) << std::hex << c.key;
        if (step) {
            EXPECT_DOUBLE_EQ(*step, *c.seconds) << std::hex << c.key;
        }
    }
    // The description names every step there is.
    const QString text = tacta::trimKeyStepsText();
    for (const char* said : {"0.01 s", "0.1 s", "Shift", "Page Up", "Page Down", "a tenth of the sound"})
        EXPECT_TRUE(text.contains(QLatin1String(said))) << said << " in " << text.toStdString();
}

}  // namespace
