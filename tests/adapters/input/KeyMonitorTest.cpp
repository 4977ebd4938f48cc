/*
 * Drives KeyMonitor through a real EvdevKeyBackend with records written to fake devices, and
 * checks what reaches a recording sink. Records travel through the Qt event loop, so every test
 * that writes to a device has to wait before it compares. For keys, feed() does this by sending a
 * sentinel key after the records and cutting it off the result. The tests cover the cleaning of
 * the key stream, lost events, vanishing devices, access answers and what start, stop and restart
 * keep or forget.
 */
#include "engine/KeyMonitor.h"

#include "FakeInputDevices.h"
#include "support/FakeKeySink.h"
#include "adapters/input/EvdevKeyBackend.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"

#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace tacta;
using test::keyEvent;
using test::synDropped;
using test::synReport;
using Keys = std::vector<std::pair<std::uint16_t, bool>>;

const QString kKeyboard = QStringLiteral("/dev/input/event3");
const QString kMouse = QStringLiteral("/dev/input/event5");
// Pressed and released after each case; its arrival means the case's own
// records have all been read.
constexpr unsigned short kSentinel = KEY_F20;
// The code under which the sink receives KEY_F20. No case may use that key itself, or feed() would
// stop too early.
constexpr std::uint16_t kSentinelCode = 90;

class KeyMonitorTest : public ::testing::Test {
protected:
    KeyMonitorTest()
    {
        auto source = std::make_unique<test::FakeInputDevices>();
        // Kept before ownership moves through the backend into the monitor. The pointer stays
        // valid as long as the monitor lives.
        devices = source.get();
        devices->plug({kKeyboard, true, false}, false);
        devices->plug({kMouse, false, true}, false);
        auto evdev = std::make_unique<EvdevKeyBackend>(std::move(source));
        backend = evdev.get();
        monitor = std::make_unique<KeyMonitor>(std::move(evdev), clock);
        monitor->setSink(&sink);
    }

    // Writes the records and the sentinel, waits for the sentinel and gives
    // what the sink received before it.
    Keys feed(std::initializer_list<input_event> events)
    {
        // Dropping earlier events first keeps an old sentinel from ending the wait at once.
        sink.events.keys.clear();
        devices->write(kKeyboard, events);
        devices->write(kKeyboard, {keyEvent(kSentinel, 1), keyEvent(kSentinel, 0), synReport()});
        // The release is the last record written, so seeing it at the end means that everything
        // before it has passed through the monitor.
        const std::pair<std::uint16_t, bool> last{kSentinelCode, false};
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sink.events.keys.empty() && sink.events.keys.back() == last; }));
        Keys keys = sink.events.keys;
        // Cuts off the sentinel's down and up. The size check matters when the wait timed out with
        // fewer than two events, since the subtraction would wrap around.
        if (keys.size() >= 2)
            keys.resize(keys.size() - 2);
        return keys;
    }

    test::FakeClock clock;
    test::RecordingSink sink;
    test::FakeInputDevices* devices = nullptr;
    EvdevKeyBackend* backend = nullptr;
    std::unique_ptr<KeyMonitor> monitor;
};

