/*
 * Maps slots to their names and back through one table indexed by raw value, so both directions
 * agree.
 */
#include "model/Slot.h"

namespace tacta {

namespace {

// Ordered by raw value: index 5 holds "ENTER".
constexpr std::array<const char*, kAllSlots.size()> kSlotNames{
    "R0", "R1", "R2", "R3", "R4", "ENTER", "SPACE", "BACKSPACE"};

}  // namespace

QString slotName(Slot slot)
{
    return QString::fromLatin1(kSlotNames[static_cast<size_t>(slotRawValue(slot))]);
}

std::optional<Slot> slotFromName(QStringView name)
{
    for (Slot slot : kAllSlots) {
        if (name == QLatin1String(kSlotNames[static_cast<size_t>(slotRawValue(slot))]))
            return slot;
    }
    return std::nullopt;
}

}  // namespace tacta
