#pragma once

// What the latency benches measure against: busy loops that load the
// machine (support/BusyLoops.h), and the floor a bare real-time thread sees on it.

#include "support/BusyLoops.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tacta::bench {

// The machine's own floor: a bare thread at real-time `priority` sleeping
// 2 ms at a time, and how late each wake-up comes. What it sees no
// scheduling of ours can beat.
class WakeProbe {
public:
    explicit WakeProbe(int priority)
        : m_thread([this, priority] {
              using namespace std::chrono;
              sched_param param{};
              param.sched_priority = priority;
              m_realtime = ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0;
              while (!m_stop.load(std::memory_order_relaxed)) {
                  const auto before = steady_clock::now();
                  std::this_thread::sleep_for(milliseconds(2));
                  const double late = duration<double, std::milli>(steady_clock::now() - before - milliseconds(2)).count();
                  std::lock_guard guard(m_lock);
                  m_late.push_back(late);
              }
          })
    {
    }
    ~WakeProbe() { stop(); }
    void stop()
    {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
    }
    bool realtime() const { return m_realtime; }
    // How late each wake-up since the last take() came, in ms.
    std::vector<double> take()
    {
        std::lock_guard guard(m_lock);
        return std::exchange(m_late, {});
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_realtime{false};
    std::mutex m_lock;
    std::vector<double> m_late;
    std::thread m_thread;
};

}  // namespace tacta::bench
