#pragma once

#include "engine/LateCycleNotes.h"
#include "platform/Clock.h"
#include "platform/ThreadBusyTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace tacta {

// Tells a render cycle of ours that came too late from the other times the
// sound server says our stream ran dry. A late cycle of ours is one in which
// our render itself took a whole buffer, or in which the render thread waited
// a whole buffer for a processor (others kept it from its work). Not ours:
// a stream that is starting (it plays only from its second render on, once
// the server has its first buffers), resuming, being rebuilt, paused or
// drained; and a dry stream whose thread was ready in time: the server asked
// late or the machine under us held everything up. The thread's time on a
// processor does not tell: the kernel charges it with interrupts, and a
// virtual machine with the time its host took the processor away.
//
// Used on the render thread only, except the counts and notes(); no lock,
// no allocation.
class LateCycleCounter {
public:
    static constexpr std::chrono::nanoseconds kSettle = std::chrono::seconds(1);

    explicit LateCycleCounter(const Clock& clock) : m_clock(clock) {}

    // The stream began: connected, resumed or rebuilt. `budget` is how long
    // one render may be held up before the server's buffer runs dry.
    void began(std::chrono::nanoseconds budget)
    {
        m_began = m_clock.monotonic();
        m_budget = budget;
        m_renders = 0;
        m_steadySince.reset();
        m_atRender.reset();
        m_lastCycle.reset();
        m_renderTook = m_previousRenderTook = std::chrono::nanoseconds(0);
    }
    // Paused, drained, torn down or being rebuilt: nothing is meant to play.
    void stopped() { m_began.reset(); }

    // A render starts. `times`: the render thread's, none when the system cannot tell.
    void rendering(std::optional<ThreadTimes> times)
    {
        const auto now = m_clock.monotonic();
        ++m_renders;
        // The first render fills the server's buffer; playing starts after it.
        if (m_renders == 2)
            m_steadySince = now;
        if (m_renders > 2 && times && m_atRender)
            m_lastCycle = *times - *m_atRender;
        m_atRender = times;
        m_renderAt = now;
    }
    // The render that started last is done.
    void rendered()
    {
        if (!m_renderAt)
            return;
        m_previousRenderTook = m_renderTook;
        m_renderTook = m_clock.monotonic() - *m_renderAt;
    }

    // The server says the stream ran dry. True (and counted) when it was a
    // late cycle of ours.
    bool underflow(bool meantToPlay, std::optional<ThreadTimes> times)
    {
        m_underflows.fetch_add(1, std::memory_order_relaxed);
        const auto now = m_clock.monotonic();
        if (!meantToPlay || !m_began || !m_steadySince || now - *m_steadySince < kSettle)
            return false;
        std::optional<ThreadTimes> sinceRender;
        if (times && m_atRender)
            sinceRender = *times - *m_atRender;
        const auto longestRender = std::max(m_renderTook, m_previousRenderTook);
        bool late = longestRender >= m_budget;
        if (m_lastCycle && m_lastCycle->waiting >= m_budget)
            late = true;
        if (sinceRender && sinceRender->waiting >= m_budget)
            late = true;
        // Without a measure of the thread every settled underflow counts.
        if (!times || !m_atRender)
            late = true;
        if (!late)
            return false;
        m_lateCycles.fetch_add(1, std::memory_order_relaxed);
        LateCycleNote note;
        note.sinceBegan = now - *m_began;
        note.budget = m_budget;
        note.renderTook = longestRender;
        if (m_lastCycle) {
            note.lastCycleOnProcessor = m_lastCycle->onProcessor;
            note.lastCycleWaiting = m_lastCycle->waiting;
        }
        if (sinceRender) {
            note.sinceRenderOnProcessor = sinceRender->onProcessor;
            note.sinceRenderWaiting = sinceRender->waiting;
        }
        if (m_renderAt)
            note.sinceRender = now - *m_renderAt;
        m_notes.put(note);
        return true;
    }

    // Any thread. Late cycles counted since creation.
    std::uint64_t lateCycles() const { return m_lateCycles.load(std::memory_order_relaxed); }
    // Any thread. Every time the server said the stream ran dry, ours or not.
    std::uint64_t underflows() const { return m_underflows.load(std::memory_order_relaxed); }
    // One reader thread. What the counter saw at each late cycle it counted.
    LateCycleNotes& notes() { return m_notes; }

private:
    const Clock& m_clock;
    std::optional<std::chrono::nanoseconds> m_began;
    std::chrono::nanoseconds m_budget{0};
    int m_renders = 0;  // since the stream began
    std::optional<std::chrono::nanoseconds> m_steadySince;
    std::optional<std::chrono::nanoseconds> m_renderAt;
    std::optional<ThreadTimes> m_atRender;
    std::optional<ThreadTimes> m_lastCycle;  // between the last two renders
    std::chrono::nanoseconds m_renderTook{0};
    std::chrono::nanoseconds m_previousRenderTook{0};
    LateCycleNotes m_notes;
    std::atomic<std::uint64_t> m_lateCycles{0};
    std::atomic<std::uint64_t> m_underflows{0};
};

}  // namespace tacta
