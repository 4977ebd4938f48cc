/*
 * Holds back a write until a timer fires, keeping just the latest closure. The debouncer cancels
 * and rearms its timer at each request, while the throttler leaves the first timer running and
 * swaps the closure under it. Both end in runPending, which does nothing when no write waits.
 */
#include "model/DelayedWriters.h"

namespace tacta {

namespace {
void runPending(WriteClosure& pending)
{
    if (!pending)
        return;
    // Moved out and cleared before the call, so a write that schedules another does not wipe its
    // successor.
    WriteClosure write = std::move(pending);
    pending = nullptr;
    write();
}
}  // namespace

DebouncedWriter::DebouncedWriter(std::chrono::milliseconds delay, Scheduler& scheduler)
    : m_delay(delay), m_scheduler(scheduler)
{
}

void DebouncedWriter::schedule(WriteClosure write)
{
    m_work.cancel();
    m_pending = std::move(write);
    m_work = m_scheduler.schedule(m_delay, this, [this] { flush(); });
}

void DebouncedWriter::flush()
{
    m_work.cancel();
    m_work = {};
    runPending(m_pending);
}

ThrottledWriter::ThrottledWriter(std::chrono::milliseconds interval, Scheduler& scheduler)
    : m_interval(interval), m_scheduler(scheduler)
{
}

void ThrottledWriter::schedule(WriteClosure write)
{
    m_pending = std::move(write);
    if (m_scheduled)
        return;
    m_scheduled = true;
    m_scheduler.schedule(m_interval, this, [this] { fire(); });
}

void ThrottledWriter::fire()
{
    m_scheduled = false;
    runPending(m_pending);
}

void ThrottledWriter::discardPending()
{
    m_scheduled = false;
    m_pending = nullptr;
}

void ThrottledWriter::flush()
{
    m_scheduled = false;
    runPending(m_pending);
}

}  // namespace tacta
