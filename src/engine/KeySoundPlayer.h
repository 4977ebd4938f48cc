#pragma once

#include <cstdint>

namespace tacta {

// What the key router needs of the sound engine. The engine implements it;
// the router's tests use a recording fake.
class KeySoundPlayer {
public:
    virtual ~KeySoundPlayer() = default;
    // Audio thread. Plays or drops the sound of a key that went down or up.
    virtual void play(std::uint16_t code, bool down) = 0;
    // Audio thread. Starts the output ahead of typing (a mouse button went down).
    virtual void prestart() = 0;
    // Audio thread. Sound is switched on (the current hot settings' `enabled`).
    virtual bool soundEnabled() const = 0;
};

}  // namespace tacta
