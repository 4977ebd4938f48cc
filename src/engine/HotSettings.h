#pragma once

namespace tacta {

// The part of the settings the audio thread needs. Replaced whole whenever the
// settings change; the values below are the engine's own until the first arrives.
struct HotSettings {
    bool enabled = true;         // sounds on
    bool keyUpSounds = true;     // play release sounds
    float stereoWidth = 0.7f;    // spread of the key columns; 0 gives mono
    bool suppressed = false;     // a mute reason is active (muted application, call)
    float volume = 0.7f;         // master volume, 0...1
    bool keepAudioReady = false; // never pause the output when idle

    friend bool operator==(const HotSettings&, const HotSettings&) = default;
};

}  // namespace tacta
