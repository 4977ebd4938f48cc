#include "KeyTyper.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>

namespace tacta::test {

namespace {
// q w e r t y u i o p a s d f g h j k l z x c v b n m as X key codes.
constexpr std::array<std::uint8_t, 26> kLetters = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40,
                                                  41, 42, 43, 44, 45, 46, 52, 53, 54, 55, 56, 57, 58};
}  // namespace

KeyTyper::KeyTyper(const QString& display)
{
    m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
}

KeyTyper::~KeyTyper()
{
    xcb_disconnect(m_connection);
}

bool KeyTyper::ok() const
{
    return !xcb_connection_has_error(m_connection);
}

void KeyTyper::tap(std::uint8_t keycode)
{
    xcb_test_fake_input(m_connection, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

bool KeyTyper::sync()
{
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    std::free(reply);
    return reply != nullptr;
}

std::int64_t KeyTyper::type(std::int64_t count, double perSecond)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / perSecond));
    // Two calls in a row are one stream of keys: the bounce rule sees no call boundary.
    auto next = m_lastStamped ? std::max(Clock::now(), *m_lastStamped + period) : Clock::now();
    std::int64_t done = 0;
    while (done < count && ok()) {
        std::this_thread::sleep_until(next);
        tap(kLetters[std::size_t(m_next++ % std::int64_t(kLetters.size()))]);
        // The server stamps the key when it reads it: wait for it to have read it.
        if (!sync())
            break;
        ++done;
        m_lastStamped = Clock::now();
        // The next goes at least a period after this one was stamped, and late
        // keys are not sent in a burst to catch up: however busy the server,
        // two keys are never stamped closer together than the period.
        next = std::max(next + period, *m_lastStamped + period);
    }
    return done;
}

}  // namespace tacta::test
