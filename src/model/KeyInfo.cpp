/*
 * Builds a table with one entry per key code, holding its slot, column, pitch step and letter
 * flag. table() fills it once, on first use, by passing each code to make(), which combines the
 * slot lists below with the key's position from LayoutKey.
 */
#include "model/KeyInfo.h"

#include "model/KeyLayout.h"

#include <algorithm>
#include <cmath>

namespace tacta {

namespace {

constexpr std::array<std::uint16_t, 13> kR0{50, 18, 19, 20, 21, 23, 22, 26, 28, 25, 29, 27, 24};
constexpr std::array<std::uint16_t, 14> kR1{48, 12, 13, 14, 15, 17, 16, 32, 34, 31, 35, 33, 30, 42};
constexpr std::array<std::uint16_t, 12> kR2{57, 0, 1, 2, 3, 5, 4, 38, 40, 37, 41, 39};
constexpr std::array<std::uint16_t, 13> kR3{56, 60, 6, 7, 8, 9, 10, 11, 45, 46, 43, 47, 44};
constexpr std::array<std::uint16_t, 2> kEnter{36, 76};
constexpr std::array<std::uint16_t, 1> kSpace{49};
constexpr std::array<std::uint16_t, 2> kBackspace{51, 117};

// A to Z on the US layout; code 10 (the ISO key) is not a letter.
constexpr std::array<std::uint16_t, 26> kLetters{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13,
                                                 14, 15, 16, 17, 31, 32, 34, 35, 37, 38, 40, 45, 46};

// Keys the layout lacks that sit at the right edge of a full keyboard: keypad, Home, End, Page keys.
constexpr bool isRightEdgeCode(unsigned code)
{
    // Code 117 is in kBackspace too. Slot and column are set separately, so it keeps that slot and
    // takes the right edge when the layout lacks it.
    return (code >= 65 && code <= 92) || code == 115 || code == 116 || code == 117 || code == 119
        || code == 121;
}

}  // namespace

std::span<const std::uint16_t> KeyInfo::slotCodes(Slot slot)
{
    switch (slot) {
    case Slot::r0: return kR0;
    case Slot::r1: return kR1;
    case Slot::r2: return kR2;
    case Slot::r3: return kR3;
    case Slot::r4: return {};
    case Slot::enter: return kEnter;
    case Slot::space: return kSpace;
    case Slot::backspace: return kBackspace;
    }
    return {};
}

std::span<const std::uint16_t> KeyInfo::letterCodes() { return kLetters; }

bool KeyInfo::isLetterCode(unsigned code)
{
    // Binary search needs kLetters to stay in ascending order.
    return std::binary_search(kLetters.begin(), kLetters.end(), code);
}

KeyInfo::SlotArray KeyInfo::slotArray()
{
    SlotArray slotOfCode;
    // Slot::r4 lists no codes; it is what remains for codes in no list.
    slotOfCode.fill(Slot::r4);
    for (Slot slot : kAllSlots) {
        for (std::uint16_t code : slotCodes(slot))
            slotOfCode[code] = slot;
    }
    return slotOfCode;
}

float KeyInfo::columnFor(double centre)
{
    const LayoutKey* q = LayoutKey::find(12);
    const LayoutKey* p = LayoutKey::find(35);
    if (!q || !p)
        return 0.5f;
    const double cQ = q->centreX();
    const double cP = p->centreX();
    // A straight line through code 12 at 0.05 and code 35 at 0.75. With centres 2 and 11, a key at
    // 6.5 gets 0.7 / 9 * 4.5 + 0.05 = 0.4.
    const double v = 0.7 / (cP - cQ) * (centre - cQ) + 0.05;
    // Equal centres can give NaN, which would pass both range checks, so it is tested by name.
    if (std::isnan(v) || v < 0)
        return 0.0f;
    if (v > 1)
        return 1.0f;
    return static_cast<float>(v);
}

KeyInfo KeyInfo::make(std::uint16_t code, const SlotArray& slotOfCode)
{
    KeyInfo info;
    if (const LayoutKey* key = LayoutKey::find(code)) {
        const double centre = key->centreX();
        info.column = columnFor(centre);
        // Cycles 0, 1, 2 from left to right: a centre of 7.5 gives 7 % 3 = 1.
        info.pitchStep = static_cast<std::uint8_t>(static_cast<long long>(std::floor(centre)) % 3);
    } else {
        info.column = isRightEdgeCode(code) ? 1.0f : 0.5f;
        info.pitchStep = 1;
    }
    info.slot = code < slotOfCode.size() ? slotOfCode[code] : Slot::r4;
    info.isLetter = isLetterCode(code);
    return info;
}

const KeyInfo::Table& KeyInfo::table()
{
    static const Table built = [] {
        const SlotArray slotOfCode = slotArray();
        Table t;
        for (std::uint16_t code = 0; code < kKeyCodeCount; ++code)
            t[code] = make(code, slotOfCode);
        return t;
    }();
    return built;
}

}  // namespace tacta
