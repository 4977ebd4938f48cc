#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace tacta {

// One serial worker ("tacta-load") for key-table builds and preview buffers:
// jobs run one at a time in the order they were posted, so builds and
// previews never overlap and the builder needs no lock.
class LoadQueue {
public:
    LoadQueue();
    // Owner's thread. Drops the jobs not yet begun, waits for the running one.
    ~LoadQueue();
    LoadQueue(const LoadQueue&) = delete;
    LoadQueue& operator=(const LoadQueue&) = delete;

    // Any thread.
    void post(std::function<void()> job);

private:
    void run();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_worker;
};

// The newest requested build, shared by the main thread (writes) and the
// load queue (reads) so a stale build ends before it starts. A stale build
// that was to forget the cached user sounds leaves that to the next one.
class BuildCounter {
public:
    // Any thread.
    void set(int value)
    {
        std::lock_guard guard(m_lock);
        m_value = value;
    }
    // Any thread.
    int value() const
    {
        std::lock_guard guard(m_lock);
        return m_value;
    }
    // Load queue: a dropped build had user sounds to forget.
    void carryUserSoundsChange()
    {
        std::lock_guard guard(m_lock);
        m_userSoundsChanged = true;
    }
    // Load queue: whether a dropped build left user sounds to forget; clears it.
    bool takeUserSoundsChange()
    {
        std::lock_guard guard(m_lock);
        return std::exchange(m_userSoundsChanged, false);
    }

private:
    mutable std::mutex m_lock;
    int m_value = 0;
    bool m_userSoundsChanged = false;
};

}  // namespace tacta
