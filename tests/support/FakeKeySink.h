/*
 * Two recorders for key events, one as the sink that receives them and one as the player that
 * sounds them; both just append to public members.
 */
#pragma once

#include "engine/KeyEventSink.h"
#include "engine/KeySoundPlayer.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tacta::test {

// (code, down) of each key event, and a count of pointer downs.
struct KeyEvents {
    std::vector<std::pair<std::uint16_t, bool>> keys;
    int pointerDowns = 0;
};

class RecordingSink final : public KeyEventSink {
public:
    // The optional time of the event is dropped; only code and direction are kept.
    void keyEvent(std::uint16_t code, bool down, std::optional<std::chrono::nanoseconds> = std::nullopt) override
    {
        events.keys.emplace_back(code, down);
    }
    void pointerDownPrestart() override { ++events.pointerDowns; }
    KeyEvents events;
};

class RecordingPlayer final : public KeySoundPlayer {
public:
    void play(std::uint16_t code, bool down) override { played.emplace_back(code, down); }
    void prestart() override { ++prestarts; }
    bool soundEnabled() const override { return enabled; }

    // Only reported through soundEnabled(): play() records even when this is false.
    bool enabled = true;
    std::vector<std::pair<std::uint16_t, bool>> played;
    int prestarts = 0;
};

}  // namespace tacta::test
