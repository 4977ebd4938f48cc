#pragma once

#include "engine/TickSchedule.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace tacta {

// The one thread everything on the road from a key press to the mixer runs on.
// It runs its own event loop; posting a function is the only way in. A tick
// runs every second while the engine runs, every 30 s while it sleeps.
class AudioThread final : public QThread {
    Q_OBJECT
public:
    static constexpr int kStackSize = 1 << 20;
    // How long a quitting process waits for the thread before it gives up on it.
    static constexpr std::chrono::milliseconds kStopTimeout{5000};

    // Any thread. `onTick` runs on the audio thread at each tick and says
    // whether the engine still runs; without it the tick never slows down.
    explicit AudioThread(std::function<bool()> onTick = {});
    // Owner's thread. Stops the loop and waits for the thread, at most
    // kStopTimeout; a thread stuck past that ends the process (see abandon()).
    ~AudioThread() override;

    // Owner's thread, once. Starts the thread and returns once its loop and
    // timer are ready, so posted work is never lost.
    void startAndWait();
    // Owner's thread. Asks the loop to end and waits until `deadline` for the
    // thread; false when it still runs (stuck in some work).
    bool stop(QDeadlineTimer deadline);
    // Owner's thread. A thread that does not stop may still use whatever its
    // work refers to, and a running QThread cannot be destroyed: the only safe
    // way on is to end the process now. Logs why first.
    [[noreturn]] static void abandon();
    // Any thread. Runs `work` on the audio thread at its next pass.
    void post(std::function<void()> work);
    // Audio thread. A key or preview came in: back to the 1 s tick when asleep.
    void wakeTick();
    // Audio thread.
    bool isSleeping() const { return m_schedule.sleeping; }
    // Audio thread. Milliseconds until the next tick.
    int nextTickInterval() const;
    // Any thread, after startAndWait(). The kernel's id of the thread, for its priority.
    int nativeThreadId() const { return m_nativeId.load(std::memory_order_acquire); }

protected:
    void run() override;

private:
    void tick();

    std::function<bool()> m_onTick;
    TickSchedule m_schedule;
    QTimer* m_timer = nullptr;  // lives and dies on the audio thread
    QObject* m_context = nullptr;  // target for posted work, on the audio thread
    std::function<void()> m_onReady;
    std::atomic<int> m_nativeId{0};
};

}  // namespace tacta
