/*
 * Runs PackLoader::load against real WAV files in a temporary folder and checks the returned pack,
 * its problem list and its log lines. The usual path is to write constant-level sounds, build a
 * manifest in memory that names them, load it, then read the press and release arrays by slot
 * number. A constant signal has an RMS equal to its level, so the level tells which file ended up
 * in a slot. The last two tests touch no files and build a LoadedPack and the loader's errors
 * directly.
 */
#include "model/PackLoader.h"

#include "support/AudioFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tacta;
using tacta::test::TempDir;

namespace {

using Files = std::vector<std::string>;

// The press and release arrays are indexed by the numeric value of the slot.
std::size_t index(Slot slot)
{
    return static_cast<std::size_t>(slot);
}

class PackLoaderTest : public ::testing::Test {
protected:
    // GoogleTest's ASSERT macros can't be used in a constructor, so a failed mkpath is recorded as
    // a failure but the test body still runs.
    PackLoaderTest() { EXPECT_TRUE(QDir().mkpath(folder())); }

    QString folder() const { return m_dir.path() + "/pack"; }
    std::string folderPath() const { return folder().toStdString(); }
    // Passing 0 frames writes a file that holds no audio, which the test of unusable files depends
    // on.
    void sound(const QString& name, float level, long frames = 480)
    {
        test::writeConstantWav(folder() + "/" + name, frames, level);
    }

    // Sets only what these tests need. Without a release argument the manifest has no release map
    // at all, which is not the same as an empty one.
    static PackManifest manifest(PackManifest::FileLists press, std::optional<PackManifest::FileLists> release = {})
    {
        PackManifest m;
        m.id = "testpack";
        m.name = "Test pack";
        m.press = std::move(press);
        m.release = std::move(release);
        return m;
    }

    // The pack folder sits one level below this directory, which leaves room for a file outside
    // the pack but still in the temporary tree.
    TempDir m_dir;
};

TEST_F(PackLoaderTest, HomeRowOnlyFillsEveryKeyGroup)
{
    sound("a.wav", 0.5f);
    sound("b.wav", 0.25f);
    test::LogCapture log;

    const LoadedPackPtr pack = PackLoader::load(manifest({{"R2", {"a.wav", "b.wav"}}}), folderPath(), true);

    const SampleSetPtr& home = pack->press()[index(Slot::r2)];
    ASSERT_EQ(home->takes().size(), 2u);
    // Every group names the home-row files, each decoded once.
    for (const SampleSetPtr& set : pack->press())
        EXPECT_EQ(set->takes(), home->takes());
    // Without a release map the release slots hold null, not a set without takes, so readers of
    // this array must check the pointer.
    for (const SampleSetPtr& set : pack->release())
        EXPECT_EQ(set, nullptr);
    EXPECT_TRUE(pack->problems().empty());
    // The takes have RMS 0.5 and 0.25, and the reference is 0.5, not their mean of 0.375.
    EXPECT_FLOAT_EQ(pack->referenceRMS(), 0.5f);
    // The three variants come from the last load argument being true; with false there is one, as
    // a later test shows.
    EXPECT_EQ(home->takes()[0]->variants().size(), 3u);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(PackLoaderTest, MissingHomeRowBorrowsTheFirstLoadedSet)
{
    sound("space.wav", 0.3f);
    test::LogCapture log;

    // Both home-row files are missing, so SPACE is the only key that yields a take. The other
    // slots then point at that same set, not at a copy.
    const LoadedPackPtr pack = PackLoader::load(
        manifest({{"R2", {"gone1.wav", "gone2.wav"}}, {"SPACE", {"space.wav"}}}), folderPath(), true);

    const SampleSetPtr& space = pack->press()[index(Slot::space)];
    ASSERT_EQ(space->takes().size(), 1u);
    for (const SampleSetPtr& set : pack->press())
        EXPECT_EQ(set, space);
    EXPECT_EQ(pack->problems(), (Files{"gone1.wav", "gone2.wav"}));
    // Two failed files give one summary record, not one record each.
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].category, "packs");
    EXPECT_EQ(log.records()[0].level, log::Level::Error);
    EXPECT_EQ(log.records()[0].message, "Pack testpack: 2 unreadable file(s)");
}

// A pack without a single usable file throws instead of returning. The caller learns of it from
// the exception alone, as the log stays empty.
TEST_F(PackLoaderTest, NothingLoadsMeansAnEmptyPackAndNoLogLine)
{
    test::LogCapture log;
    try {
        PackLoader::load(manifest({{"R2", {"gone.wav"}}, {"ENTER", {"also-gone.wav"}}}), folderPath(), true);
        // Reached only if load returns; without this line the test would pass when nothing is
        // thrown.
        ADD_FAILURE() << "loaded";
    } catch (const PackLoaderError& error) {
        EXPECT_EQ(error.kind(), PackLoaderError::Kind::emptyPack);
        EXPECT_EQ(error.errorDescription(), "Pack testpack has no sounds");
    }
    EXPECT_TRUE(log.records().empty()) << log.lines().join("\n").toStdString();
}

