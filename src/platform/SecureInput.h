#pragma once

#include <atomic>

namespace tacta {

// Whether secure keyboard input is on: the screen is locked or our login
// session is inactive. The session watcher sets it; the key router reads it
// on every key, so reading is one relaxed atomic load and nothing else.
class SecureInputFlag {
public:
    // Any thread.
    bool isOn() const noexcept { return m_on.load(std::memory_order_relaxed); }
    // Any thread.
    void set(bool on) noexcept { m_on.store(on, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_on{false};
};

// The process-wide flag. Tests make their own.
SecureInputFlag& secureInputFlag();

}  // namespace tacta
