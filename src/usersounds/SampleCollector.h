#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace tacta {

// The mono samples of a recording, shared by the capture thread (append) and
// the main thread (reset, level, take).
class SampleCollector {
public:
    // A recording stops at five seconds; the room for six covers a main thread
    // that stalls past the stop. The capture thread never grows the buffer.
    static constexpr double kCapacitySeconds = 6.0;

    struct Taken {
        std::vector<float> samples;
        double sampleRate = 48000;
    };

    // Main thread. Empties the buffer and reserves six seconds at `sampleRate`.
    void reset(double sampleRate);
    // Capture thread. Mixes interleaved frames down to mono (the channel
    // average), meters them and keeps what fits in the reserved room.
    void append(const float* data, std::size_t frames, int channels);
    // Main thread. The meter value of the last block.
    float lastLevel() const;
    // Main thread. The samples so far; leaves the buffer empty.
    Taken take();

    // Meter value of a block's RMS: -50 dBFS and below 0, 0 dBFS 1, linear in dB.
    static float meterLevel(float rms);

private:
    mutable std::mutex m_lock;
    std::vector<float> m_samples;
    std::size_t m_capacity = 0;
    double m_sampleRate = 48000;
    float m_lastLevel = 0;
};

}  // namespace tacta
