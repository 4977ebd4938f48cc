#pragma once

#include "model/Slot.h"
#include "model/SoundRef.h"

#include <optional>

namespace tacta {

// Where a key's release sound comes from; worked out while a key table is
// built, never stored.
class KeySource {
public:
    enum class Kind { Base, Ref, Silent };

    // The base pack's release sound set of that slot.
    static KeySource base(Slot slot) { return KeySource(Kind::Base, slot, std::nullopt); }
    static KeySource ref(SoundRef ref) { return KeySource(Kind::Ref, Slot::r4, std::move(ref)); }
    static KeySource silent() { return KeySource(Kind::Silent, Slot::r4, std::nullopt); }

    Kind kind() const { return m_kind; }
    // Base sources.
    Slot slot() const { return m_slot; }
    // Ref sources.
    const std::optional<SoundRef>& soundRef() const { return m_ref; }

    bool operator==(const KeySource&) const = default;

private:
    KeySource(Kind kind, Slot slot, std::optional<SoundRef> ref)
        : m_kind(kind), m_slot(slot), m_ref(std::move(ref))
    {
    }

    Kind m_kind;
    Slot m_slot;
    std::optional<SoundRef> m_ref;
};

}  // namespace tacta
