#pragma once

#include <cstdint>

namespace tacta {

inline constexpr int kKeyVoices = 16;
inline constexpr int kPreviewVoice = kKeyVoices;  // the one voice for previews
inline constexpr int kVoiceCount = kKeyVoices + 1;

// One instruction from the audio thread to the render side. Plain data: the
// frames stay alive on the audio thread until the render side has passed
// `sequence` (see AudioOutput::renderedSequence).
struct VoiceCommand {
    enum class Kind : uint8_t {
        Play,     // replace whatever the voice plays by these frames
        Cut,      // silence the voice at once
        StopAll,  // silence every voice
    };
    Kind kind = Kind::Play;
    uint8_t voice = 0;
    uint32_t frameCount = 0;
    const float* frames = nullptr;  // 48 kHz mono
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left ... +1 right
    uint64_t sequence = 0;
};

}  // namespace tacta
