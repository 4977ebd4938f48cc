/*
 * Pins the table of slots, where raw value, name and position in the list of slots have to agree,
 * and checks the lookups from value and name back to the slot.
 */
#include "model/Slot.h"

#include <gtest/gtest.h>

using tacta::Slot;

TEST(Slot, RawValuesNamesAndOrder)
{
    struct Case {
        Slot slot;
        int raw;
        const char* name;
    };
    const Case cases[] = {
        {Slot::r0, 0, "R0"},       {Slot::r1, 1, "R1"},       {Slot::r2, 2, "R2"},
        {Slot::r3, 3, "R3"},       {Slot::r4, 4, "R4"},       {Slot::enter, 5, "ENTER"},
        {Slot::space, 6, "SPACE"}, {Slot::backspace, 7, "BACKSPACE"},
    };
    // Stops the test before the loop can index past the end of the shorter list, and fails when a
    // slot is added without a row here.
    ASSERT_EQ(std::size(cases), tacta::kAllSlots.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tacta::kAllSlots[i], c.slot);
        EXPECT_EQ(tacta::slotRawValue(c.slot), c.raw);
        EXPECT_EQ(tacta::slotFromRawValue(c.raw), c.slot);
        EXPECT_EQ(tacta::slotName(c.slot), QString::fromLatin1(c.name));
        EXPECT_EQ(tacta::slotFromName(QString::fromLatin1(c.name)), c.slot);
    }
}

TEST(Slot, OutOfRangeRawValuesAndUnknownNamesGiveNone)
{
    // The last value does not fit in 32 bits, so the lookup has to take a wider type.
    for (long long raw : {-1LL, 8LL, 100LL, -9'000'000'000LL})
        EXPECT_FALSE(tacta::slotFromRawValue(raw).has_value()) << raw;
    // Names match exactly: case and a trailing space both count.
    for (const char* name : {"r0", "Enter", "", "R8", "SPACE "})
        EXPECT_FALSE(tacta::slotFromName(QString::fromLatin1(name)).has_value()) << name;
}
