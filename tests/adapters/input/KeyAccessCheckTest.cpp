/*
 * Checks that KeyAccessCheck answers repeated access questions from a remembered device list. The
 * fixture wraps the fake udev in a source that counts listings and opens, and hands that wrapper
 * to the check. The tests then plug, unplug and refuse devices on the fake and compare both the
 * answer and the counts. A permission change must show without a new listing, while a device
 * change costs exactly one.
 */
#include "adapters/input/KeyAccessCheck.h"

#include "FakeInputDevices.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tacta;

// The fake udev, counting how often the devices are listed.
class CountingSource final : public InputDeviceSource {
public:
    explicit CountingSource(test::FakeInputDevices& devices) : m_devices(devices) {}
    std::vector<InputDevice> devices() override
    {
        ++listings;
        return m_devices.devices();
    }
    int changesDescriptor() override { return m_devices.changesDescriptor(); }
    std::vector<InputDeviceChange> takeChanges() override { return m_devices.takeChanges(); }
    int open(const QString& path) override
    {
        ++opens;
        return m_devices.open(path);
    }
    bool canRead(const QString& path) override { return m_devices.canRead(path); }

    int listings = 0;
    int opens = 0;

private:
    test::FakeInputDevices& m_devices;
};

class KeyAccessCheckTest : public ::testing::Test {
protected:
    KeyAccessCheckTest()
    {
        auto counting = std::make_unique<CountingSource>(devices);
        // The raw pointer is taken before the move, because the check owns the wrapper afterwards
        // and the tests still need its counters.
        source = counting.get();
        check = std::make_unique<KeyAccessCheck>(std::move(counting));
    }

    // Declared before the check, so it is destroyed after it: the wrapper inside the check holds a
    // reference to this fake.
    test::FakeInputDevices devices;
    CountingSource* source = nullptr;
    std::unique_ptr<KeyAccessCheck> check;
};

TEST_F(KeyAccessCheckTest, ManyQuestionsListTheDevicesOnceAndOpenNone)
{
    devices.plug({"/dev/input/event3", true, false}, false);
    for (int tick = 0; tick < 50; ++tick)
        ASSERT_EQ(check->access(), KeyAccess::granted);
    EXPECT_EQ(source->listings, 1);
    EXPECT_EQ(source->opens, 0);
}

TEST_F(KeyAccessCheckTest, AnswersFollowPermissionAtOnceAndDevicesOnUdevEvents)
{
    struct Step {
        const char* name;
        std::function<void()> change;
        KeyAccess expected;
        int listings;  // after the answer
    };
    // The steps build on each other, and so do the listing counts: the grant leaves the count at
    // 3, and the unplugging that follows raises it to 4.
    const Step steps[] = {
        {"nothing plugged", [] {}, KeyAccess::noKeyboard, 1},
        {"a mouse only", [&] { devices.plug({"/dev/input/event5", false, true}, true); }, KeyAccess::noKeyboard, 2},
        {"a keyboard we may not read",
         [&] {
             devices.refuseOpen = true;
             devices.plug({"/dev/input/event3", true, false}, true);
         },
         KeyAccess::notAllowed, 3},
        {"the grant arrives (no device event needed)", [&] { devices.refuseOpen = false; }, KeyAccess::granted, 3},
        {"the keyboard is unplugged", [&] { devices.unplug("/dev/input/event3", true); }, KeyAccess::noKeyboard, 4},
    };
    for (const Step& step : steps) {
        step.change();
        // A device event is seen once the event loop has read it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                (void)check->access();
                // Asking inside the wait lets a device event that has been read turn into a
                // listing. With >= a surplus listing ends the wait too, and the exact comparison
                // below then reports it.
                return source->listings >= step.listings;
            },
            10000))
            << step.name;
        EXPECT_EQ(check->access(), step.expected) << step.name;
        EXPECT_EQ(source->listings, step.listings) << step.name;
    }
    EXPECT_EQ(source->opens, 0);
}

TEST(KeyAccessCheck, WithoutASourceThereIsNothingToGrant)
{
    EXPECT_EQ(KeyAccessCheck(nullptr).access(), KeyAccess::granted);
}

}  // namespace
