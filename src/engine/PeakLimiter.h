#pragma once

#include <algorithm>
#include <cmath>

namespace tacta {

// Feed-forward peak limiter without look-ahead: the envelope jumps to any peak
// at once and falls back exponentially, so the output never passes the
// threshold while quiet material passes untouched.
class PeakLimiter {
public:
    static constexpr float kThreshold = 0.98f;

    // Any thread, before use.
    explicit PeakLimiter(float sampleRate = 48000.0f, float releaseSeconds = 0.08f)
        : m_release(std::exp(-1.0f / (sampleRate * releaseSeconds)))
    {
    }

    // Render thread. Gain for one stereo frame whose larger magnitude is `peak`.
    float gainFor(float peak)
    {
        m_envelope = std::max(peak, m_envelope * m_release);
        return m_envelope > kThreshold ? kThreshold / m_envelope : 1.0f;
    }

    // Render thread.
    void reset() { m_envelope = 0.0f; }

private:
    float m_release;
    float m_envelope = 0.0f;
};

}  // namespace tacta
