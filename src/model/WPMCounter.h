#pragma once

#include <array>
#include <cstdint>

namespace tacta {

// Rolling typing speed: letter and space key downs over the current whole
// second and the 59 before it, as words of five characters. Used on the key
// path, so it never allocates and does a fixed amount of work.
class WPMCounter {
public:
    static constexpr int kSeconds = 60;
    static constexpr std::int64_t kNever = -(std::int64_t(1) << 40);

    // Counts one press in `second` (whole seconds of the absolute clock) and
    // gives the speed then.
    std::int64_t record(std::int64_t second);
    // The speed at `second`, leaving the counter alone. Buckets of later
    // seconds (the clock was set back) are left out.
    std::int64_t currentWPM(std::int64_t second) const;

private:
    std::array<std::int64_t, kSeconds> m_buckets{};
    std::array<std::int64_t, kSeconds> m_bucketSecond = filled(kNever);

    static constexpr std::array<std::int64_t, kSeconds> filled(std::int64_t value)
    {
        std::array<std::int64_t, kSeconds> a{};
        a.fill(value);
        return a;
    }
};

}  // namespace tacta
