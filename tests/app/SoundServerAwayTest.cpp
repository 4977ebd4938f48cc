// The sound server dies while the user types and comes back: keys sound again
// and nothing spins while it is gone, and every key typed meanwhile is counted.
// bench/serveraway prints how soon the sound is back.
#include "reliability/ServerAway.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace std::chrono_literals;

TEST(SoundServerAway, KeysSoundAgainWhenItIsBackAndNothingSpinsMeanwhile)
{
    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();

    tacta::test::ServerAway run(desktop, data.path());
    ASSERT_TRUE(run.start()) << run.failure().toStdString();
    // Away for a moment, then for longer than the engine's retry window.
    for (const auto away : {500ms, 4000ms}) {
        SCOPED_TRACE(testing::Message() << "away " << away.count() << " ms");
        const auto cycle = run.cycle(away, 30s);
        ASSERT_TRUE(cycle) << run.failure().toStdString();
        std::cout << "away " << away.count() << " ms: " << cycle->keysWhileAway << " keys, CPU "
                  << cycle->cpuWhileAway * 100 << " % of a core; sound back after "
                  << cycle->secondsToSound.value_or(-1) << " s" << std::endl;
        EXPECT_TRUE(cycle->secondsToSound) << run.app().output().toStdString();
        // Waiting for the server must not spin: a busy loop takes a whole core.
        if (away >= 2s) {
            EXPECT_LT(cycle->cpuWhileAway, 0.5);
        }
    }
    const auto counted = run.finish();
    ASSERT_TRUE(counted) << run.failure().toStdString();
    std::cout << "keys typed " << run.keysTyped() << ", counted " << *counted << std::endl;
    // Every key counts, heard or not.
    EXPECT_EQ(*counted, run.keysTyped()) << run.app().output().toStdString();
}

}  // namespace
