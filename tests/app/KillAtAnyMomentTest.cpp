// The real program killed with SIGKILL while it writes every document it keeps:
// each reads back whole afterwards and the statistics keep what was written.
// bench/killsafety runs the same with hundreds of kills and prints the figures.
#include "reliability/KillRun.h"
#include "reliability/StoredDocuments.h"
#include "support/AudioFiles.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <iostream>
#include <random>

namespace {

using namespace std::chrono_literals;

TEST(KillAtAnyMoment, EveryDocumentReadsBackWholeAndNoSavedKeyIsLost)
{
    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
    const QString sound = data.file("drill.wav");
    ASSERT_TRUE(tacta::test::writeAudioFile(sound, tacta::test::sine(0.3, 440, 0.5f), 44100, 2,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_16));

    const std::uint32_t seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const QString folder = data.file("Tacta");
    tacta::test::KillRun run(desktop, folder, sound, seed);
    // Kills early in the launch, in the first rounds and later on.
    for (const auto latest : {0ms, 300ms, 700ms, 1500ms, 2500ms, 4000ms}) {
        ASSERT_TRUE(run.life(latest)) << run.problems().join('\n').toStdString();
    }
    std::cout << run.report().toStdString() << std::endl;
    EXPECT_TRUE(run.problems().isEmpty()) << run.problems().join('\n').toStdString();
    EXPECT_GT(run.figures().rounds, 0) << "the drill never finished a round";

    // What the kills left starts cleanly and is what the next run reads.
    tacta::test::TactaProcess app(desktop, folder);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    EXPECT_TRUE(app.quit());
    EXPECT_FALSE(app.output().contains("Unreadable")) << app.output().toStdString();
    const auto after = tacta::test::StoredDocuments::read(folder);
    EXPECT_TRUE(after.problems.isEmpty()) << after.problems.join('\n').toStdString();
    EXPECT_GE(after.keyCount.value_or(0), run.figures().keysSaved);
    for (const char* document : {"settings.json", "stats.json", "profiles/default.json",
                                    "UserSounds/user-sounds.json"})
        EXPECT_TRUE(after.present.contains(document)) << document;
}

}  // namespace
