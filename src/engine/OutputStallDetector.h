#pragma once

#include <cstdint>
#include <optional>

namespace tacta {

// Notices an output that claims to run but whose render time stands still.
struct OutputStallDetector {
    int limit = 3;
    int64_t last = 0;  // last render time seen, nanoseconds; 0: none (0 is never a render time)
    int frozen = 0;               // ticks in a row with an unchanged render time

    void reset()
    {
        last = 0;
        frozen = 0;
    }

    // Audio thread, once per tick. True when the render time has not moved for
    // `limit` ticks after it was first seen; the detector then starts over.
    bool check(std::optional<int64_t> renderTime)
    {
        if (!renderTime || *renderTime == 0) {
            reset();
            return false;
        }
        if (last != *renderTime) {
            frozen = 0;
            last = *renderTime;
            return false;
        }
        if (++frozen < limit)
            return false;
        reset();
        return true;
    }
};

}  // namespace tacta
