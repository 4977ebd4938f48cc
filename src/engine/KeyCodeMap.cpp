#include "engine/KeyCodeMap.h"

#include <linux/input-event-codes.h>

#include <array>
#include <utility>

namespace tacta {

namespace {

// evdev key -> key code of the drawn keyboard. Each key code appears once.
constexpr std::pair<std::uint16_t, std::uint8_t> kPairs[] = {
    // letters
    {KEY_A, 0}, {KEY_S, 1}, {KEY_D, 2}, {KEY_F, 3}, {KEY_H, 4}, {KEY_G, 5}, {KEY_Z, 6}, {KEY_X, 7},
    {KEY_C, 8}, {KEY_V, 9}, {KEY_B, 11}, {KEY_Q, 12}, {KEY_W, 13}, {KEY_E, 14}, {KEY_R, 15},
    {KEY_Y, 16}, {KEY_T, 17}, {KEY_O, 31}, {KEY_U, 32}, {KEY_I, 34}, {KEY_P, 35}, {KEY_L, 37},
    {KEY_J, 38}, {KEY_K, 40}, {KEY_N, 45}, {KEY_M, 46},
    // number row
    {KEY_GRAVE, 50}, {KEY_1, 18}, {KEY_2, 19}, {KEY_3, 20}, {KEY_4, 21}, {KEY_5, 23}, {KEY_6, 22},
    {KEY_7, 26}, {KEY_8, 28}, {KEY_9, 25}, {KEY_0, 29}, {KEY_MINUS, 27}, {KEY_EQUAL, 24},
    // punctuation
    {KEY_LEFTBRACE, 33}, {KEY_RIGHTBRACE, 30}, {KEY_BACKSLASH, 42}, {KEY_SEMICOLON, 41},
    {KEY_APOSTROPHE, 39}, {KEY_COMMA, 43}, {KEY_DOT, 47}, {KEY_SLASH, 44}, {KEY_102ND, 10},
    // editing and whitespace
    {KEY_ENTER, 36}, {KEY_TAB, 48}, {KEY_SPACE, 49}, {KEY_BACKSPACE, 51}, {KEY_ESC, 53},
    {KEY_DELETE, 117}, {KEY_INSERT, 114}, {KEY_HOME, 115}, {KEY_END, 119}, {KEY_PAGEUP, 116},
    {KEY_PAGEDOWN, 121}, {KEY_LEFT, 123}, {KEY_RIGHT, 124}, {KEY_DOWN, 125}, {KEY_UP, 126},
    {KEY_COMPOSE, 110},
    // modifiers
    {KEY_RIGHTMETA, 54}, {KEY_LEFTMETA, 55}, {KEY_LEFTSHIFT, 56}, {KEY_CAPSLOCK, 57},
    {KEY_LEFTALT, 58}, {KEY_LEFTCTRL, 59}, {KEY_RIGHTSHIFT, 60}, {KEY_RIGHTALT, 61},
    {KEY_RIGHTCTRL, 62}, {KEY_FN, 63},
    // function keys
    {KEY_F1, 122}, {KEY_F2, 120}, {KEY_F3, 99}, {KEY_F4, 118}, {KEY_F5, 96}, {KEY_F6, 97},
    {KEY_F7, 98}, {KEY_F8, 100}, {KEY_F9, 101}, {KEY_F10, 109}, {KEY_F11, 103}, {KEY_F12, 111},
    {KEY_F13, 105}, {KEY_F14, 107}, {KEY_F15, 113}, {KEY_F16, 106}, {KEY_F17, 64}, {KEY_F18, 79},
    {KEY_F19, 80}, {KEY_F20, 90},
    // Print, Scroll Lock and Pause: codes no other key uses.
    {KEY_SYSRQ, 127}, {KEY_SCROLLLOCK, 108}, {KEY_PAUSE, 112},
    // keypad
    {KEY_KP0, 82}, {KEY_KP1, 83}, {KEY_KP2, 84}, {KEY_KP3, 85}, {KEY_KP4, 86}, {KEY_KP5, 87},
    {KEY_KP6, 88}, {KEY_KP7, 89}, {KEY_KP8, 91}, {KEY_KP9, 92}, {KEY_KPDOT, 65}, {KEY_KPASTERISK, 67},
    {KEY_KPPLUS, 69}, {KEY_NUMLOCK, 71}, {KEY_KPSLASH, 75}, {KEY_KPENTER, 76}, {KEY_KPMINUS, 78},
    {KEY_KPEQUAL, 81}, {KEY_KPCOMMA, 95},
    // volume
    {KEY_VOLUMEUP, 72}, {KEY_VOLUMEDOWN, 73}, {KEY_MUTE, 74},
    // Japanese keyboards
    {KEY_YEN, 93}, {KEY_RO, 94}, {KEY_MUHENKAN, 102}, {KEY_HENKAN, 104},
};

constexpr std::uint8_t kNone = 0xFF;
constexpr std::size_t kEvdevCodes = KEY_MAX + 1;

struct Tables {
    std::array<std::uint8_t, kEvdevCodes> toKey{};
    std::array<std::uint16_t, 128> toEvdev{};
};

constexpr Tables makeTables()
{
    Tables t;
    t.toKey.fill(kNone);
    t.toEvdev.fill(0xFFFF);
    for (const auto& [evdev, key] : kPairs) {
        t.toKey[evdev] = key;
        t.toEvdev[key] = evdev;
    }
    return t;
}

constexpr Tables kTables = makeTables();

}  // namespace

std::optional<std::uint16_t> keyCodeForEvdev(std::uint16_t evdevCode)
{
    if (evdevCode >= kEvdevCodes || kTables.toKey[evdevCode] == kNone)
        return std::nullopt;
    return kTables.toKey[evdevCode];
}

std::optional<std::uint16_t> evdevForKeyCode(std::uint16_t keyCode)
{
    if (keyCode >= kTables.toEvdev.size() || kTables.toEvdev[keyCode] == 0xFFFF)
        return std::nullopt;
    return kTables.toEvdev[keyCode];
}

bool isModifierKeyCode(std::uint16_t keyCode)
{
    // Caps Lock (57) is not one: it is a key down on every press.
    return keyCode >= 54 && keyCode <= 63 && keyCode != kCapsLockKeyCode;
}

}  // namespace tacta
