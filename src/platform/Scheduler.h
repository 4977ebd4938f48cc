#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QPointer>

class QObject;

namespace tacta {

// A one-shot task armed on a scheduler. Cancelling is idempotent; a task that
// already ran or was cancelled does nothing more. Dropping the handle does not
// cancel the task.
class ScheduledTask {
public:
    ScheduledTask() = default;
    explicit ScheduledTask(std::shared_ptr<bool> cancelled) : m_cancelled(std::move(cancelled)) {}
    void cancel() const
    {
        if (m_cancelled)
            *m_cancelled = true;
    }
    bool isArmed() const { return m_cancelled && !*m_cancelled; }

private:
    std::shared_ptr<bool> m_cancelled;
};

// Runs closures later on the main thread. The owner is held weakly: when it is
// destroyed before the task is due, the task does nothing.
class Scheduler {
public:
    using Duration = std::chrono::nanoseconds;
    virtual ~Scheduler() = default;
    // Main thread.
    ScheduledTask schedule(Duration delay, QObject* owner, std::function<void()> work);

protected:
    // Calls fire() once, `delay` from now, on the main thread.
    virtual void arm(Duration delay, std::function<void()> fire) = 0;
};

// The real scheduler on the Qt event loop of the main thread.
Scheduler& mainScheduler();

}  // namespace tacta
