#pragma once

#include <chrono>
#include <cstdint>

namespace tacta {

// Time as the rest of the program sees it. Intervals (idle pauses, debounces,
// retries, watchdogs) always use the monotonic reading; the wall reading is only
// for dates that are stored or shown.
class Clock {
public:
    virtual ~Clock() = default;
    // Any thread.
    virtual std::chrono::nanoseconds monotonic() const = 0;
    // Any thread.
    virtual std::chrono::system_clock::time_point wall() const = 0;

    double monotonicSeconds() const
    {
        return std::chrono::duration<double>(monotonic()).count();
    }
};

// The process-wide real clock (steady_clock and system_clock).
Clock& systemClock();

}  // namespace tacta
