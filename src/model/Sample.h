#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace tacta {

// A sound in the engine format: 48,000 frames per second, one channel,
// 32-bit float. Never empty when made by makeBuffer.
using AudioBuffer = std::vector<float>;

inline constexpr double kStandardSampleRate = 48000.0;

class Sample;
class SampleSet;
using SamplePtr = std::shared_ptr<const Sample>;
using SampleSetPtr = std::shared_ptr<const SampleSet>;

// One decoded sound with its speed variants and loudness. Immutable once made,
// shared by reference between caches, key tables and the audio thread.
class Sample {
public:
    // Speed factors of a pitched sample (pack sounds); unpitched ones have 1.0 only.
    static constexpr std::array<double, 3> kPitchedFactors{0.98, 1.0, 1.02};

    // Loading threads. `samples` are 48 kHz mono.
    static SamplePtr make(std::span<const float> samples, bool pitched);

    // Any thread, read only: the variant at index v, the last one past the end.
    const AudioBuffer& variant(std::size_t v) const
    {
        return m_variants[v < m_variants.size() ? v : m_variants.size() - 1];
    }

    const std::vector<AudioBuffer>& variants() const { return m_variants; }
    float rms() const { return m_rms; }
    double durationSeconds() const { return m_durationSeconds; }

    Sample(std::vector<AudioBuffer> variants, float rms, double durationSeconds);

private:
    std::vector<AudioBuffer> m_variants;
    float m_rms;
    double m_durationSeconds;
};

// Alternative takes of one key group or one single sound. Immutable; the same
// sample may stand in it several times.
class SampleSet {
public:
    explicit SampleSet(std::vector<SamplePtr> takes)
        : m_takes(std::move(takes))
    {
    }
    const std::vector<SamplePtr>& takes() const { return m_takes; }
    bool empty() const { return m_takes.empty(); }

private:
    std::vector<SamplePtr> m_takes;
};

// Root mean square of the samples; 0 for none.
float rootMeanSquare(std::span<const float> samples);

namespace PackLoader {
// A buffer of max(n, 1) frames holding the samples (one silent frame for none).
AudioBuffer makeBuffer(std::span<const float> samples);
}  // namespace PackLoader

}  // namespace tacta
