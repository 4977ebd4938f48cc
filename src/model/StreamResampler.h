#pragma once

#include <soxr.h>

#include <span>
#include <vector>

namespace tacta {

// Mono float sample-rate conversion to 48 kHz with libsoxr at very high
// quality, fed chunk by chunk.
class StreamResampler {
public:
    explicit StreamResampler(double inputRate);
    ~StreamResampler();
    StreamResampler(const StreamResampler&) = delete;
    StreamResampler& operator=(const StreamResampler&) = delete;

    // False when libsoxr refused the rate.
    bool valid() const { return m_soxr != nullptr; }

    // Appends the output for `input` to `out`; false on a converter error.
    bool process(std::span<const float> input, std::vector<float>& out);
    // Appends what the converter still holds; false on a converter error.
    bool finish(std::vector<float>& out);

private:
    double m_ratio;
    soxr_t m_soxr = nullptr;
};

}  // namespace tacta