TEST_F(KeyMonitorTest, CleansTheKeyStream)
{
    struct Case {
        const char* name;
        std::initializer_list<input_event> events;
        Keys expected;
    };
    // Caps Lock gives a down for each press and never an up, so its five records become two downs.
    // An up without a down is dropped for a modifier but passed on for Enter. Keys with no place
    // get 128 plus the low seven bits of their evdev code: KEY_PLAYPAUSE is 164, 164 & 0x7F is 36,
    // and 128 + 36 gives 164 again.
    const Case cases[] = {
        {"held key with repeats",
         {keyEvent(KEY_A, 1), synReport(), keyEvent(KEY_A, 2), keyEvent(KEY_A, 2), synReport(), keyEvent(KEY_A, 0)},
         {{0, true}, {0, false}}},
        {"second down before the up",
         {keyEvent(KEY_S, 1), keyEvent(KEY_S, 1), keyEvent(KEY_S, 1), keyEvent(KEY_S, 0)},
         {{1, true}, {1, false}}},
        {"left and right shift",
         {keyEvent(KEY_LEFTSHIFT, 1), keyEvent(KEY_RIGHTSHIFT, 1), keyEvent(KEY_RIGHTSHIFT, 0),
          keyEvent(KEY_LEFTSHIFT, 0)},
         {{56, true}, {60, true}, {60, false}, {56, false}}},
        {"caps lock on and off",
         {keyEvent(KEY_CAPSLOCK, 1), keyEvent(KEY_CAPSLOCK, 2), keyEvent(KEY_CAPSLOCK, 0), keyEvent(KEY_CAPSLOCK, 1),
          keyEvent(KEY_CAPSLOCK, 0)},
         {{57, true}, {57, true}}},
        {"modifier released without a press", {keyEvent(KEY_LEFTCTRL, 0)}, {}},
        {"other key released without a press", {keyEvent(KEY_ENTER, 0)}, {{36, false}}},
        {"keys with no place pass on from 128",
         {keyEvent(KEY_PLAYPAUSE, 1), keyEvent(KEY_PLAYPAUSE, 2), keyEvent(KEY_PLAYPAUSE, 0), keyEvent(KEY_MENU, 1),
          keyEvent(KEY_MENU, 1), keyEvent(KEY_MENU, 0), keyEvent(KEY_BRIGHTNESSUP, 1)},
         {{128 + (KEY_PLAYPAUSE & 0x7F), true},
          {128 + (KEY_PLAYPAUSE & 0x7F), false},
          {128 + (KEY_MENU & 0x7F), true},
          {128 + (KEY_MENU & 0x7F), false},
          {128 + (KEY_BRIGHTNESSUP & 0x7F), true}}},
        {"other buttons", {keyEvent(BTN_MIDDLE, 1), keyEvent(BTN_TOUCH, 1), keyEvent(BTN_EXTRA, 1)}, {}},
        {"enter, space and backspace",
         {keyEvent(KEY_ENTER, 1), keyEvent(KEY_SPACE, 1), keyEvent(KEY_BACKSPACE, 1), keyEvent(KEY_DELETE, 1)},
         {{36, true}, {49, true}, {51, true}, {117, true}}},
    };
    ASSERT_TRUE(monitor->start());
    // All cases run through one started monitor, so a key left down in one case is still held in
    // the next. A new case must not press such a key again, as its down would be swallowed as a
    // repeat.
    for (const Case& c : cases)
        EXPECT_EQ(feed(c.events), c.expected) << c.name;
    EXPECT_EQ(sink.events.pointerDowns, 0);
}

TEST_F(KeyMonitorTest, LeftAndRightButtonDownsPrestart)
{
    ASSERT_TRUE(monitor->start());
    devices->write(kMouse, {keyEvent(BTN_LEFT, 1), keyEvent(BTN_LEFT, 0), keyEvent(BTN_MIDDLE, 1),
                            keyEvent(BTN_RIGHT, 1), synReport()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink.events.pointerDowns == 2; }));
    // An empty feed still sends the sentinel, so this shows that the mouse buttons produced no key
    // events.
    EXPECT_TRUE(feed({}).empty());
    // Of the three button downs only left and right count; the middle one and the left release add
    // nothing.
    EXPECT_EQ(sink.events.pointerDowns, 2);
}

TEST_F(KeyMonitorTest, AfterDroppedEventsAHeldKeyCanGoDownAgain)
{
    test::LogCapture log;
    ASSERT_TRUE(monitor->start());
    EXPECT_EQ(feed({keyEvent(KEY_A, 1), synReport()}), (Keys{{0, true}}));
    // A is still held here, as no release was written. If the monitor kept that state after the
    // loss, the next down of A would pass for a repeat and never reach the sink.
    devices->write(kKeyboard, {synDropped(), keyEvent(KEY_B, 1)});
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("Key events were lost; listening again"); }));
    EXPECT_EQ(feed({keyEvent(KEY_A, 1), synReport()}), (Keys{{0, true}}));
    // Listening again must open both devices once more. The paths are sorted so that the
    // comparison does not depend on the order in which they were opened.
    auto paths = backend->openPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<QString>{kKeyboard, kMouse}));
}

