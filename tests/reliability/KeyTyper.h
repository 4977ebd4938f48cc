#pragma once

#include <QString>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace tacta::test {

// Presses keys through the X server's XTEST extension, as a keyboard would:
// the program under test hears them through its real key path.
class KeyTyper {
public:
    explicit KeyTyper(const QString& display);
    ~KeyTyper();
    KeyTyper(const KeyTyper&) = delete;
    KeyTyper& operator=(const KeyTyper&) = delete;
    bool ok() const;

    // One press and release of the X key code (evdev code + 8), sent at once.
    void tap(std::uint8_t keycode);
    // Taps `count` keys, cycling through the letter row, at most `perSecond`:
    // each is read by the server before the next is sent, at least 1/perSecond
    // later, so the server's stamps are never closer than that, also from the
    // last key of an earlier call (a late key is not made up for, so a busy
    // machine types slower). Gives the number tapped, which is `count` unless
    // the server went away.
    std::int64_t type(std::int64_t count, double perSecond);

private:
    bool sync();

    xcb_connection_t* m_connection = nullptr;
    std::int64_t m_next = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastStamped;  // the last key the server read
};

}  // namespace tacta::test
