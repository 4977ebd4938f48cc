#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tacta {

// What the late-cycle counter saw when it counted an underflow as ours. A
// figure of -1 ns was not known.
struct LateCycleNote {
    static constexpr std::chrono::nanoseconds kUnknown{-1};

    std::chrono::nanoseconds sinceBegan{0};  // since the stream began
    std::chrono::nanoseconds budget{0};      // one buffer
    std::chrono::nanoseconds renderTook{0};  // the longer of our last two renders
    // The render thread over the last whole cycle (between its last two renders)...
    std::chrono::nanoseconds lastCycleOnProcessor = kUnknown;
    std::chrono::nanoseconds lastCycleWaiting = kUnknown;
    // ... and since the last render began.
    std::chrono::nanoseconds sinceRenderOnProcessor = kUnknown;
    std::chrono::nanoseconds sinceRenderWaiting = kUnknown;
    std::chrono::nanoseconds sinceRender = kUnknown;  // wall time
};

// Hands notes from the render thread, which must not log, lock or allocate,
// to a thread that may log. One writer, one reader; a writer that laps the
// reader overwrites the oldest notes, and the reader says how many it lost.
class LateCycleNotes {
public:
    static constexpr std::size_t kCapacity = 8;  // power of two

    // Render thread.
    void put(const LateCycleNote& note)
    {
        const std::uint64_t index = m_written.load(std::memory_order_relaxed);
        Slot& slot = m_slots[index & (kCapacity - 1)];
        slot.sequence.store(0, std::memory_order_relaxed);  // being written
        const auto fields = flatten(note);
        // Release on each field: a reader that sees any new field then also
        // sees the slot marked as being written.
        for (std::size_t i = 0; i < kFields; ++i)
            slot.fields[i].store(fields[i], std::memory_order_release);
        slot.sequence.store(index + 1, std::memory_order_release);
        m_written.store(index + 1, std::memory_order_release);
    }

    // Reader thread. Calls `f` with each note not read yet, oldest first, and
    // gives how many were overwritten before they could be read.
    template <typename F>
    std::uint64_t drain(F&& f)
    {
        const std::uint64_t written = m_written.load(std::memory_order_acquire);
        std::uint64_t lost = 0;
        if (written - m_read > kCapacity) {
            lost = written - m_read - kCapacity;
            m_read = written - kCapacity;
        }
        for (; m_read < written; ++m_read) {
            const Slot& slot = m_slots[m_read & (kCapacity - 1)];
            if (slot.sequence.load(std::memory_order_acquire) != m_read + 1) {
                ++lost;  // being overwritten
                continue;
            }
            std::array<std::int64_t, kFields> fields{};
            for (std::size_t i = 0; i < kFields; ++i)
                fields[i] = slot.fields[i].load(std::memory_order_acquire);
            if (slot.sequence.load(std::memory_order_relaxed) != m_read + 1) {
                ++lost;
                continue;
            }
            f(unflatten(fields));
        }
        return lost;
    }

private:
    static constexpr std::size_t kFields = 8;
    using Fields = std::array<std::int64_t, kFields>;

    static Fields flatten(const LateCycleNote& n)
    {
        return {n.sinceBegan.count(),           n.budget.count(),
                n.renderTook.count(),           n.lastCycleOnProcessor.count(),
                n.lastCycleWaiting.count(),     n.sinceRenderOnProcessor.count(),
                n.sinceRenderWaiting.count(),   n.sinceRender.count()};
    }
    static LateCycleNote unflatten(const Fields& f)
    {
        using std::chrono::nanoseconds;
        LateCycleNote n;
        n.sinceBegan = nanoseconds(f[0]);
        n.budget = nanoseconds(f[1]);
        n.renderTook = nanoseconds(f[2]);
        n.lastCycleOnProcessor = nanoseconds(f[3]);
        n.lastCycleWaiting = nanoseconds(f[4]);
        n.sinceRenderOnProcessor = nanoseconds(f[5]);
        n.sinceRenderWaiting = nanoseconds(f[6]);
        n.sinceRender = nanoseconds(f[7]);
        return n;
    }

    struct Slot {
        std::atomic<std::uint64_t> sequence{0};  // index + 1 once written
        std::array<std::atomic<std::int64_t>, kFields> fields{};
    };
    std::array<Slot, kCapacity> m_slots{};
    std::atomic<std::uint64_t> m_written{0};
    std::uint64_t m_read = 0;  // reader thread only
};

}  // namespace tacta
