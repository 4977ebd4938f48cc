#pragma once

namespace tacta {

// The audio thread's tick rhythm: every second while the engine runs, every
// 30 s while it sleeps, back to every second on the next key.
struct TickSchedule {
    static constexpr double kAwake = 1.0;     // seconds
    static constexpr double kAsleep = 30.0;   // seconds
    static constexpr double kTolerance = 0.25;

    bool sleeping = false;

    // Audio thread. After a tick whose handler said whether work goes on:
    // seconds until the next tick.
    double afterTick(bool active)
    {
        sleeping = !active;
        return active ? kAwake : kAsleep;
    }
    // Audio thread. A key or preview: true when the timer must be moved to now + 1 s.
    bool wake()
    {
        if (!sleeping)
            return false;
        sleeping = false;
        return true;
    }
};

}  // namespace tacta
