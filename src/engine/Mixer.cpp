/*
 * Each render drains the command ring into the voice array, then adds the active voices' mono
 * samples into interleaved stereo and applies volume and limiting. Taking a command also publishes
 * its sequence number, which tells the sender how far rendering has got. Voices hold bare pointers
 * and own nothing, so the sender must keep the frames alive meanwhile.
 */
#include "engine/Mixer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tacta {

namespace {

// Denormals cost hundreds of cycles each in decaying tails; flush them for the
// render's scope and put the caller's mode back afterwards.
class ScopedFlushDenormals {
public:
    ScopedFlushDenormals()
    {
#if defined(__SSE__)
        m_saved = _mm_getcsr();
        _mm_setcsr(m_saved | 0x8040);  // flush-to-zero, denormals-are-zero
#endif
    }
    ~ScopedFlushDenormals()
    {
#if defined(__SSE__)
        _mm_setcsr(m_saved);
#endif
    }

private:
    unsigned m_saved = 0;
};

}  // namespace

void Mixer::panGains(float pan, float& left, float& right)
{
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the far side is lowered: pan 0.5 gives left 0.5 and right 1, while centre leaves both
    // at 1.
    left = std::min(1.0f, 1.0f - pan);
    right = std::min(1.0f, 1.0f + pan);
}

// Render thread.
void Mixer::take(const VoiceCommand& command) noexcept
{
    switch (command.kind) {
    case VoiceCommand::Kind::Play: {
        if (command.voice >= kVoiceCount)
            break;
        Voice& v = m_voices[command.voice];
        float left = 0, right = 0;
        panGains(command.pan, left, right);
        v.frames = command.frames;
        // Null frames get a count of 0, which render() skips as an idle voice.
        v.count = command.frames ? command.frameCount : 0;
        v.position = 0;
        v.left = left * command.gain;
        v.right = right * command.gain;
        break;
    }
    case VoiceCommand::Kind::Cut:
        if (command.voice < kVoiceCount)
            m_voices[command.voice] = Voice{};
        break;
    case VoiceCommand::Kind::StopAll:
        m_voices.fill(Voice{});
        break;
    }
    // Stored after the voice has changed, so whoever reads this number knows the replaced frames
    // are no longer in use.
    m_rendered.store(command.sequence, std::memory_order_release);
}

// Render thread, or while no render can run.
void Mixer::discardAll() noexcept
{
    VoiceCommand command;
    while (m_ring.pop(command))
        m_rendered.store(command.sequence, std::memory_order_release);
    m_voices.fill(Voice{});
    m_limiter.reset();
}

// Render thread.
bool Mixer::render(float* out, uint32_t frames) noexcept
{
    ScopedFlushDenormals ftz;
    VoiceCommand command;
    while (m_ring.pop(command))
        take(command);

    std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    bool sounded = false;
    for (Voice& v : m_voices) {
        if (v.position >= v.count)
            continue;
        sounded = true;
        const uint32_t n = std::min(frames, v.count - v.position);
        const float* src = v.frames + v.position;
        const float l = v.left, r = v.right;
        for (uint32_t i = 0; i < n; ++i) {
            out[2 * i] += src[i] * l;
            out[2 * i + 1] += src[i] * r;
        }
        v.position += n;
        if (v.position >= v.count)
            v = Voice{};  // drop the pointer: the audio thread may free the frames later
    }
    if (!sounded) {
        // The envelope restarts at zero, so an old peak cannot turn down the next sound.
        m_limiter.reset();
        return false;
    }

    const float volume = std::clamp(m_volume.load(std::memory_order_relaxed), 0.0f, 1.0f);
    for (uint32_t i = 0; i < frames; ++i) {
        float l = out[2 * i] * volume;
        float r = out[2 * i + 1] * volume;
        // An infinite peak would never decay in the limiter's envelope and would hold the gain at
        // zero until a reset.
        if (!std::isfinite(l))
            l = 0.0f;
        if (!std::isfinite(r))
            r = 0.0f;
        // One gain for both channels keeps the pan: a peak of 1.96 gives 0.5.
        const float g = m_limiter.gainFor(std::max(std::fabs(l), std::fabs(r)));
        out[2 * i] = std::clamp(l * g, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(r * g, -1.0f, 1.0f);
    }
    return true;
}

}  // namespace tacta
