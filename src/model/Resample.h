#pragma once

#include <span>
#include <vector>

namespace tacta {

// Cubic (Catmull-Rom) change of speed by `factor`: below 1 lengthens the sound
// and lowers its pitch, above 1 shortens and raises it. Gives the input
// unchanged for a factor of exactly 1, a factor not above 0 (or NaN), or no
// samples. Otherwise floor(n / factor) samples, at least one.
std::vector<float> resample(std::span<const float> samples, double factor);

}  // namespace tacta
