/*
 * Keeps the newest mono samples of a recording in a ring guarded by one mutex, along with the
 * level of the last block. A reset sizes the ring, each append writes at a running count taken
 * modulo that size, and a take copies the tail out in time order. Before the first reset and after
 * a take the ring has size zero, so appended blocks are metered but not stored.
 */
#include "usersounds/SampleCollector.h"

#include <algorithm>
#include <cmath>

namespace tacta {

void SampleCollector::reset(double sampleRate)
{
    const double room = kCapacitySeconds * sampleRate;
    // Allocated before the lock is taken; the swapped-out buffer is also freed after unlocking, so
    // an append never waits for either.
    std::vector<float> fresh(room > 0 && std::isfinite(room) ? std::size_t(room) : 0);
    std::lock_guard lock(m_lock);
    m_ring.swap(fresh);
    m_written = 0;
    m_sampleRate = sampleRate;
    m_lastLevel = 0;
}

float SampleCollector::meterLevel(float rms)
{
    // Keeps silence away from log10(0). An RMS of 0.1 is -20 dB and gives (-20 + 50) / 50 = 0.6.
    const float floored = std::max(rms, 1e-12f);
    const float level = (20.0f * std::log10(floored) + 50.0f) / 50.0f;
    return std::clamp(level, 0.0f, 1.0f);
}

void SampleCollector::append(const float* data, std::size_t frames, int channels)
{
    if (!data || channels <= 0)
        return;
    const float scale = 1.0f / float(channels);
    auto mono = [&](std::size_t i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += data[i * std::size_t(channels) + std::size_t(c)] * scale;
        return sum;
    };
    // Metering covers the whole block, even frames that will not be stored, and runs outside the
    // lock.
    double squares = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float m = mono(i);
        squares += double(m) * m;
    }
    const float rms = frames > 0 ? float(std::sqrt(squares / double(frames))) : 0.0f;
    const float level = meterLevel(rms);

    std::lock_guard lock(m_lock);
    const std::size_t room = m_ring.size();
    // Only the last `room` frames of a block could stay.
    const std::size_t skipped = frames > room ? frames - room : 0;
    // Skipped frames still count, so slots stay in step: with room 4, 2 written and 6 new frames,
    // writing resumes at 4 and fills slots 0 to 3.
    m_written += skipped;
    for (std::size_t i = skipped; i < frames; ++i)
        m_ring[m_written++ % room] = mono(i);
    m_lastLevel = level;
}

float SampleCollector::lastLevel() const
{
    std::lock_guard lock(m_lock);
    return m_lastLevel;
}

SampleCollector::Taken SampleCollector::take(double seconds)
{
    std::lock_guard lock(m_lock);
    const double wanted = std::isfinite(seconds) && seconds > 0 ? seconds * m_sampleRate : 0;
    const std::size_t kept = std::min({m_written, m_ring.size(), std::size_t(std::max(wanted, 0.0))});
    Taken taken{std::vector<float>(kept), m_sampleRate};
    // Index of the oldest sample to return, counted since the reset; the modulo below turns it
    // into a slot.
    const std::size_t first = m_written - kept;
    for (std::size_t i = 0; i < kept; ++i)
        taken.samples[i] = m_ring[(first + i) % m_ring.size()];
    m_ring = {};  // nothing more is kept until the next reset
    m_written = 0;
    return taken;
}

}  // namespace tacta
