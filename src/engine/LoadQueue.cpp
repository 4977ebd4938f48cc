/*
 * Posted jobs reach the single worker through a mutex-guarded deque, and a condition variable
 * wakes it for work or shutdown.
 */
#include "engine/LoadQueue.h"

#include <pthread.h>

namespace tacta {

// The thread can start here because m_worker is declared after everything run() touches.
LoadQueue::LoadQueue()
    : m_worker([this] { run(); })
{
}

LoadQueue::~LoadQueue()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

void LoadQueue::post(std::function<void()> job)
{
    {
        std::lock_guard guard(m_lock);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void LoadQueue::run()
{
    pthread_setname_np(pthread_self(), "tacta-load");
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so post() never waits for a job to finish.
        job();
    }
}

}  // namespace tacta
