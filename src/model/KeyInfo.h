#pragma once

#include "model/Slot.h"

#include <array>
#include <cstdint>
#include <span>

namespace tacta {

// Key codes 0 to 127 have an entry; any larger code has none.
inline constexpr int kKeyCodeCount = 128;

// What the sound side knows of one key code: its slot, its stereo position,
// whether it is a letter and which speed variant a pitched sound plays.
struct KeyInfo {
    Slot slot = Slot::r4;
    float column = 0.5f;    // 0 far left ... 1 far right
    bool isLetter = false;
    std::uint8_t pitchStep = 1;  // 0, 1 or 2; 1 is the unaltered speed

    friend bool operator==(const KeyInfo&, const KeyInfo&) = default;

    using Table = std::array<KeyInfo, kKeyCodeCount>;
    using SlotArray = std::array<Slot, kKeyCodeCount>;

    // The table indexed by key code. Built once on first use from any thread,
    // read without locking afterwards.
    static const Table& table();

    // The entry of a code, or null for codes from 128 on.
    static const KeyInfo* find(unsigned code)
    {
        return code < static_cast<unsigned>(kKeyCodeCount) ? &table()[code] : nullptr;
    }

    // The codes of one slot, in their stored order; empty for r4.
    static std::span<const std::uint16_t> slotCodes(Slot slot);
    // The 26 letter codes (A to Z of the US layout), ascending.
    static std::span<const std::uint16_t> letterCodes();
    static bool isLetterCode(unsigned code);

    // The slot of each of the 128 codes, from which the table is built.
    static SlotArray slotArray();
    // The entry of one code given the slot array; only used to build the table.
    static KeyInfo make(std::uint16_t code, const SlotArray& slotOfCode);
    // The column of a horizontal key centre, in layout units.
    static float columnFor(double centre);
};

}  // namespace tacta