TEST_F(PackLoaderTest, NamesLeadingOutOfThePackAreNeverOpened)
{
    sound("good.wav", 0.2f);
    // This file exists and is readable, so a loader that followed either path to it would produce
    // a second take at level 0.9.
    test::writeConstantWav(m_dir.path() + "/outside.wav", 480, 0.9f);
    const std::string absolute = (m_dir.path() + "/outside.wav").toStdString();

    // "sub/../good.wav" would resolve to a file inside the pack, yet it is refused because the
    // name is judged by its text. Only the plain "good.wav" yields a take.
    const LoadedPackPtr pack = PackLoader::load(
        manifest({{"R2", {"../outside.wav", absolute, "sub/../good.wav", "good.wav"}}}), folderPath(), true);

    const SampleSetPtr& home = pack->press()[index(Slot::r2)];
    ASSERT_EQ(home->takes().size(), 1u);
    EXPECT_FLOAT_EQ(home->takes()[0]->rms(), 0.2f);
    EXPECT_EQ(pack->problems(), (Files{"../outside.wav", absolute, "sub/../good.wav"}));
}

TEST_F(PackLoaderTest, PackFilePathJoinsAsText)
{
    EXPECT_EQ(PackLoader::packFilePath("/p/pack", "R2/a.wav"), "/p/pack/R2/a.wav");
    EXPECT_EQ(PackLoader::packFilePath("/p/pack/", "a.wav"), "/p/pack/a.wav");
    // "..hidden.wav" is refused although it only starts with two dots, so the rule reaches beyond
    // whole ".." path parts. The name with a zero byte needs its explicit length of 3, or the
    // string would end after "a".
    for (const std::string& name :
         std::vector<std::string>{"", "/etc/passwd", "..", "a/../../b.wav", "..hidden.wav", std::string("a\0b", 3)})
        EXPECT_EQ(PackLoader::packFilePath("/p/pack", name), std::nullopt) << name;
}

TEST_F(PackLoaderTest, UnusableFilesAreProblemsOnceEach)
{
    sound("good.wav", 0.2f);
    QFile text(folder() + "/text.wav");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound");
    text.close();
    // Unlike text.wav this is a proper sound file, but it has no frames and counts as unusable
    // too.
    sound("nothing.wav", 0.0f, 0);

    const LoadedPackPtr pack
        = PackLoader::load(manifest({{"R2", {"good.wav", "text.wav", "nothing.wav"}}, {"R0", {"text.wav", "good.wav"}}},
                                    PackManifest::FileLists{{"GENERIC", {"nothing.wav"}}}),
                           folderPath(), true);

    // text.wav is named by R2 and R0, and nothing.wav by R2 and GENERIC, yet each is listed once.
    EXPECT_EQ(pack->problems(), (Files{"text.wav", "nothing.wav"}));
    EXPECT_EQ(pack->press()[index(Slot::r0)]->takes().size(), 1u);
    // GENERIC names only a file without audio, so the release slots become null as if there were
    // no release map.
    for (const SampleSetPtr& set : pack->release())
        EXPECT_EQ(set, nullptr);
}

TEST_F(PackLoaderTest, EachFileIsDecodedOnceAndSharedAcrossSets)
{
    sound("down.wav", 0.4f);
    sound("up.wav", 0.1f);
    sound("enter-up.wav", 0.2f);

    const LoadedPackPtr pack
        = PackLoader::load(manifest({{"R2", {"down.wav", "down.wav"}}, {"ENTER", {"up.wav"}}},
                                    PackManifest::FileLists{{"GENERIC", {"up.wav"}}, {"ENTER", {"enter-up.wav"}}}),
                           folderPath(), true);

    const auto& home = pack->press()[index(Slot::r2)]->takes();
    ASSERT_EQ(home.size(), 2u);
    // A name listed twice stays two takes, both pointing at one decoded sample. These checks
    // compare pointers, not audio.
    EXPECT_EQ(home[0], home[1]);
    const SamplePtr up = pack->press()[index(Slot::enter)]->takes().at(0);
    ASSERT_NE(pack->release()[index(Slot::r1)], nullptr);
    // R1 has no release list and takes GENERIC, which shares the sample that ENTER uses for its
    // press.
    EXPECT_EQ(pack->release()[index(Slot::r1)]->takes().at(0), up);
    // ENTER has its own release list, which wins over GENERIC: level 0.2, not 0.1.
    EXPECT_FLOAT_EQ(pack->release()[index(Slot::enter)]->takes().at(0)->rms(), 0.2f);
    EXPECT_EQ(pack->release()[index(Slot::space)]->takes().at(0), up);
}

TEST_F(PackLoaderTest, UnpitchedLoadKeepsOneVariant)
{
    sound("a.wav", 0.5f, 1000);
    const LoadedPackPtr pack = PackLoader::load(manifest({{"R2", {"a.wav"}}}), folderPath(), false);
    const SamplePtr sample = pack->press()[0]->takes().at(0);
    ASSERT_EQ(sample->variants().size(), 1u);
    // Index 1 is requested though there is a single variant, and the full 1000 frames come back.
    EXPECT_EQ(sample->variant(1).size(), 1000u);
}

TEST(LoadedPack, ReferenceLoudnessWithoutHomeRowTakes)
{
    std::array<SampleSetPtr, LoadedPack::kSlotCount> press;
    // The sets exist but hold no takes, so there is no loudness to measure and the reference falls
    // back to 0.1.
    press.fill(std::make_shared<const SampleSet>(std::vector<SamplePtr>{}));
    const LoadedPack pack({}, press, {}, {});
    EXPECT_FLOAT_EQ(pack.referenceRMS(), 0.1f);
}

TEST(PackLoaderError, Messages)
{
    EXPECT_EQ(PackLoaderError::missingFile("a.wav").errorDescription(), "Missing sound file a.wav");
    EXPECT_EQ(PackLoaderError::emptyPack("cream").errorDescription(), "Pack cream has no sounds");
    EXPECT_STREQ(PackLoaderError::unreadable("x.wav").what(), "Can't read x.wav");
}

}  // namespace
