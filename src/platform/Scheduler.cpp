/*
 * Wraps each task in a closure that checks a shared flag and the owner when due, then hands it to
 * arm, which the Qt version maps to a single-shot timer.
 */
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>

namespace tacta {

ScheduledTask Scheduler::schedule(Duration delay, QObject* owner, std::function<void()> work)
{
    auto cancelled = std::make_shared<bool>(false);
    QPointer<QObject> weakOwner(owner);
    // A null weak pointer alone could not tell a destroyed owner from none given.
    const bool hasOwner = owner != nullptr;
    arm(delay, [cancelled, weakOwner, hasOwner, work = std::move(work)] {
        if (*cancelled || (hasOwner && !weakOwner))
            return;
        *cancelled = true;  // one-shot: the handle no longer reports it as armed
        work();
    });
    return ScheduledTask(cancelled);
}

namespace {
class QtScheduler final : public Scheduler {
protected:
    void arm(Duration delay, std::function<void()> fire) override
    {
        // Rounded up so that the delay is not cut short: 1.2 ms becomes 2 ms.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay);
        QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), std::move(fire));
    }
};
}  // namespace

Scheduler& mainScheduler()
{
    static QtScheduler scheduler;
    return scheduler;
}

}  // namespace tacta
