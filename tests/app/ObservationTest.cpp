/*
 * Checks the loop that runs a body, notes which AppState properties it read, and runs it again
 * after one of them changes. Re-runs are posted, not made inside the setter, so a test changes
 * values, calls runPostedWork() and then compares runCount(). No event loop runs here, which lets
 * a test see the moment between a change and its re-run.
 */
#include "app/AppState.h"
#include "app/Observation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using tacta::AppState;
using tacta::keepObserving;
using tacta::ObservationLoop;

namespace {

void runPostedWork()
{
    // Delivers queued calls for any receiver, and no other kind of event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

class Observing : public ::testing::Test {
protected:
    AppState state;
    QObject owner;
};

TEST_F(Observing, RunsAtOnceAndAgainAfterAChangeOfWhatItRead)
{
    double seen = -1;
    ObservationLoop* loop = keepObserving(&owner, [&] { seen = state.volume(); });
    EXPECT_EQ(loop->runCount(), 1);
    EXPECT_DOUBLE_EQ(seen, 0.7);

    state.setVolume(0.3);
    EXPECT_EQ(loop->runCount(), 1) << "the re-run waits for a later turn";
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 2);
    EXPECT_DOUBLE_EQ(seen, 0.3);
}

TEST_F(Observing, SeveralChangesInOneTurnGiveOneRunThatSeesThemAll)
{
    double volume = 0;
    bool keyUp = true;
    ObservationLoop* loop = keepObserving(&owner, [&] {
        volume = state.volume();
        keyUp = state.keyUpSounds();
    });
    state.setVolume(0.1);
    state.setVolume(0.2);
    state.setKeyUpSounds(false);
    // Three setter calls have posted a single re-run. The second delivery below finds nothing left
    // over.
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 2);
    EXPECT_DOUBLE_EQ(volume, 0.2);
    EXPECT_FALSE(keyUp);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 2);
}

TEST_F(Observing, IgnoresPropertiesItDidNotRead)
{
    ObservationLoop* loop = keepObserving(&owner, [&] { (void)state.volume(); });
    state.setStereoWidth(0.1);
    state.setIsEnabled(false);
    state.setVolume(0.7);  // equal: no change
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 1);
}

TEST_F(Observing, AValueReadOnlyUnderAConditionCountsOnlyWhileItHolds)
{
    // The set of properties is gathered anew on each run. While muteOnCall is false the body never
    // reaches micInUse; once a run has read it, a change counts, until a run skips it again.
    ObservationLoop* loop = keepObserving(&owner, [&] {
        if (state.muteOnCall())
            (void)state.micInUse();
    });
    state.setMicInUse(true);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 1) << "micInUse was not read";

    state.setMuteOnCall(true);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 2);
    state.setMicInUse(false);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 3) << "now micInUse was read";

    state.setMuteOnCall(false);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 4);
    state.setMicInUse(true);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 4) << "micInUse is no longer read";
}

TEST_F(Observing, TheBodysOwnWritesDoNotRunItAgain)
{
    // The body reads and writes the same property, which would loop forever if its own write
    // counted. The first run takes 0 to 1; the outside write of 10 brings one more run, which
    // leaves 11.
    ObservationLoop* loop = keepObserving(&owner, [&] { state.setKeysToday(state.keysToday() + 1); });
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 1);
    EXPECT_EQ(state.keysToday(), 1);
    state.setKeysToday(10);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 2);
    EXPECT_EQ(state.keysToday(), 11);
}

TEST_F(Observing, EndsWithItsOwner)
{
    int runs = 0;
    auto shortLived = std::make_unique<QObject>();
    keepObserving(shortLived.get(), [&] {
        ++runs;
        (void)state.volume();
    });
    state.setVolume(0.2);
    // The change above has already posted a re-run, so this covers queued work as well as later
    // changes.
    shortLived.reset();  // a re-run already posted must not run either
    runPostedWork();
    state.setVolume(0.4);
    runPostedWork();
    EXPECT_EQ(runs, 1);
}

TEST_F(Observing, SurvivesTheObservedObjectGoingAway)
{
    auto other = std::make_unique<AppState>();
    ObservationLoop* loop = keepObserving(&owner, [&] {
        if (other)
            (void)other->volume();
    });
    // Destroying the observed object is not a change: it causes no re-run.
    other.reset();
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 1);
}

TEST_F(Observing, ReadsOutsideALoopRecordNothing)
{
    ObservationLoop* loop = keepObserving(&owner, [&] {
        // The read happens inside the body, but untracked() keeps it from being noted, so the
        // volume change below starts nothing.
        tacta::observation::untracked([&] { return state.volume(); });
    });
    (void)state.isEnabled();
    state.setVolume(0.5);
    state.setIsEnabled(false);
    runPostedWork();
    EXPECT_EQ(loop->runCount(), 1);
}

}  // namespace
