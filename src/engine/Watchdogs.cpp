#include "engine/Watchdogs.h"

#include <algorithm>
#include <cmath>

namespace tacta {

using namespace std::chrono_literals;

HeartbeatAction heartbeatAction(const Heartbeat& beat, std::chrono::nanoseconds now,
                                std::chrono::nanoseconds launchedAt, bool restarting, double lastRestartWall,
                                double wallNow, const RelaunchRules& rules)
{
    if (!beat.pendingSince)
        return HeartbeatAction::sendProbe;
    if (now - *beat.pendingSince <= beat.limit)
        return HeartbeatAction::wait;
    if (restarting || now - launchedAt <= rules.grace)
        return HeartbeatAction::wait;
    const double since = wallNow - lastRestartWall;
    if (lastRestartWall != 0 && since >= 0 && since <= rules.spacingSeconds)
        return HeartbeatAction::wait;
    return HeartbeatAction::relaunch;
}

DeafAction deafCheck(const DeafCheckInput& in, DeafConfirmation& pending, RestartBackoff& backoff)
{
    if (in.becameTrusted)
        return DeafAction::restartGranted;
    if (!in.listening)
        return DeafAction::start;

    const std::optional<double> t = in.secondsSinceLastKeyDown;
    const auto pressedAt = [&] {
        return in.now - std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(*t));
    };
    if (in.secureInputNow || !t || !std::isfinite(*t) || *t < 0 || *t >= 10.0
        || pressedAt() <= std::max(in.lastHeard, in.secureInputSeenAt) + 2s) {
        pending.firstMissedKeyAt.reset();
        return DeafAction::none;
    }

    const auto missedAt = pressedAt();
    if (!pending.firstMissedKeyAt) {
        pending.firstMissedKeyAt = missedAt;
        return DeafAction::none;
    }
    if (missedAt <= *pending.firstMissedKeyAt)
        return DeafAction::none;

    pending.firstMissedKeyAt.reset();
    if (in.heardSinceStart)
        backoff.tries = 0;
    if (backoff.tries >= backoff.quickTries && backoff.last && in.now - *backoff.last < backoff.slowInterval)
        return DeafAction::none;
    backoff.tries += 1;
    backoff.last = in.now;
    return DeafAction::restartDeaf;
}

void checkDeaf(KeyMonitor& monitor, bool becameTrusted, bool secureInputNow,
               std::chrono::nanoseconds secureInputSeenAt, std::optional<double> secondsSinceLastKeyDown,
               std::chrono::nanoseconds now)
{
    DeafCheckInput input;
    input.becameTrusted = becameTrusted;
    input.listening = monitor.isRunning();
    input.secureInputNow = secureInputNow;
    input.secondsSinceLastKeyDown = secondsSinceLastKeyDown;
    input.now = now;
    input.secureInputSeenAt = secureInputSeenAt;
    input.lastHeard = monitor.lastHeard;
    input.heardSinceStart = monitor.heardSinceStart;
    switch (deafCheck(input, monitor.deafChecks, monitor.deafRestarts)) {
    case DeafAction::none:
        break;
    case DeafAction::start:
        monitor.start();
        break;
    case DeafAction::restartGranted:
        monitor.restart(QStringLiteral("permission granted again"));
        break;
    case DeafAction::restartDeaf:
        monitor.restart(QStringLiteral("keys stopped arriving"));
        break;
    }
}

bool OverloadWindow::note(std::chrono::nanoseconds now)
{
    std::erase_if(m_times, [&](std::chrono::nanoseconds t) { return now - t >= kWindow; });
    m_times.push_back(now);
    if (m_times.size() < kLimit || m_switched)
        return false;
    m_switched = true;
    return true;
}

}  // namespace tacta
