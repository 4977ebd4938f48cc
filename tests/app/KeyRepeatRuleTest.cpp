/*
 * Runs a table of key histories and events through keyMeaning and checks whether each comes back
 * as a first press, a repeated press, a repeated release or a real release. Each row carries its
 * own history, so no row depends on an earlier one.
 */
#include "app/KeyRepeatRule.h"

#include <gtest/gtest.h>

namespace {

using tacta::KeyEventFacts;
using tacta::KeyHistory;
using tacta::KeyMeaning;

TEST(KeyRepeatRule, CountsAKeyOnceUntilItsRealRelease)
{
    // After a release at 1040, a press at 1040 is a repeat, while one at 1041 is a new press. A
    // time of 0 counts as unknown, so two zeros are not taken for equal times.
    const struct {
        const char* what;
        KeyHistory key;
        KeyEventFacts event;
        KeyMeaning meaning;
    } cases[] = {
        {"first press", {false, {}}, {true, 1000, false}, KeyMeaning::firstDown},
        {"press of a key already down", {true, {}}, {true, 1040, false}, KeyMeaning::repeatDown},
        {"press marked as a repeat", {false, {}}, {true, 1040, true}, KeyMeaning::repeatDown},
        // X11: the release read before its press arrived carries no mark.
        {"press at its own release's time", {false, 1040}, {true, 1040, false}, KeyMeaning::repeatDown},
        {"press a moment after a real release", {false, 1040}, {true, 1041, false}, KeyMeaning::firstDown},
        {"press after an older release", {false, {}}, {true, 1040, false}, KeyMeaning::firstDown},
        {"unknown times prove nothing", {false, 0}, {true, 0, false}, KeyMeaning::firstDown},
        {"release marked as a repeat", {true, {}}, {false, 1040, true}, KeyMeaning::repeatUp},
        {"unmarked release", {true, {}}, {false, 1040, false}, KeyMeaning::up},
        {"release of a key never seen down", {false, {}}, {false, 1040, false}, KeyMeaning::up},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::keyMeaning(c.key, c.event), c.meaning) << c.what;
}

}  // namespace
