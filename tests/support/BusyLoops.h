#pragma once

// Load on the machine, as other programs would make it: busy loops at normal
// priority, and threads held to one processor to share it with them.

#include <sched.h>
#include <sys/types.h>

#include <atomic>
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

}  // namespace tacta::test
