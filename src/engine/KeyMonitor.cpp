#include "engine/KeyMonitor.h"

#include "engine/KeyCodeMap.h"
#include "engine/KeyEventSink.h"
#include "platform/Log.h"

namespace tacta {

KeyMonitor::KeyMonitor(std::unique_ptr<KeyInputBackend> backend, const Clock& clock)
    : m_backend(std::move(backend)), m_clock(clock)
{
}

KeyMonitor::~KeyMonitor()
{
    stop();
}

bool KeyMonitor::start()
{
    if (m_backend->isRunning())
        return true;
    if (!m_backend->start(*this)) {
        qCWarning(lcKeys, "Key listener not started (no permission yet)");
        return false;
    }
    lastHeard = m_clock.monotonic();
    heardSinceStart = false;
    deafChecks = {};
    qCInfo(lcKeys, "Key listener started");
    return true;
}

void KeyMonitor::stop()
{
    m_backend->stop();
    clearHeld();
}

void KeyMonitor::restart(const QString& reason)
{
    stop();
    const bool ok = start();
    qCWarning(lcKeys, "Key listener restarted (%s)%s", qUtf8Printable(reason), ok ? "" : ": not allowed yet");
}

bool KeyMonitor::isRunning() const
{
    return m_backend->isRunning();
}

KeyAccess KeyMonitor::access() const
{
    return m_backend->access();
}

void KeyMonitor::keyInput(std::uint16_t evdevCode, KeyAction action, std::optional<std::chrono::nanoseconds> at)
{
    if (action != KeyAction::release) {
        // Heard, before any filtering: the liveness check only asks whether keys arrive.
        lastHeard = m_clock.monotonic();
        heardSinceStart = true;
    }
    if (action == KeyAction::repeat)
        return;
    const std::uint16_t code = keyCodeForEvdev(evdevCode).value_or(unplacedKeyCode(evdevCode));
    bool& held = m_held[code & 0xFF];

    if (code == kCapsLockKeyCode) {
        // Every press, turning it on or off, is one down and never an up.
        if (action == KeyAction::press && m_sink)
            m_sink->keyEvent(code, true, at);
        return;
    }
    if (action == KeyAction::press) {
        if (held)
            return;  // a second down without an up
        held = true;
        if (m_sink)
            m_sink->keyEvent(code, true, at);
        return;
    }
    // A modifier that is not held has nothing to release; other keys' ups
    // always pass, so a key held across a restart still sounds its release.
    if (isModifierKeyCode(code) && !held)
        return;
    held = false;
    if (m_sink)
        m_sink->keyEvent(code, false, at);
}

void KeyMonitor::pointerDown()
{
    if (m_sink)
        m_sink->pointerDownPrestart();
}

void KeyMonitor::inputLost()
{
    clearHeld();
    qCWarning(lcKeys, "Key events were lost; listening again");
}

}  // namespace tacta
