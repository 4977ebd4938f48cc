#pragma once

#include <array>
#include <cstdint>

namespace tacta {

// One hand-over of counted key downs from the key router to the statistics
// store. Crosses from the audio thread to the main thread by value.
struct StatsDelta {
    std::int64_t total = 0;              // counted key downs
    std::array<std::int64_t, 8> rows{};  // counted key downs per slot raw value
    std::int64_t wpm = 0;                // highest rolling typing speed since the last hand-over

    bool isEmpty() const { return total == 0 && wpm == 0; }
    friend bool operator==(const StatsDelta&, const StatsDelta&) = default;
};

}  // namespace tacta
