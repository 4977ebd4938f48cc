#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace tacta {

// The mono samples of a recording, shared by the capture thread (append) and
// the main thread (reset, level, take).
class SampleCollector {
public:
    // A recording keeps at most five seconds. Should more come (a source that
    // delivers ahead of real time, a main thread that stalls past the stop),
    // the newest are kept. The capture thread never grows the buffer.
    static constexpr double kCapacitySeconds = 5.0;

    struct Taken {
        std::vector<float> samples;
        double sampleRate = 48000;
    };

    // Main thread. Empties the buffer and makes room for five seconds at `sampleRate`.
    void reset(double sampleRate);
    // Capture thread. Mixes interleaved frames down to mono (the channel
    // average), meters them and keeps them, over the oldest once the room is full.
    void append(const float* data, std::size_t frames, int channels);
    // Main thread. The meter value of the last block.
    float lastLevel() const;
    // Main thread. The newest samples, at most `seconds` of them, oldest
    // first; leaves the buffer empty until the next reset.
    Taken take(double seconds = kCapacitySeconds);

    // Meter value of a block's RMS: -50 dBFS and below 0, 0 dBFS 1, linear in dB.
    static float meterLevel(float rms);

private:
    mutable std::mutex m_lock;
    std::vector<float> m_ring;   // its size is the room
    std::size_t m_written = 0;   // samples kept since the reset, the overwritten ones too
    double m_sampleRate = 48000;
    float m_lastLevel = 0;
};

}  // namespace tacta
