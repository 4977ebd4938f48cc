#pragma once

#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace tacta {

// Tells a render cycle of ours that came too late from the other times the
// sound server says our stream ran dry. It says so of a stream whose writer
// had nothing to write yet (just connected, resumed or rebuilt), of one that
// is paused or drained, and of one whose requests it sent late itself (its
// main thread is not real-time, a busy machine delays it). Only a stream that
// is meant to play, has played for a while and whose render thread was kept
// from its work for a whole buffer missed a deadline of ours.
//
// Used on the render thread only, except lateCycles(); no lock, no allocation.
class LateCycleCounter {
public:
    static constexpr std::chrono::nanoseconds kSettle = std::chrono::seconds(1);

    explicit LateCycleCounter(const Clock& clock) : m_clock(clock) {}

    // The stream began to play: connected, resumed or rebuilt. `budget` is how
    // long one render may be held up before the server's buffer runs dry.
    void began(std::chrono::nanoseconds budget)
    {
        m_playingSince = m_clock.monotonic();
        m_budget = budget;
        // A pause is no render cycle: the measure starts at the next render.
        m_busyAtRender.reset();
        m_lastCycleBusy = std::chrono::nanoseconds(0);
    }
    // Paused, drained, torn down or being rebuilt: nothing is meant to play.
    void stopped() { m_playingSince.reset(); }

    // A render starts. `busy`: how long the render thread has been runnable
    // (on a processor or waiting for one) in all, none when the system cannot tell.
    void rendering(std::optional<std::chrono::nanoseconds> busy)
    {
        if (busy && m_busyAtRender)
            m_lastCycleBusy = *busy - *m_busyAtRender;
        m_busyAtRender = busy;
    }

    // The server says the stream ran dry. True (and counted) when it was a
    // late cycle of ours.
    bool underflow(bool meantToPlay, std::optional<std::chrono::nanoseconds> busy)
    {
        if (!meantToPlay || !m_playingSince || m_clock.monotonic() - *m_playingSince < kSettle)
            return false;
        // Without a measure of the thread every settled underflow counts.
        if (busy && m_busyAtRender) {
            const auto sinceRender = *busy - *m_busyAtRender;
            if (std::max(m_lastCycleBusy, sinceRender) < m_budget)
                return false;  // the thread was ready in time: the delay was not ours
        }
        m_lateCycles.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    // Any thread. Late cycles counted since creation.
    std::uint64_t lateCycles() const { return m_lateCycles.load(std::memory_order_relaxed); }

private:
    const Clock& m_clock;
    std::optional<std::chrono::nanoseconds> m_playingSince;
    std::chrono::nanoseconds m_budget{0};
    std::optional<std::chrono::nanoseconds> m_busyAtRender;
    std::chrono::nanoseconds m_lastCycleBusy{0};
    std::atomic<std::uint64_t> m_lateCycles{0};
};

}  // namespace tacta
