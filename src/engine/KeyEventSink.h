#pragma once

#include <cstdint>

namespace tacta {

// Where the key monitor hands its clean stream of key events: one down and
// one up per physical press, modifiers as keys of their own.
class KeyEventSink {
public:
    virtual ~KeyEventSink() = default;
    // Audio thread.
    virtual void keyEvent(std::uint16_t code, bool down) = 0;
    // Audio thread. A mouse button went down somewhere.
    virtual void pointerDownPrestart() = 0;
};

}  // namespace tacta
