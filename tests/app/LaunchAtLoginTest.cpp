/*
 * Drives the launch-at-login loop against an in-memory login item service and checks that the wish
 * in AppState and the service's status end up agreeing. armLaunchAtLogin ties the two together;
 * the tests set the wish, let the event loop run through settle, then read the fake's call counts
 * and the state. A refusal flows back the other way, as a problem text and a wish reset to what
 * the service reports.
 */
#include "app/LaunchAtLogin.h"

#include "app/AppState.h"
#include "support/LogCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using tacta::LoginItemStatus;

// A call is counted even when it is refused, but the status moves only on success, so a test can
// tell an attempt from a change.
class FakeLoginItems : public tacta::LoginItemService {
public:
    LoginItemStatus status() const override { return current; }
    std::optional<QString> registerItem() override
    {
        ++registrations;
        if (failure)
            return failure;
        current = LoginItemStatus::Enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterItem() override
    {
        ++unregistrations;
        if (failure)
            return failure;
        current = LoginItemStatus::NotRegistered;
        return std::nullopt;
    }
    LoginItemStatus current = LoginItemStatus::NotRegistered;
    // While set, both calls return this text as their error; empty means they succeed.
    std::optional<QString> failure;
    int registrations = 0;
    int unregistrations = 0;
};

// Several passes, so that work posted while earlier events are handled also gets its turn before a
// test checks the outcome.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST(LaunchAtLogin, LoopBringsTheItemInLineOnlyWhenItDiffers)
{
    // RequiresApproval counts as registered: with the wish on it leads to no call, while NotFound
    // and NotRegistered each lead to one registration.
    const struct {
        bool wish;
        LoginItemStatus status;
        int registrations;
        int unregistrations;
    } cases[] = {
        {true, LoginItemStatus::Enabled, 0, 0},
        {true, LoginItemStatus::RequiresApproval, 0, 0},
        {true, LoginItemStatus::NotFound, 1, 0},
        {true, LoginItemStatus::NotRegistered, 1, 0},
        {false, LoginItemStatus::NotRegistered, 0, 0},
        {false, LoginItemStatus::NotFound, 0, 0},
        {false, LoginItemStatus::Enabled, 0, 1},
    };
    for (const auto& c : cases) {
        tacta::AppState state;
        FakeLoginItems items;
        items.current = c.status;
        tacta::LaunchAtLogin launchAtLogin(items);
        // Set before arming, so the loop has to act on the state it finds and not just on later
        // changes.
        state.setLaunchAtLogin(c.wish);
        tacta::armLaunchAtLogin(state, launchAtLogin);
        settle();
        EXPECT_EQ(items.registrations, c.registrations) << int(c.status) << c.wish;
        EXPECT_EQ(items.unregistrations, c.unregistrations) << int(c.status) << c.wish;
        EXPECT_FALSE(state.launchAtLoginProblem());
    }
}

TEST(LaunchAtLogin, RefusalShowsTheProblemTurnsTheSwitchBackAndASuccessClearsIt)
{
    tacta::AppState state;
    FakeLoginItems items;
    items.failure = QString("No permission");
    tacta::LaunchAtLogin launchAtLogin(items);
    tacta::test::LogCapture log;
    tacta::armLaunchAtLogin(state, launchAtLogin);
    state.setLaunchAtLogin(true);
    settle();
    ASSERT_TRUE(state.launchAtLoginProblem());
    EXPECT_TRUE(state.launchAtLoginProblem()->startsWith("Your desktop didn't allow Tacta to start at login (No permission)."));
    EXPECT_FALSE(state.launchAtLogin());
    // Still one: turning the switch back makes the wish match NotRegistered, so no second attempt
    // follows.
    EXPECT_EQ(items.registrations, 1);
    EXPECT_TRUE(log.contains("Launch at login failed: No permission"));

    // The refusal left the wish off, so setting it on again is a real change that starts a new
    // attempt.
    items.failure.reset();
    state.setLaunchAtLogin(true);
    settle();
    EXPECT_FALSE(state.launchAtLoginProblem());
    EXPECT_TRUE(state.launchAtLogin());
    EXPECT_EQ(items.current, LoginItemStatus::Enabled);

    items.failure = QString("Busy");
    state.setLaunchAtLogin(false);
    settle();
    ASSERT_TRUE(state.launchAtLoginProblem());
    EXPECT_EQ(*state.launchAtLoginProblem(),
              "Your desktop didn't let Tacta turn this off. Remove it in your desktop's settings under Startup Applications.");
    EXPECT_TRUE(state.launchAtLogin());  // still on, as the system says
}

TEST(LaunchAtLogin, LaunchReadsTheStatusIntoTheWish)
{
    tacta::AppState state;
    FakeLoginItems items;
    // The wish starts out opposite to the status, so the read has to overwrite it, first to off
    // and then to on.
    state.setLaunchAtLogin(true);
    tacta::readLaunchAtLoginStatus(state, items);
    EXPECT_FALSE(state.launchAtLogin());
    items.current = LoginItemStatus::RequiresApproval;
    tacta::readLaunchAtLoginStatus(state, items);
    EXPECT_TRUE(state.launchAtLogin());
}

}  // namespace
