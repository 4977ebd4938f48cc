/*
 * Runs a thread with its own event loop, a periodic tick and a queue for posted work.
 * startAndWait() must come first: run() sets up the timer and the context object that post()
 * relies on, then reports ready.
 */
#include "engine/AudioThread.h"

#include "platform/Log.h"
#include "platform/ThreadPriority.h"

#include <QMetaObject>
#include <QMutex>
#include <QWaitCondition>
#include <QTimer>

#include <cstdlib>

namespace tacta {

AudioThread::AudioThread(std::function<bool()> onTick) : m_onTick(std::move(onTick))
{
    setObjectName(QStringLiteral("tacta-audio"));
    setStackSize(kStackSize);
}

AudioThread::~AudioThread()
{
    if (!stop(QDeadlineTimer(kStopTimeout)))
        abandon();
}

bool AudioThread::stop(QDeadlineTimer deadline)
{
    quit();
    return wait(deadline);
}

void AudioThread::abandon()
{
    // _Exit() ends the process without destructors or exit handlers, which could otherwise touch
    // what the stuck thread still uses.
    log::fault(lcAudio(), QStringLiteral("The sound thread did not stop; ending Tacta without it"));
    std::_Exit(EXIT_FAILURE);
}

void AudioThread::startAndWait()
{
    QMutex mutex;
    QWaitCondition ready;
    bool isReady = false;
    // Holds references to locals of this function, which therefore must not return before the
    // thread has called it.
    m_onReady = [&] {
        QMutexLocker lock(&mutex);
        isReady = true;
        ready.wakeAll();
    };
    start(QThread::HighestPriority);
    QMutexLocker lock(&mutex);
    // The flag covers a thread that was ready before the wait began, and spurious wake-ups.
    while (!isReady)
        ready.wait(&mutex);
    m_onReady = nullptr;
}

void AudioThread::post(std::function<void()> work)
{
    // Queued, so the work runs in the audio thread's event loop, even when posted from that
    // thread.
    QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

// Audio thread.
void AudioThread::wakeTick()
{
    if (m_schedule.wake() && m_timer)
        m_timer->start(int(TickSchedule::kAwake * 1000));
}

// Audio thread.
int AudioThread::nextTickInterval() const
{
    return m_timer ? m_timer->interval() : 0;
}

// Audio thread.
void AudioThread::run()
{
    QObject context;
    QTimer timer;
    // A coarse timer lets the system batch wake-ups, as the tolerance allows.
    timer.setTimerType(Qt::CoarseTimer);
    timer.setInterval(int(TickSchedule::kAwake * 1000));
    QObject::connect(&timer, &QTimer::timeout, &context, [this] { tick(); });
    timer.start();
    m_timer = &timer;
    m_context = &context;
    m_nativeId.store(kernelThreadId(), std::memory_order_release);
    m_onReady();
    exec();
    m_timer = nullptr;
}

// Audio thread.
void AudioThread::tick()
{
    // Without a callback, each tick counts as active.
    const bool active = m_onTick ? m_onTick() : true;
    const bool wasSleeping = m_schedule.sleeping;
    const double next = m_schedule.afterTick(active);
    // Awake: the timer keeps its own rhythm. Asleep: every tick pushes the next 30 s on.
    if (!active || wasSleeping)
        m_timer->start(int(next * 1000));
}

}  // namespace tacta
