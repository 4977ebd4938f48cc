#pragma once

#include "engine/KeyInput.h"
#include "platform/Clock.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace tacta {

class KeyEventSink;

// A key down that the system saw and the listener did not deliver, kept
// until a second check confirms or clears it. Times are monotonic.
struct DeafConfirmation {
    std::optional<std::chrono::nanoseconds> firstMissedKeyAt;
    friend bool operator==(const DeafConfirmation&, const DeafConfirmation&) = default;
};

// How often the liveness check may restart a deaf listener.
struct RestartBackoff {
    int quickTries = 3;
    std::chrono::nanoseconds slowInterval = std::chrono::seconds(300);
    int tries = 0;
    std::optional<std::chrono::nanoseconds> last;
    friend bool operator==(const RestartBackoff&, const RestartBackoff&) = default;
};

// Turns a backend's raw key events into one down and one up per physical
// press for the sink: auto-repeats and downs of keys already held are
// dropped, and every Caps Lock press is one down with no up. Lives on the
// audio thread; the liveness check reads and writes its public fields.
class KeyMonitor final : public KeyInputHandler {
public:
    explicit KeyMonitor(std::unique_ptr<KeyInputBackend> backend, const Clock& clock = systemClock());
    ~KeyMonitor() override;

    // Audio thread. The receiver of events; the owner clears it before the
    // sink goes away (the monitor never keeps it alive).
    void setSink(KeyEventSink* sink) { m_sink = sink; }

    // Audio thread. True when listening; false while the system refuses.
    bool start();
    // Audio thread.
    void stop();
    // Audio thread. Stop, start and log why.
    void restart(const QString& reason);
    // Audio thread.
    bool isRunning() const;
    // Audio thread.
    KeyAccess access() const;

    // Audio thread (backend callbacks).
    void keyInput(std::uint16_t evdevCode, KeyAction action,
                  std::optional<std::chrono::nanoseconds> at = std::nullopt) override;
    void pointerDown() override;
    void inputLost() override;

    // Liveness state (audio thread). `lastHeard` is the monotonic time of the
    // last key down delivered, or of the last start.
    std::chrono::nanoseconds lastHeard{0};
    bool heardSinceStart = false;
    DeafConfirmation deafChecks;
    RestartBackoff deafRestarts;

private:
    void clearHeld() { m_held.fill(false); }

    std::unique_ptr<KeyInputBackend> m_backend;
    const Clock& m_clock;
    KeyEventSink* m_sink = nullptr;
    std::array<bool, 256> m_held{};
};

}  // namespace tacta
