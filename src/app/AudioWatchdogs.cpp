/*
 * Keeps the key listener, the audio thread and the output buffer working, driven by one timer that
 * re-arms itself after each tick. A tick refreshes the key access, counts late output cycles,
 * checks the audio thread's heartbeat and, if keys may be heard, has the audio thread check for a
 * deaf listener. The interval depends on the key access and on whether the engine rests, and a key
 * down can cut a long wait short. The decisions come from helper rules; the methods here collect
 * the inputs and carry out the result.
 */
#include "app/AudioController.h"

#include "app/AppState.h"
#include "adapters/pulse/AudioDevices.h"
#include "engine/AudioThread.h"
#include "engine/KeyMonitor.h"
#include "engine/SoundEngine.h"
#include "app/RestartRecord.h"
#include "model/StoredJson.h"
#include "model/WriteFailure.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SecureInput.h"

#include <algorithm>

namespace tacta {

using namespace std::chrono_literals;

void AudioController::permissionTick()
{
    if (!m_state)
        return;
    // Written first, because hasAccessibility() is read from the same state on the next line.
    m_state->setKeyAccess(m_services.keyAccess());
    const bool trusted = m_state->hasAccessibility();
    const bool secure = m_secureInput.isOn();
    m_state->setSecureInputActive(secure);
    const auto now = m_clock.monotonic();
    if (secure)
        m_secureInputSeenAt = now;

    // Runs before the access check, so the buffer is looked after even when no keys can be heard.
    pollOverloads();
    if (!trusted) {
        m_wasTrusted = false;
        checkHeartbeat();
        return;
    }
    // An empty m_wasTrusted is not equal to false, so a first tick that already has access doesn't
    // count as a change. Only a tick without access followed by one with it does.
    const bool becameTrusted = m_wasTrusted == false;
    m_wasTrusted = true;
    checkHeartbeat();
    if (m_sessionInactive)
        return;  // the listener stays closed until this user comes back
    const auto seenAt = m_secureInputSeenAt;
    const std::optional<double> sinceKey =
        m_services.secondsSinceLastKeyDown ? m_services.secondsSinceLastKeyDown() : std::nullopt;
    // The time of the last key and of secure input are taken on the main thread, while the secure
    // input flag and the clock are read again on the audio thread, so they are current when the
    // block runs.
    performOnAudioThread([this, becameTrusted, seenAt, sinceKey] {
        checkDeaf(*m_monitor, becameTrusted, m_secureInput.isOn(), seenAt, sinceKey, m_clock.monotonic());
    });
}

void AudioController::schedulePermissionTimer()
{
    // A state that has been destroyed counts as no access.
    const bool trusted = m_state && m_state->hasAccessibility();
    armPermissionTimer(WatchdogRhythm::interval(trusted, m_engineResting));
}

void AudioController::armPermissionTimer(std::chrono::milliseconds interval)
{
    // Cancelled first, so that there is never more than one pending tick. The interval is stored
    // for keyDownSeen() to compare with.
    m_permissionTimer.cancel();
    m_permissionInterval = interval;
    m_permissionTimer = m_scheduler.schedule(interval, this, [this] {
        permissionTick();
        schedulePermissionTimer();
    });
}

void AudioController::setEngineResting(bool resting)
{
    if (resting == m_engineResting)
        return;
    // Going to rest leaves the running timer alone; the longer interval is first used when the
    // next tick re-arms it.
    m_engineResting = resting;
    // Playing again: the watchdogs take their awake rhythm now, not after
    // the rest of a long wait.
    if (!resting)
        keyDownSeen();
}

void AudioController::keyDownSeen()
{
    // Re-arms only when the current wait is longer than the awake rhythm. If every key did so,
    // fast typing would keep pushing the tick ahead and it might never come.
    if (m_started && m_permissionInterval > WatchdogRhythm::kAwake)
        armPermissionTimer(WatchdogRhythm::kAwake);
}

void AudioController::checkHeartbeat()
{
    const auto now = m_clock.monotonic();
    const Heartbeat beat = m_heartbeat.read();
    switch (heartbeatAction(beat, now, m_launchedAt, m_restarting, lastAutomaticRestart(), wallSeconds())) {
    case HeartbeatAction::wait:
        return;
    case HeartbeatAction::sendProbe:
        // Recorded before the answer is posted, or a quick answer could arrive ahead of its probe.
        // A stuck audio thread never runs the answer, and a later tick finds the probe still open.
        m_heartbeat.sendProbe(now);
        performOnAudioThread([this] { m_heartbeat.answer(); });
        return;
    case HeartbeatAction::relaunch:
        // Set before the relaunch and passed to heartbeatAction(), so later ticks know that a
        // restart is under way. The record is also written first, since this process may not get
        // another chance.
        m_restarting = true;
        storeAutomaticRestart(wallSeconds());
        log::fault(lcAudio(), QStringLiteral("The sound thread stopped responding; restarting Tacta"));
        m_services.relaunch();
        return;
    }
}

void AudioController::restartKeyListener(const QString& reason)
{
    // Asks the service directly instead of the state, whose value can be as old as the last tick.
    if (!m_started || m_sessionInactive || m_services.keyAccess() != KeyAccess::granted)
        return;
    performOnAudioThread([this, reason] { m_monitor->restart(reason); });
}

void AudioController::handleWake()
{
    if (!m_started)
        return;
    // The engine is woken whatever the key access; the listener restart has its own conditions.
    performOnAudioThread([this] { m_engine->wake(); });
    restartKeyListener(QStringLiteral("computer woke up"));
}

void AudioController::watchOverloads()
{
    if (!m_started)
        return;
    // Stays empty when nothing is bound and no default is known. A bound device wins over the
    // default.
    std::optional<QString> device;
    if (m_boundDevice && *m_boundDevice)
        device = **m_boundDevice;
    else if (m_services.devices && !m_services.devices->defaultOutputUid().isEmpty())
        device = m_services.devices->defaultOutputUid();
    if (device == m_overloadDevice)
        return;
    // Late cycles counted on the old device no longer matter.
    pollOverloads();
    m_overloadDevice = device;
    m_lateCyclesSeen = m_engine->lateCycleCount();
}

void AudioController::pollOverloads()
{
    if (!m_started)
        return;
    const std::uint64_t count = m_engine->lateCycleCount();
    // A counter that went backwards gives 0 instead of a huge unsigned number: with 40 seen and 3
    // read, nothing is fresh, and the next poll counts from 3.
    const std::uint64_t fresh = count > m_lateCyclesSeen ? count - m_lateCyclesSeen : 0;
    m_lateCyclesSeen = count;
    const auto now = m_clock.monotonic();
    const std::uint64_t pauses = m_engine->idlePauseCount();
    // However many cycles were late, at most kLimit are fed to the rule per poll. Once it asks for
    // the larger buffer, the rest are dropped and tick() is not called in that poll.
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(fresh, OverloadWindow::kLimit); ++i) {
        if (m_bufferRule.late(now, pauses) == BufferSizeRule::Step::larger) {
            qCWarning(lcAudio, "Sound output keeps running dry; using a larger buffer");
            performOnAudioThread([this] { m_engine->switchToSaferBuffer(); });
            return;
        }
    }
    // Read before tick(), so the log names the wait that has just ended even if the step changes
    // it.
    const auto quiet = std::chrono::duration_cast<std::chrono::minutes>(m_bufferRule.quietNeeded());
    switch (m_bufferRule.tick(now, pauses)) {
    case BufferSizeRule::Step::shorterAfterQuiet:
        qCWarning(lcAudio, "Sound output ran on time for %d minutes; trying the short buffer again",
                  int(quiet.count()));
        break;
    case BufferSizeRule::Step::shorterAfterPause:
        qCWarning(lcAudio, "Sound output paused; trying the short buffer again");
        break;
    default:
        return;
    }
    // Both shorter steps end up here; any other result has already returned.
    performOnAudioThread([this] { m_engine->returnToShortBuffer(); });
}

double AudioController::wallSeconds() const
{
    // Wall time, because the record is read by a later process and a monotonic clock need not be
    // comparable across a reboot.
    return std::chrono::duration<double>(m_clock.wall().time_since_epoch()).count();
}

// A missing or unreadable record gives 0.0, the clock's epoch, so it looks like a restart long
// ago.
double AudioController::lastAutomaticRestart() const
{
    // Read on every heartbeat tick: it must never block, whatever lies there.
    return readRestartRecord(m_services.restartRecordFile, kLastRestartKey).value_or(0.0);
}

// A failed write is only logged, and the relaunch in checkHeartbeat() goes ahead regardless.
void AudioController::storeAutomaticRestart(double wallSeconds) const
{
    // Without the record the next run cannot space its relaunches: say so.
    if (!writeFileAtomically(m_services.restartRecordFile, restartRecordText(kLastRestartKey, wallSeconds)))
        qCCritical(lcAudio, "Saving the restart record failed: %s",
                   qUtf8Printable(writeFailureDescription(m_services.restartRecordFile)));
}

}  // namespace tacta
