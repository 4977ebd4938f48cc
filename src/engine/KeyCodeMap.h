#pragma once

#include <cstdint>
#include <optional>

namespace tacta {

// Key codes the monitor treats specially.
inline constexpr std::uint16_t kCapsLockKeyCode = 57;
inline constexpr std::uint16_t kSpaceKeyCode = 49;

// The program's key code (0 to 127) of an evdev key code (X11 keycode - 8),
// or none for keys that have no place on the keyboard the program draws
// (media keys, mouse buttons and the like).
std::optional<std::uint16_t> keyCodeForEvdev(std::uint16_t evdevCode);

// The code a key without a place is passed on with: from 128 on, so the
// statistics count it (as a function-row key) and the engine plays nothing.
// Kept below 256 so the per-code state indexed by the low byte never meets a
// placed key's.
constexpr std::uint16_t unplacedKeyCode(std::uint16_t evdevCode)
{
    return std::uint16_t(128 + (evdevCode & 0x7F));
}

// The evdev key code of a key code, or none; the inverse of the above.
std::optional<std::uint16_t> evdevForKeyCode(std::uint16_t keyCode);

// Whether a key code is a modifier (Shift, Ctrl, Alt, Super, fn on either side).
bool isModifierKeyCode(std::uint16_t keyCode);

}  // namespace tacta
