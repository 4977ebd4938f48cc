#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSocketNotifier;
struct xcb_connection_t;

namespace tacta {

// An independent ear for the deaf check while keys come from evdev on an X11
// session: the X server's raw key presses tell when the system last saw a key
// down, heard by our listener or not. Records only the time, never the key.
// Main thread.
class X11KeyWitness final : public QObject {
    Q_OBJECT
public:
    // Null when the display cannot be reached or lacks XInput 2.
    static std::unique_ptr<X11KeyWitness> connect(const QString& display, const Clock& clock = systemClock());
    ~X11KeyWitness() override;

    // Main thread. Seconds since the last key down; none before the first one.
    std::optional<double> secondsSinceLastKeyDown();

Q_SIGNALS:
    // Main thread. The server saw a key go down (not a repeat).
    void keyDown();

private:
    X11KeyWitness(xcb_connection_t* connection, std::uint8_t opcode, const Clock& clock);
    void readEvents();

    xcb_connection_t* m_connection;
    std::uint8_t m_opcode;
    const Clock& m_clock;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::optional<std::chrono::nanoseconds> m_lastKeyDown;
};

}  // namespace tacta
