#pragma once

#include "engine/CommandRing.h"
#include "engine/PeakLimiter.h"
#include "engine/VoiceCommand.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace tacta {

// Mixes the 16 key voices and the preview voice into interleaved float stereo:
// pan, master volume, peak limiter, clamp. Commands arrive through the ring.
// render() takes no lock, allocates nothing, logs nothing and frees nothing.
class Mixer {
public:
    // Any thread. Pan law: left = min(1, 1 - pan), right = min(1, 1 + pan).
    static void panGains(float pan, float& left, float& right);

    // Audio thread (producer). False when the ring is full.
    bool send(const VoiceCommand& command) { return m_ring.push(command); }
    // Any thread. Master volume 0...1, taken at the next render.
    void setVolume(float volume) { m_volume.store(volume, std::memory_order_relaxed); }
    // Any thread. Sequence of the last command render took in.
    uint64_t renderedSequence() const { return m_rendered.load(std::memory_order_acquire); }

    // Render thread. Takes in pending commands, then writes `frames` stereo
    // frames (2 x frames floats) to `out`. Returns true when any voice sounded.
    bool render(float* out, uint32_t frames) noexcept;
    // Render thread, or another thread while no render can run. Drops every
    // voice and pending command, so no frames sent so far are read again.
    void discardAll() noexcept;

private:
    struct Voice {
        const float* frames = nullptr;
        uint32_t count = 0;
        uint32_t position = 0;
        float left = 0.0f;
        float right = 0.0f;
    };

    void take(const VoiceCommand& command) noexcept;

    CommandRing m_ring;
    std::array<Voice, kVoiceCount> m_voices{};
    PeakLimiter m_limiter;
    std::atomic<float> m_volume{0.7f};
    std::atomic<uint64_t> m_rendered{0};
};

}  // namespace tacta
