#pragma once

#include "engine/Watchdogs.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace tacta {

// When the output moves to the larger buffer and when it tries the short one
// again. Three late cycles within a minute switch to the larger buffer; a
// switch is not for life: the short buffer is tried again at the first idle
// pause of the output after the switch, or once no late cycle came for a
// quiet period. A retry that a real overload undoes within that period counts
// as failed: then only quiet periods bring the next one, each twice as long
// as the last (up to an hour), so a machine that stays overloaded is not
// switched back and forth. Pure; main thread.
class BufferSizeRule {
public:
    static constexpr std::chrono::nanoseconds kQuiet = std::chrono::minutes(5);
    static constexpr std::chrono::nanoseconds kLongestQuiet = std::chrono::minutes(60);

    enum class Step {
        none,
        larger,             // switch to the larger buffer
        shorterAfterQuiet,  // no late cycle for quietNeeded(): try the short one again
        shorterAfterPause,  // the output paused since the switch: try the short one again
    };

    // A late cycle of ours at `now`; `pauses`: idle pauses of the output so far.
    Step late(std::chrono::nanoseconds now, std::uint64_t pauses);
    // Periodically.
    Step tick(std::chrono::nanoseconds now, std::uint64_t pauses);

    bool onLargerBuffer() const { return m_larger; }
    // How long without a late cycle brings the short buffer back.
    std::chrono::nanoseconds quietNeeded() const;
    int failedRetries() const { return m_failedRetries; }

private:
    OverloadWindow m_window;
    bool m_larger = false;
    std::chrono::nanoseconds m_lastLate{0};
    std::uint64_t m_pausesAtSwitch = 0;
    std::optional<std::chrono::nanoseconds> m_retriedAt;
    int m_failedRetries = 0;
};

}  // namespace tacta
