#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace tacta {

// The eight key groups that packs fill with takes and statistics count by.
// The raw values are stored; the order of the cases is the listing order.
enum class Slot : int {
    r0 = 0,     // number row
    r1 = 1,     // top letter row
    r2 = 2,     // home row
    r3 = 3,     // bottom letter row
    r4 = 4,     // every other code: function keys, modifiers, arrows, keypad, unused codes
    enter = 5,  // Enter and keypad Enter
    space = 6,
    backspace = 7,  // Backspace and Delete
};

inline constexpr std::array<Slot, 8> kAllSlots{Slot::r0, Slot::r1,    Slot::r2,    Slot::r3,
                                               Slot::r4, Slot::enter, Slot::space, Slot::backspace};

constexpr int slotRawValue(Slot slot) { return static_cast<int>(slot); }

// Accepts 0 to 7 and gives none for any other value.
constexpr std::optional<Slot> slotFromRawValue(long long raw)
{
    if (raw < 0 || raw >= static_cast<long long>(kAllSlots.size()))
        return std::nullopt;
    return static_cast<Slot>(raw);
}

// The name by which pack manifests and statistics refer to a slot: "R0" ... "BACKSPACE".
QString slotName(Slot slot);
// The slot of a name as slotName() writes it; none for any other text (case matters).
std::optional<Slot> slotFromName(QStringView name);

inline size_t qHash(Slot slot, size_t seed = 0) noexcept
{
    return seed ^ (static_cast<size_t>(slot) * 0x9E3779B97F4A7C15ull);
}

}  // namespace tacta
