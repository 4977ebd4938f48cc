#pragma once

// Load on the machine, as other programs would make it: busy loops at normal
// priority, and threads held to one processor to share it with them.

#include <sched.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace tacta::test {

// Holds `thread` (0: the calling one) to processor `cpu` alone.
inline bool pinToProcessor(pid_t thread, int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return ::sched_setaffinity(thread, sizeof set, &set) == 0;
}

// Lets `thread` run on every processor again.
inline bool unpin(pid_t thread)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    for (unsigned cpu = 0; cpu < std::thread::hardware_concurrency(); ++cpu)
        CPU_SET(cpu, &all);
    return ::sched_setaffinity(thread, sizeof all, &all) == 0;
}

// `count` threads spinning at normal priority while alive, on processor `cpu`
// alone when given; all of them run once the constructor returns.
class BusyLoops {
public:
    explicit BusyLoops(int count, std::optional<int> cpu = std::nullopt)
    {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this, cpu] {
                if (cpu)
                    pinToProcessor(0, *cpu);
                m_started.fetch_add(1);
                std::uint64_t x = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x * 6364136223846793005u + 1442695040888963407u;
                m_sink.fetch_add(x, std::memory_order_relaxed);
            });
        while (m_started.load() < count)
            std::this_thread::yield();
    }
    ~BusyLoops()
    {
        m_stop.store(true);
        for (auto& t : m_threads)
            t.join();
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_started{0};
    std::atomic<std::uint64_t> m_sink{0};
    std::vector<std::thread> m_threads;
};

// Keeps `thread` from its processor for `busy` in every `busy + rest` while
// alive: the thread is held to processor `cpu`, where a loop spins for `busy`
// and rests for `rest`, over and over. The loop goes first at real-time
// priority where the system allows it, which holds whatever else the machine
// is doing; otherwise `thread` is put below every normal thread (the idle
// policy), which holds on a machine that is otherwise quiet. Two normal
// threads are no good: the scheduler lets one that mostly sleeps, as a
// render thread does, run as soon as it wakes.
class ThreadHeldUp {
public:
    ThreadHeldUp(pid_t thread, int cpu, std::chrono::microseconds busy, std::chrono::microseconds rest)
        : m_thread(thread)
    {
        m_policy = ::sched_getscheduler(thread);
        ::sched_getparam(thread, &m_param);
        if (m_policy < 0 || !pinToProcessor(thread, cpu))
            return;
        std::atomic<int> realtime{-1};
        m_loop = std::thread([this, cpu, busy, rest, &realtime] {
            pinToProcessor(0, cpu);
            sched_param param{};
            param.sched_priority = 1;
            realtime.store(::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0 ? 1 : 0);
            std::uint64_t x = 0;
            while (!m_stop.load(std::memory_order_relaxed)) {
                const auto until = std::chrono::steady_clock::now() + busy;
                while (std::chrono::steady_clock::now() < until)
                    x = x * 6364136223846793005u + 1442695040888963407u;
                std::this_thread::sleep_for(rest);
            }
            m_sink.store(x, std::memory_order_relaxed);
        });
        while (realtime.load() < 0)
            std::this_thread::yield();
        m_realtime = realtime.load() == 1;
        sched_param idle{};
        m_holding = m_realtime || ::sched_setscheduler(thread, SCHED_IDLE, &idle) == 0;
    }
    ~ThreadHeldUp()
    {
        m_stop.store(true);
        if (m_loop.joinable())
            m_loop.join();
        if (!m_realtime && m_holding)
            ::sched_setscheduler(m_thread, m_policy, &m_param);
        unpin(m_thread);
    }
    ThreadHeldUp(const ThreadHeldUp&) = delete;
    ThreadHeldUp& operator=(const ThreadHeldUp&) = delete;

    bool holding() const { return m_holding; }

private:
    pid_t m_thread;
    int m_policy = -1;
    sched_param m_param{};
    bool m_realtime = false;
    bool m_holding = false;
    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_sink{0};
    std::thread m_loop;
};

}  // namespace tacta::test
