#include "model/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tacta {

std::vector<float> resample(std::span<const float> samples, double factor)
{
    const std::size_t n = samples.size();
    if (!(factor > 0.0) || n == 0 || factor == 1.0)
        return {samples.begin(), samples.end()};

    const double wanted = std::floor(static_cast<double>(n) / factor);
    // Beyond the 32-bit frame range the decoder handles, there is nothing sensible to make.
    if (!(wanted <= static_cast<double>(UINT32_MAX)))
        return {samples.begin(), samples.end()};
    const std::size_t length = std::max<std::size_t>(1, static_cast<std::size_t>(wanted));

    const std::int64_t last = static_cast<std::int64_t>(n) - 1;
    auto at = [&](std::int64_t index) {
        return samples[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last))];
    };

    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double position = static_cast<double>(i) * factor;
        const auto k = static_cast<std::int64_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(k));
        const float p0 = at(k - 1);
        const float p1 = at(k);
        const float p2 = at(k + 1);
        const float p3 = at(k + 2);
        // Float arithmetic in this exact order: the variants must come out bit for bit the same.
        const float a1 = 0.5f * p2 - 0.5f * p0;
        const float a2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
        const float a3 = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
        out[i] = ((a3 * t + a2) * t + a1) * t + p1;
    }
    return out;
}

}  // namespace tacta
