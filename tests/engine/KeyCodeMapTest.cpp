/*
 * Checks the mapping between Linux evdev codes and the key codes used by the layout, in both
 * directions. Keys with a place get codes below 128 and the others fall back to 128 up to 255, so
 * the two ranges cannot meet. The remaining tests tie the map to the drawn layout, the letters,
 * the slots and the modifiers.
 */
#include "engine/KeyCodeMap.h"

#include "model/KeyInfo.h"
#include "model/KeyLayout.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace tacta;

TEST(KeyCodeMap, AnchorKeys)
{
    struct Case {
        std::uint16_t evdev;
        std::uint16_t code;
    };
    // Fixed pairs are needed because two swapped keys would still pass the round trip in the next
    // test.
    const Case cases[] = {
        {KEY_A, 0},          {KEY_ENTER, 36},     {KEY_SPACE, 49},      {KEY_BACKSPACE, 51},
        {KEY_DELETE, 117},   {KEY_LEFTMETA, 55},  {KEY_LEFTALT, 58},    {KEY_LEFTCTRL, 59},
        {KEY_LEFTSHIFT, 56}, {KEY_RIGHTSHIFT, 60}, {KEY_CAPSLOCK, 57},  {KEY_INSERT, 114},
        {KEY_KPENTER, 76},   {KEY_102ND, 10},     {KEY_Q, 12},          {KEY_P, 35},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCodeForEvdev(c.evdev), c.code) << c.evdev;
        EXPECT_EQ(evdevForKeyCode(c.code), c.evdev) << c.code;
    }
}

TEST(KeyCodeMap, EveryCodeIsBelow128AndUsedOnce)
{
    std::set<std::uint16_t> seen;
    for (std::uint16_t evdev = 0; evdev <= KEY_MAX; ++evdev) {
        const auto code = keyCodeForEvdev(evdev);
        if (!code)
            continue;
        EXPECT_LT(*code, 128) << evdev;
        // insert() reports false in second when the code was already there.
        EXPECT_TRUE(seen.insert(*code).second) << "code " << *code << " twice";
        EXPECT_EQ(evdevForKeyCode(*code), evdev);
    }
    EXPECT_FALSE(keyCodeForEvdev(KEY_MAX + 1));
    EXPECT_FALSE(keyCodeForEvdev(0xFFFF));
    EXPECT_FALSE(keyCodeForEvdev(KEY_PLAYPAUSE));
    EXPECT_FALSE(keyCodeForEvdev(BTN_LEFT));
}

TEST(KeyCodeMap, KeysWithoutAPlaceGetCodesFrom128ThatStayBelow256)
{
    for (std::uint16_t evdev = 0; evdev <= KEY_MAX; ++evdev) {
        if (keyCodeForEvdev(evdev))
            continue;
        // KEY_MAX is 0x2ff, so at least 640 evdev codes share these 128 values, and one such code
        // can stand for several keys.
        const std::uint16_t code = unplacedKeyCode(evdev);
        EXPECT_GE(code, 128) << evdev;
        EXPECT_LT(code, 256) << evdev;
    }
}

TEST(KeyCodeMap, EveryDrawnKeyLetterAndSlotKeyCanBeHeard)
{
    std::set<std::uint16_t> wanted;
    for (const LayoutKey& key : LayoutKey::all())
        wanted.insert(key.code);
    for (std::uint16_t code : KeyInfo::letterCodes())
        wanted.insert(code);
    for (Slot slot : kAllSlots)
        for (std::uint16_t code : KeyInfo::slotCodes(slot))
            wanted.insert(code);
    for (std::uint16_t code : wanted)
        EXPECT_TRUE(evdevForKeyCode(code)) << code;
}

TEST(KeyCodeMap, Modifiers)
{
    // Caps lock, 57, is the gap in this run and is expected not to count as a modifier.
    for (std::uint16_t code : {54, 55, 56, 58, 59, 60, 61, 62, 63})
        EXPECT_TRUE(isModifierKeyCode(code)) << code;
    for (std::uint16_t code : {57, 53, 0, 64, 200})
        EXPECT_FALSE(isModifierKeyCode(code)) << code;
}

}  // namespace
