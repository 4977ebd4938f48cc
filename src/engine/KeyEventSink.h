#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tacta {

// Where the key monitor hands its clean stream of key events: one down and
// one up per physical press, modifiers as keys of their own.
class KeyEventSink {
public:
    virtual ~KeyEventSink() = default;
    // Audio thread. `at`: when the key moved, on the input source's own clock
    // (only differences between events count); none when the source cannot tell.
    virtual void keyEvent(std::uint16_t code, bool down, std::optional<std::chrono::nanoseconds> at = std::nullopt) = 0;
    // Audio thread. A mouse button went down somewhere.
    virtual void pointerDownPrestart() = 0;
};

}  // namespace tacta
