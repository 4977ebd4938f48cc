#include "usersounds/SampleCollector.h"

#include <algorithm>
#include <cmath>

namespace tacta {

void SampleCollector::reset(double sampleRate)
{
    const double room = kCapacitySeconds * sampleRate;
    std::vector<float> fresh;
    const std::size_t capacity = room > 0 && std::isfinite(room) ? std::size_t(room) : 0;
    fresh.reserve(capacity);
    std::lock_guard lock(m_lock);
    m_samples.swap(fresh);
    m_capacity = capacity;
    m_sampleRate = sampleRate;
    m_lastLevel = 0;
}

float SampleCollector::meterLevel(float rms)
{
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
    double squares = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float m = mono(i);
        squares += double(m) * m;
    }
    const float rms = frames > 0 ? float(std::sqrt(squares / double(frames))) : 0.0f;
    const float level = meterLevel(rms);

    std::lock_guard lock(m_lock);
    const std::size_t room = m_capacity > m_samples.size() ? m_capacity - m_samples.size() : 0;
    const std::size_t kept = std::min(frames, room);
    for (std::size_t i = 0; i < kept; ++i)
        m_samples.push_back(mono(i));
    m_lastLevel = level;
}

float SampleCollector::lastLevel() const
{
    std::lock_guard lock(m_lock);
    return m_lastLevel;
}

SampleCollector::Taken SampleCollector::take()
{
    std::lock_guard lock(m_lock);
    Taken taken{std::move(m_samples), m_sampleRate};
    m_samples = {};
    m_capacity = 0;  // nothing more is kept until the next reset
    return taken;
}

}  // namespace tacta
