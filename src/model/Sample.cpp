/*
 * Builds the immutable Sample from decoded frames: one buffer per speed factor, plus loudness and
 * duration. Both figures come from the input, not from the variants, so they are the same whether
 * or not the sound is pitched.
 */
#include "model/Sample.h"

#include "model/Resample.h"

#include <cmath>

namespace tacta {

float rootMeanSquare(std::span<const float> samples)
{
    if (samples.empty())
        return 0.0f;
    // Summed in double, so that small squares are not lost against a large running total in long
    // sounds.
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * static_cast<double>(s);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

AudioBuffer PackLoader::makeBuffer(std::span<const float> samples)
{
    // One silent frame keeps every variant non-empty, so a reader can count on a first frame.
    if (samples.empty())
        return AudioBuffer(1, 0.0f);
    return AudioBuffer(samples.begin(), samples.end());
}

Sample::Sample(std::vector<AudioBuffer> variants, float rms, double durationSeconds)
    : m_variants(std::move(variants))
    , m_rms(rms)
    , m_durationSeconds(durationSeconds)
{
}

SamplePtr Sample::make(std::span<const float> samples, bool pitched)
{
    std::vector<AudioBuffer> variants;
    if (pitched) {
        variants.reserve(kPitchedFactors.size());
        // Variants follow the order of kPitchedFactors, so index 1 is the unchanged speed.
        for (double factor : kPitchedFactors)
            variants.push_back(PackLoader::makeBuffer(resample(samples, factor)));
    } else {
        variants.push_back(PackLoader::makeBuffer(samples));
    }
    return std::make_shared<const Sample>(std::move(variants), rootMeanSquare(samples),
                                          static_cast<double>(samples.size()) / kStandardSampleRate);
}

}  // namespace tacta
