#pragma once

#include <cstdint>

namespace tacta::packgen {

// xoshiro256** seeded through splitmix64: the same numbers on every machine and
// compiler, unlike the std distributions.
class Random {
public:
    explicit Random(uint64_t seed)
    {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ULL;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }

    uint64_t next()
    {
        const uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, 1), 53 bits.
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1).
    double bipolar() { return 2.0 * uniform() - 1.0; }
    // Roughly normal (Irwin-Hall of four), unit spread, bounded to about +-3.5: no libm needed.
    double spread()
    {
        const double sum = uniform() + uniform() + uniform() + uniform();
        return (sum - 2.0) * 1.7320508075688772;
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t state_[4];
};

// Stable seed for a named part of a pack, so one take does not change when another is added.
inline uint64_t seedFor(uint64_t base, const char* text, uint64_t index)
{
    uint64_t h = 1469598103934665603ULL ^ base;
    for (const char* p = text; *p; ++p)
        h = (h ^ uint8_t(*p)) * 1099511628211ULL;
    return (h ^ index) * 0x9E3779B97F4A7C15ULL;
}

} // namespace tacta::packgen
