#pragma once

#include <array>
#include <memory>

namespace tacta {

class SampleSet;

// What every key code plays: built whole off the audio thread, then handed to
// the engine and never changed in place. Every array has one entry per key code.
struct KeyTable {
    static constexpr int kKeyCount = 128;

    // Takes played on key down; none plays nothing.
    std::array<std::shared_ptr<const SampleSet>, kKeyCount> press{};
    // Takes played on key up; none plays nothing.
    std::array<std::shared_ptr<const SampleSet>, kKeyCount> release{};
    // Voice volume of the key: the override's volume, else 1.0 (up to 2.0).
    std::array<float, kKeyCount> gain{};
    // The press sound is a fun or user sound that owns its voice until it ends.
    std::array<bool, kKeyCount> exclusive{};
    // The key plays the pitch variant its pitch step names.
    std::array<bool, kKeyCount> pitched{};

    KeyTable() { gain.fill(1.0f); }
};

}  // namespace tacta
