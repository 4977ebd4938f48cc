#pragma once

#include "engine/TickSchedule.h"

#include <QThread>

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

    // Any thread. `onTick` runs on the audio thread at each tick and says
    // whether the engine still runs; without it the tick never slows down.
    explicit AudioThread(std::function<bool()> onTick = {});
    // Owner's thread. Stops the loop and waits for the thread.
    ~AudioThread() override;

    // Owner's thread, once. Starts the thread and returns once its loop and
    // timer are ready, so posted work is never lost.
    void startAndWait();
    // Any thread. Runs `work` on the audio thread at its next pass.
    void post(std::function<void()> work);
    // Audio thread. A key or preview came in: back to the 1 s tick when asleep.
    void wakeTick();
    // Audio thread.
    bool isSleeping() const { return m_schedule.sleeping; }
    // Audio thread. Milliseconds until the next tick.
    int nextTickInterval() const;

protected:
    void run() override;

private:
    void tick();

    std::function<bool()> m_onTick;
    TickSchedule m_schedule;
    QTimer* m_timer = nullptr;  // lives and dies on the audio thread
    QObject* m_context = nullptr;  // target for posted work, on the audio thread
    std::function<void()> m_onReady;
};

}  // namespace tacta
