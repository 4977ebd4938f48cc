/*
 * Shortens over-long sounds in place and ramps their new end down to silence.
 */
#include "model/SoundCut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tacta {

void cutWithFade(std::vector<float>& samples, std::size_t limit)
{
    if (samples.size() <= limit)
        return;
    samples.resize(limit);
    const std::size_t m = std::min(kCutFadeFrames, limit);
    // With one frame the ramp's divisor, m - 1, would be zero.
    if (m < 2)
        return;
    const std::size_t start = limit - m;
    for (std::size_t i = 0; i < m; ++i) {
        const double gain = (std::cos(double(i) * std::numbers::pi / double(m - 1)) + 1.0) / 2.0;
        samples[start + i] *= static_cast<float>(gain);
    }
}

}  // namespace tacta