TEST_F(KeyMonitorTest, AVanishedDeviceIsClosedAndComesBackOnHotPlug)
{
    ASSERT_TRUE(monitor->start());
    EXPECT_EQ(feed({keyEvent(KEY_A, 1), synReport()}), (Keys{{0, true}}));

    devices->unplug(kKeyboard, false);  // reads hit end of file before udev says anything
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend->openPaths() == std::vector<QString>{kMouse}; }));

    // This time the change is announced, which is what makes the running backend open the device
    // again without a restart.
    devices->plug({kKeyboard, true, false}, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend->openPaths().size() == 2; }));
    // What was held on the lost device is forgotten.
    EXPECT_EQ(feed({keyEvent(KEY_A, 1), synReport()}), (Keys{{0, true}}));

    // Losing the mouse must not stop the monitor while the keyboard is still open.
    devices->unplug(kMouse, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend->openPaths() == std::vector<QString>{kKeyboard}; }));
    EXPECT_TRUE(monitor->isRunning());
}

TEST_F(KeyMonitorTest, AccessTellsNoKeyboardFromNotAllowed)
{
    // Access can be asked before the monitor was ever started.
    EXPECT_EQ(monitor->access(), KeyAccess::granted);
    devices->refuseOpen = true;
    EXPECT_EQ(monitor->access(), KeyAccess::notAllowed);
    EXPECT_FALSE(monitor->start());
    devices->refuseOpen = false;
    // The mouse is still plugged in, but it does not count as a keyboard: the answer is noKeyboard
    // even though opening is allowed again, and start() fails as well.
    devices->unplug(kKeyboard, false);
    EXPECT_EQ(monitor->access(), KeyAccess::noKeyboard);
    EXPECT_FALSE(monitor->start());
    EXPECT_FALSE(monitor->isRunning());
}

TEST_F(KeyMonitorTest, StartAndRestartKeepTheLivenessFields)
{
    test::LogCapture log;
    // Moves the clock off its initial reading, so that lastHeard can only match if start() really
    // set it.
    clock.advance(std::chrono::seconds(5));
    ASSERT_TRUE(monitor->start());
    EXPECT_EQ(monitor->lastHeard, clock.monotonic());
    EXPECT_FALSE(monitor->heardSinceStart);

    // Without this step lastHeard would equal the start time whether or not the key had updated
    // it.
    clock.advance(std::chrono::seconds(1));
    feed({keyEvent(KEY_A, 1), keyEvent(KEY_A, 0)});
    EXPECT_TRUE(monitor->heardSinceStart);
    EXPECT_EQ(monitor->lastHeard, clock.monotonic());

    monitor->restart("screen unlocked");
    EXPECT_FALSE(monitor->heardSinceStart);
    // The second restart has to fail to open the devices. It leaves the monitor stopped and logs
    // the reason with "not allowed yet".
    devices->refuseOpen = true;
    monitor->restart("back to this user");
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_TRUE(log.contains("Key listener restarted (screen unlocked)"));
    EXPECT_TRUE(log.contains("Key listener restarted (back to this user): not allowed yet"));
}

TEST_F(KeyMonitorTest, StopForgetsWhatIsHeld)
{
    ASSERT_TRUE(monitor->start());
    EXPECT_EQ(feed({keyEvent(KEY_A, 1), synReport()}), (Keys{{0, true}}));
    // A is down at this point. The same down is accepted after the new start only because stop()
    // cleared the held keys.
    monitor->stop();
    ASSERT_TRUE(monitor->start());
    EXPECT_EQ(feed({keyEvent(KEY_A, 1), synReport()}), (Keys{{0, true}}));
}

TEST_F(KeyMonitorTest, NoSinkDropsEventsQuietly)
{
    monitor->setSink(nullptr);
    ASSERT_TRUE(monitor->start());
    // Called directly, without the backend or a device. With no sink set, both calls must return
    // without reaching the fixture's sink.
    monitor->keyInput(KEY_A, KeyAction::press);
    monitor->pointerDown();
    EXPECT_TRUE(sink.events.keys.empty());
}

}  // namespace
