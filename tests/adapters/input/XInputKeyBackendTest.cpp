/*
 * Runs the XInput backend inside a KeyMonitor against a private Xvfb server, with xdotool as the
 * typist. Events pass from the server through the backend and the monitor to a recording sink, or
 * to a real KeyRouter in its place. Since they arrive by way of the event loop, the tests wait for
 * an expected number of events before comparing. One test has a second client grab the keyboard,
 * to show that keys typed meanwhile are not passed on.
 */
#include "adapters/input/XInputKeyBackend.h"

#include "support/FakeKeySink.h"
#include "engine/KeyMonitor.h"
#include "engine/KeyRouter.h"
#include "platform/SecureInput.h"
#include "support/XvfbServer.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

using namespace tacta;
using Keys = std::vector<std::pair<std::uint16_t, bool>>;

class XInputKeyBackendTest : public ::testing::Test {
protected:
    // The checks sit here and not in a constructor because a fatal assertion in SetUp() keeps the
    // test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(x.isRunning()) << "Xvfb did not start";
        monitor.setSink(&sink);
        ASSERT_TRUE(monitor.start());
    }

    // Has to come before the monitor: the backend needs the display name when it is built, and the
    // server must outlive the monitor's connection.
    test::XvfbServer x;
    test::RecordingSink sink;
    KeyMonitor monitor{std::make_unique<XInputKeyBackend>(x.display().toLocal8Bit())};
};

TEST_F(XInputKeyBackendTest, HearsKeysAndButtonsTypedIntoTheDisplay)
{
    ASSERT_TRUE(x.xdotool({"key", "a"}));
    ASSERT_TRUE(x.xdotool({"key", "shift+b"}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    ASSERT_TRUE(x.xdotool({"click", "3"}));
    ASSERT_TRUE(x.xdotool({"click", "2"}));  // middle button: no pre-start
    ASSERT_TRUE(x.xdotool({"key", "Caps_Lock", "Caps_Lock"}));

    // Left Shift is 56 and B is 11. Each of the two Caps Lock presses gives a down alone, which
    // makes eight events in all.
    const Keys expected{{0, true}, {0, false}, {56, true}, {11, true}, {11, false}, {56, false},
                        {57, true}, {57, true}};
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink.events.keys.size() >= expected.size(); }, 10000));
    // The wait above ends as soon as enough events are in. This extra moment lets surplus ones
    // arrive, so that the comparison can catch them.
    QTest::qWait(50);
    Keys keys = sink.events.keys;
    // xdotool lets go of Shift and B in either order.
    if (keys.size() == expected.size())
        std::sort(keys.begin() + 4, keys.begin() + 6, [](auto a, auto b) { return a.first < b.first; });
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(sink.events.pointerDowns, 2);
}

TEST_F(XInputKeyBackendTest, HeldKeyGivesOneDownAndOneUp)
{
    ASSERT_TRUE(x.xdotool({"keydown", "space"}));
    // A second keydown while Space is still held must not give a second down.
    ASSERT_TRUE(x.xdotool({"keydown", "space"}));
    ASSERT_TRUE(x.xdotool({"keyup", "space"}));
    // A different key afterwards shows that the stream goes on normally once Space has been let
    // go.
    ASSERT_TRUE(x.xdotool({"key", "Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink.events.keys.size() >= 4; }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(sink.events.keys, (Keys{{49, true}, {49, false}, {36, true}, {36, false}}));
}

TEST_F(XInputKeyBackendTest, ReachesTheEngineThroughTheRouter)
{
    SecureInputFlag secure;
    test::RecordingPlayer player;
    KeyRouter router(player, secure);
    // Replaces the recording sink on a monitor that is already running; no restart is needed.
    monitor.setSink(&router);
    ASSERT_TRUE(x.xdotool({"key", "a"}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.played.size() >= 2 && player.prestarts == 1; }, 10000));
    EXPECT_EQ(player.played, (Keys{{0, true}, {0, false}}));
    // The player gets both the down and the up of A, but only the press is counted, and the click
    // is not counted at all.
    EXPECT_EQ(router.pending().total, 1);
}

// Another client of the display holding the keyboard, as password prompts
// and screen lockers do.
class KeyboardGrab {
public:
    explicit KeyboardGrab(const QString& display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
    }
    ~KeyboardGrab() { xcb_disconnect(m_connection); }
    bool grab()
    {
        // xcb_connect() never returns null, so a failed connection shows only here. It has to be
        // ruled out before the setup data is used.
        if (xcb_connection_has_error(m_connection))
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
            m_connection,
            xcb_grab_keyboard(m_connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        // The reply is null if the request failed, and a reply can still carry a status that
        // refuses the grab, for instance when another client holds the keyboard.
        const bool ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        return ok;
    }
    bool release()
    {
        // The reply to a later request means the server has handled the ungrab.
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
        xcb_generic_error_t* error = nullptr;
        // The focus itself is of no interest. Waiting for this reply is what makes the call
        // synchronous, and the reply belongs to the caller, who must free it.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), &error));
        std::free(error);
        return !error && !xcb_connection_has_error(m_connection);
    }

private:
    xcb_connection_t* m_connection;
};

// What the monitor passes on is all the router hears and counts.
TEST_F(XInputKeyBackendTest, KeysTypedWhileAnotherClientGrabsTheKeyboardNeverReachTheRouter)
{
    KeyboardGrab prompt(x.display());
    // Typed before the grab, so the test also shows that the monitor was hearing keys until then.
    ASSERT_TRUE(x.xdotool({"key", "a"}));
    ASSERT_TRUE(prompt.grab());
    ASSERT_TRUE(x.xdotool({"type", "hunter2"}));
    // The release must be complete before c is typed, or c could fall under the grab as well and
    // the wait below would time out.
    ASSERT_TRUE(prompt.release());
    ASSERT_TRUE(x.xdotool({"key", "c"}));
    // Keys arrive in order: once c is in, anything typed during the grab would be too.
    const Keys expected{{0, true}, {0, false}, {8, true}, {8, false}};
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink.events.keys.size() >= expected.size(); }, 10000));
    EXPECT_EQ(sink.events.keys, expected);
}

TEST(XInputKeyBackend, NoDisplayMeansNotStarted)
{
    test::RecordingSink sink;
    // No server answers at this display, so start() has to report failure and leave the monitor
    // stopped.
    KeyMonitor monitor(std::make_unique<XInputKeyBackend>(":65000"));
    monitor.setSink(&sink);
    EXPECT_FALSE(monitor.start());
    EXPECT_FALSE(monitor.isRunning());
}

}  // namespace
