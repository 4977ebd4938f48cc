#pragma once

#include "engine/KeyMonitor.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

namespace tacta {

// The audio thread's liveness probe. Times are monotonic.
struct Heartbeat {
    std::chrono::nanoseconds limit = std::chrono::seconds(20);
    std::optional<std::chrono::nanoseconds> pendingSince;  // none: no probe outstanding
};

// The probe shared by the main thread (sends, reads) and the audio thread
// (answers). Neither side holds the lock while calling out.
class HeartbeatBox {
public:
    // Any thread.
    Heartbeat read() const
    {
        std::lock_guard guard(m_lock);
        return m_beat;
    }
    // Main thread.
    void sendProbe(std::chrono::nanoseconds now)
    {
        std::lock_guard guard(m_lock);
        m_beat.pendingSince = now;
    }
    // Audio thread.
    void answer()
    {
        std::lock_guard guard(m_lock);
        m_beat.pendingSince.reset();
    }

private:
    mutable std::mutex m_lock;
    Heartbeat m_beat;
};

enum class HeartbeatAction { sendProbe, wait, relaunch };

// When an automatic relaunch may happen.
struct RelaunchRules {
    std::chrono::nanoseconds grace = std::chrono::seconds(60);  // after launch
    double spacingSeconds = 600;                                  // between relaunches
};

// Pure rule of one heartbeat check. `lastRestartWall` is the stored wall time
// (seconds since 1970) of the last automatic relaunch, 0 for never; a time in
// the future (a clock set back) does not hold the relaunch back.
HeartbeatAction heartbeatAction(const Heartbeat& beat, std::chrono::nanoseconds now,
                                std::chrono::nanoseconds launchedAt, bool restarting, double lastRestartWall,
                                double wallNow, const RelaunchRules& rules = {});

// How often the main thread's watchdog tick (trust, heartbeat, deaf check)
// runs: every 1.5 s while keys cannot be heard yet, every 5 s while they can,
// and every 30 s while the engine rests, so a program idle in the tray sleeps.
struct WatchdogRhythm {
    static constexpr std::chrono::milliseconds kWaitingForAccess{1500};
    static constexpr std::chrono::milliseconds kAwake{5000};
    static constexpr std::chrono::milliseconds kResting{30000};

    static std::chrono::milliseconds interval(bool trusted, bool engineResting)
    {
        if (!trusted)
            return kWaitingForAccess;
        return engineResting ? kResting : kAwake;
    }
};

// Everything one deaf check looks at. Times are monotonic.
struct DeafCheckInput {
    bool becameTrusted = false;
    bool listening = false;  // the key listener runs
    bool secureInputNow = false;
    // How long ago the system saw its last key down, heard or not; none when
    // this session has no witness, and then no key ever counts as missed.
    std::optional<double> secondsSinceLastKeyDown;
    std::chrono::nanoseconds now{0};
    std::chrono::nanoseconds secureInputSeenAt{0};
    std::chrono::nanoseconds lastHeard{0};
    bool heardSinceStart = false;
};

enum class DeafAction { none, start, restartGranted, restartDeaf };

// Pure rule of one deaf check; updates the pending miss and the back-off.
DeafAction deafCheck(const DeafCheckInput& input, DeafConfirmation& pending, RestartBackoff& backoff);

// Audio thread. Runs the deaf check on the monitor and acts on it.
void checkDeaf(KeyMonitor& monitor, bool becameTrusted, bool secureInputNow,
               std::chrono::nanoseconds secureInputSeenAt, std::optional<double> secondsSinceLastKeyDown,
               std::chrono::nanoseconds now);

// Counts output overloads (late render cycles): three within 60 s ask, once, for the
// larger buffer. Main thread.
class OverloadWindow {
public:
    static constexpr std::chrono::nanoseconds kWindow = std::chrono::seconds(60);
    static constexpr std::size_t kLimit = 3;

    // True exactly once: when this overload makes three within the window.
    bool note(std::chrono::nanoseconds now);
    bool switched() const { return m_switched; }

private:
    std::vector<std::chrono::nanoseconds> m_times;
    bool m_switched = false;
};

}  // namespace tacta
