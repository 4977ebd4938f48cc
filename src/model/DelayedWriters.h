#pragma once

#include "platform/Scheduler.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace tacta {

using WriteClosure = std::function<void()>;

// Writes once, `delay` after the last of a burst of requests, with the last
// closure. Main thread only.
class DebouncedWriter : public QObject {
public:
    DebouncedWriter(std::chrono::milliseconds delay, Scheduler& scheduler = mainScheduler());

    void schedule(WriteClosure write);
    // Runs the pending write now, if any; the armed task never runs.
    void flush();
    bool isPending() const { return bool(m_pending); }

private:
    std::chrono::milliseconds m_delay;
    Scheduler& m_scheduler;
    ScheduledTask m_work;
    WriteClosure m_pending;
};

// Writes once per interval: a burst gives one write, `interval` after its
// first request, with the last closure. Main thread only.
class ThrottledWriter : public QObject {
public:
    ThrottledWriter(std::chrono::milliseconds interval, Scheduler& scheduler = mainScheduler());

    void schedule(WriteClosure write);
    // Before sleep and at quit. A timer still armed is left alone; when it
    // fires it runs whatever was scheduled after the flush, or nothing.
    void flush();
    // Drops the pending write unrun and clears the armed flag, as flush does.
    void discardPending();
    bool isPending() const { return bool(m_pending); }

private:
    void fire();

    std::chrono::milliseconds m_interval;
    Scheduler& m_scheduler;
    WriteClosure m_pending;
    bool m_scheduled = false;
};

}  // namespace tacta
