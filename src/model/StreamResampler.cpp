/*
 * Feeds mono audio through a libsoxr converter and appends the result to the caller's vector.
 * Callers test valid() first, pass the chunks to process() in order, then call finish() to drain
 * what the filter still holds.
 */
#include "model/StreamResampler.h"

#include "model/Sample.h"

#include <cmath>

namespace tacta {

StreamResampler::StreamResampler(double inputRate)
    : m_ratio(kStandardSampleRate / inputRate)
{
    // The negated comparison refuses NaN as well; m_soxr then stays null.
    if (!(inputRate > 0.0) || !std::isfinite(inputRate))
        return;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
    soxr_error_t error = nullptr;
    m_soxr = soxr_create(inputRate, kStandardSampleRate, 1, &error, &io, &quality, nullptr);
    if (error) {
        soxr_delete(m_soxr);
        m_soxr = nullptr;
    }
}

StreamResampler::~StreamResampler()
{
    soxr_delete(m_soxr);
}

bool StreamResampler::process(std::span<const float> input, std::vector<float>& out)
{
    const float* next = input.data();
    std::size_t left = input.size();
    while (left > 0) {
        // An estimate with slack: 100 frames at 24 kHz get room for 264. Input that is not
        // consumed goes into the next round.
        const auto room = static_cast<std::size_t>(std::ceil(static_cast<double>(left) * m_ratio)) + 64;
        const std::size_t start = out.size();
        out.resize(start + room);
        std::size_t used = 0;
        std::size_t made = 0;
        if (soxr_process(m_soxr, next, left, &used, out.data() + start, room, &made))
            return false;
        out.resize(start + made);
        next += used;
        left -= used;
        // Without progress on either side the loop would never end.
        if (used == 0 && made == 0)
            return false;
    }
    return true;
}

bool StreamResampler::finish(std::vector<float>& out)
{
    constexpr std::size_t kRoom = 4096;
    for (;;) {
        const std::size_t start = out.size();
        out.resize(start + kRoom);
        std::size_t made = 0;
        // The null input tells libsoxr that the stream has ended.
        if (soxr_process(m_soxr, nullptr, 0, nullptr, out.data() + start, kRoom, &made)) {
            out.resize(start);
            return false;
        }
        out.resize(start + made);
        if (made == 0)
            return true;
    }
}

}  // namespace tacta
