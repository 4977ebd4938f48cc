/*
 * Checks how a profile becomes a table with a press sound, release sound, gain and flags for each
 * key, and how previews are put together from it. The fixture writes small packs of WAV files
 * whose lengths differ, builds a catalogue and a builder on first use, and keeps both for the rest
 * of the test. The builder carries state from one build to the next: the loaded pack, its last
 * problem and a cache of override sounds. Several tests therefore build twice and compare. The
 * last test runs on the packs that come with the program.
 */
#include "model/KeyTableBuilder.h"

#include "model/AudioFileReader.h"
#include "model/KeyInfo.h"
#include "model/PackCatalog.h"
#include "model/PackLoaderError.h"
#include "model/Profile.h"
#include "model/WavWriter.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using tacta::AudioBuffer;
using tacta::KeyOverride;
using tacta::KeyTable;
using tacta::KeyTableBuilder;
using tacta::PackLoaderError;
using tacta::Profile;
using tacta::ReleaseSetting;
using tacta::SoundRef;

namespace {

// Sound files are told apart by their length in frames.
using Files = std::map<QString, std::size_t>;
using Lists = std::map<QString, QStringList>;

// Letters, which get a shorter cut for long sounds, and other keys, which do not.
constexpr std::uint16_t kA = 0, kS = 1, kSpace = 49, kReturn = 36, kBackspace = 51;

// Turns slot names and their files into the object form of a manifest's press and release entries.
QJsonObject listsJson(const Lists& lists)
{
    QJsonObject o;
    for (const auto& [key, files] : lists)
        o.insert(key, QJsonArray::fromStringList(files));
    return o;
}

class KeyTableBuilderTest : public ::testing::Test {
protected:
    // Holds the folders Packs and FunPacks. The user's sounds live elsewhere, so the two kinds of
    // path cannot be mixed up unnoticed.
    QString resources() const { return dir.file("res"); }
    QString userSounds() const { return dir.file("data/UserSounds"); }

    void writeSound(const QString& path, std::size_t frames)
    {
        QDir().mkpath(QFileInfo(path).path());
        // A constant level, so a fade or a stretch of silence shows in single samples.
        const std::vector<float> samples(frames, 0.25f);
        tacta::PackLoader::writeWAV(samples, path.toStdString());
    }

    // The lists need not match the files: a name in press or release without an entry in files
    // makes a pack with a missing sound. Without a release value the manifest has no such entry at
    // all.
    void addPack(const QString& kind, const QString& id, const QString& name, const QString& type,
                 const Lists& press, const std::optional<Lists>& release, const Files& files)
    {
        const QString folder = resources() + "/" + kind + "/" + id;
        QDir().mkpath(folder);
        QJsonObject manifest{
            {"id", id},
            {"name", name},
            {"type", type},
            {"description", "test pack"},
            {"swatch", "336699"},
            {"source", QJsonObject{{"name", "tests"}, {"license", "CC0"}}},
            {"press", listsJson(press)},
        };
        if (release)
            manifest.insert("release", listsJson(*release));
        QFile f(folder + "/manifest.json");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(manifest).toJson());
        for (const auto& [file, frames] : files)
            writeSound(folder + "/" + file, frames);
    }

    // Holy Panda: home row 1000 frames, space 1100, two Enter takes, one key-up sound.
    void addHolyPanda()
    {
        // There is no list for R0, R1, R3, R4 or BACKSPACE, so those keys have to borrow the home
        // row's sound.
        addPack("Packs", "holypanda", "Holy Panda", "tactile",
                {{"R2", {"r2.wav"}}, {"SPACE", {"space.wav"}}, {"ENTER", {"enter1.wav", "enter2.wav"}}},
                Lists{{"GENERIC", {"up.wav"}}},
                {{"r2.wav", 1000}, {"space.wav", 1100}, {"enter1.wav", 1200}, {"enter2.wav", 1300},
                 {"up.wav", 600}});
    }
    void addQuiet()  // no key-up sounds
    {
        addPack("Packs", "quiet", "Quiet", "linear", {{"R2", {"q.wav"}}}, std::nullopt, {{"q.wav", 700}});
    }
    void addBroken()
    {
        // The manifest names gone.wav but no file is written, so the catalogue knows the pack
        // while none of its sounds can load.
        addPack("Packs", "broken", "Broken Switch", "linear", {{"R2", {"gone.wav"}}}, std::nullopt, {});
    }
    void addFunPack()
    {
        // 144,000 frames are 3 s at 48 kHz, longer than both cuts applied to such sounds.
        addPack("FunPacks", "boing", "Boing", "fun", {}, std::nullopt, {{"boing.wav", 144'000}});
    }

    // Made at the first call, so a test adds its packs before that. Later calls return the same
    // builder, which lets its cache and last problem carry over.
    KeyTableBuilder& builder()
    {
        if (!m_builder) {
            m_catalog = std::make_unique<tacta::PackCatalog>(resources());
            m_builder = std::make_unique<KeyTableBuilder>(*m_catalog, userSounds(), [this](const std::string& path) {
                // Counts the decoding of single sounds. Loading a base pack does not pass through
                // here, so the tests expect counts of override sounds alone.
                ++decodes;
                return tacta::PackLoader::readMono48k(path);
            });
        }
        return *m_builder;
    }

    // The overrides are given by key code and stored under the text that Profile::keyText makes of
    // it.
    static Profile profile(const QString& basePack, std::map<std::uint16_t, KeyOverride> overrides = {})
    {
        Profile p;
        p.id = "test";
        p.name = "Test";
        p.basePack = basePack;
        for (const auto& [code, o] : overrides)
            p.overrides.insert(Profile::keyText(code), o);
        return p;
    }

    // By default the key has no release sound and plays at full volume.
    static KeyOverride sound(const QString& press, ReleaseSetting release = ReleaseSetting::none(), double volume = 1)
    {
        KeyOverride o;
        o.press = press;
        o.release = release;
        o.volume = volume;
        return o;
    }

    // Length of the unaltered first take of a set; 0 for none.
    static std::size_t frames(const tacta::SampleSetPtr& set)
    {
        // Variant 1 is the unaltered speed; variants 0 and 2 of a pitched sound have other lengths
        // and would not match the file.
        const AudioBuffer* buffer = KeyTableBuilder::pickSample(set, 0, 1);
        return buffer ? buffer->size() : 0;
    }

    tacta::test::TempDir dir;
    int decodes = 0;

private:
    // Declared before the builder that is constructed with it, so it is destroyed after it.
    std::unique_ptr<tacta::PackCatalog> m_catalog;
    std::unique_ptr<KeyTableBuilder> m_builder;
};

}  // namespace

TEST_F(KeyTableBuilderTest, BasePackFillsEveryKey)
{
    addHolyPanda();
    const KeyTable table = builder().build(profile("holypanda"));
    ASSERT_TRUE(builder().pack());
    EXPECT_FALSE(builder().lastProblem());
    EXPECT_EQ(frames(table.press[kA]), 1000u);
    EXPECT_EQ(frames(table.press[kSpace]), 1100u);
    // Both files of the ENTER list become takes of one set.
    EXPECT_EQ(table.press[kReturn]->takes().size(), 2u);
    EXPECT_EQ(frames(table.press[kBackspace]), 1000u);  // no list of its own: the home row's
    EXPECT_EQ(frames(table.press[127]), 1000u);
    // The single GENERIC list serves as the release sound of all keys, and without overrides gain
    // and flags keep their plain values.
    for (int code = 0; code < KeyTable::kKeyCount; ++code) {
        EXPECT_EQ(frames(table.release[code]), 600u) << code;
        EXPECT_EQ(table.gain[code], 1.0f);
        EXPECT_FALSE(table.exclusive[code]);
        EXPECT_TRUE(table.pitched[code]);
    }
    // Pack sounds carry the three speed variants.
    EXPECT_EQ(table.press[kA]->takes().front()->variants().size(), 3u);
}

TEST_F(KeyTableBuilderTest, UnknownBasePackPlaysHolyPandaSilently)
{
    addHolyPanda();
    addQuiet();
    tacta::test::LogCapture log;
    const KeyTable table = builder().build(profile("no-such-pack"));
    EXPECT_EQ(builder().pack()->manifest().id, "holypanda");
    // The id that was asked for is kept beside the pack that really plays.
    EXPECT_EQ(builder().packRequestedId(), "no-such-pack");
    // An id the catalogue does not know is no problem to report, unlike a known pack that fails to
    // load.
    EXPECT_FALSE(builder().lastProblem());
    EXPECT_EQ(frames(table.press[kA]), 1000u);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(KeyTableBuilderTest, WithoutHolyPandaAnUnknownBaseIsTheEmptyPackError)
{
    // The quiet pack could be loaded, yet it is not tried: for an unknown base Holy Panda is the
    // one substitute.
    addQuiet();
    try {
        builder().build(profile("no-such-pack"));
        // Reached only when build did not throw.
        FAIL() << "no error";
    } catch (const PackLoaderError& error) {
        EXPECT_EQ(error.kind(), PackLoaderError::Kind::emptyPack);
        EXPECT_EQ(error.errorDescription(), "Pack no-such-pack has no sounds");
    }
}

TEST_F(KeyTableBuilderTest, BrokenBasePackFallsBackWithTheReplacementText)
{
    addHolyPanda();
    addBroken();
    const KeyTable table = builder().build(profile("broken"));
    EXPECT_EQ(builder().pack()->manifest().id, "holypanda");
    EXPECT_EQ(builder().packRequestedId(), "broken");
    // The pack that failed, the one that plays instead, and the unreadable files, of which a
    // complete replacement lists none.
    const KeyTableBuilder::PackProblem expected{"broken", "holypanda", {}};
    ASSERT_EQ(builder().lastProblem(), expected);
    EXPECT_EQ(builder().problemMessage(expected),
              "Broken Switch couldn't be loaded, so Holy Panda plays instead. Reinstalling Tacta repairs it.");
    EXPECT_EQ(frames(table.press[kA]), 1000u);

    // The loaded pack stays, and its problem is reported again, while the base is the same.
    const auto loaded = builder().pack();
    builder().build(profile("broken"));
    // Compares pointers: the second build keeps the pack object and does not load it again.
    EXPECT_EQ(builder().pack(), loaded);
    EXPECT_EQ(builder().lastProblem(), expected);
}

TEST_F(KeyTableBuilderTest, BrokenHolyPandaFallsBackToTheFirstSwitchPackInCatalogueOrder)
{
    // The order tried is holypanda, then linear packs by name, then tactile ones: Broken Switch
    // fails, Quiet loads, and Zed is not needed.
    addPack("Packs", "holypanda", "Holy Panda", "tactile", {{"R2", {"gone.wav"}}}, std::nullopt, {});
    addBroken();  // linear, sorts first, fails too
    addPack("Packs", "zed", "Zed", "tactile", {{"R2", {"z.wav"}}}, std::nullopt, {{"z.wav", 900}});
    addQuiet();   // linear "Quiet" sorts before tactile "Zed"
    builder().build(profile("holypanda"));
    EXPECT_EQ(builder().pack()->manifest().id, "quiet");
    // The problem names the pack the profile asked for, not the other one that failed on the way.
    EXPECT_EQ(builder().lastProblem(), (KeyTableBuilder::PackProblem{"holypanda", "quiet", {}}));
}

TEST_F(KeyTableBuilderTest, NothingLoadsThrowsTheFirstLoadsError)
{
    addPack("Packs", "holypanda", "Holy Panda", "tactile", {{"R2", {"gone.wav"}}}, std::nullopt, {});
    addBroken();
    addFunPack();  // fun packs are no candidates
    try {
        builder().build(profile("broken"));
        FAIL() << "no error";
    } catch (const PackLoaderError& error) {
        // Holy Panda fails as well, but the error that comes out is the one of the pack the
        // profile named.
        EXPECT_EQ(error.errorDescription(), "Pack broken has no sounds");
    }
    // A failed build leaves neither a pack nor a requested id behind.
    EXPECT_FALSE(builder().pack());
    EXPECT_FALSE(builder().packRequestedId());
}

TEST_F(KeyTableBuilderTest, PackWithUnreadableFilesLoadsAndCountsThem)
{
    addHolyPanda();
    // One of four files exists, and it is the home row's, so the pack still counts as loaded and
    // three files are reported.
    addPack("Packs", "gappy", "Gappy", "clicky",
            {{"R2", {"g.wav"}}, {"R0", {"m1.wav"}}, {"R1", {"m2.wav"}}}, Lists{{"GENERIC", {"m3.wav"}}},
            {{"g.wav", 800}});
    tacta::test::LogCapture log;
    const KeyTable table = builder().build(profile("gappy"));
    EXPECT_EQ(builder().pack()->manifest().id, "gappy");
    ASSERT_TRUE(builder().lastProblem());
    const auto& problem = *builder().lastProblem();
    EXPECT_EQ(problem.packId, "gappy");
    // No replacement means the pack itself plays; this is what selects the message about single
    // files.
    EXPECT_FALSE(problem.replacementId);
    EXPECT_EQ(problem.files.size(), 3u);
    EXPECT_EQ(builder().problemMessage(problem),
              "3 sound files of Gappy couldn't be read; nearby sounds are used instead. "
              "Reinstalling Tacta repairs it.");
    EXPECT_EQ(frames(table.press[18]), 800u);  // number row borrows the default set
    // The pack's one release file is missing, and there is no other release sound to borrow.
    EXPECT_FALSE(table.release[kA]);
}

TEST_F(KeyTableBuilderTest, ProblemMessages)
{
    addHolyPanda();
    addFunPack();
    // A pack is shown by its name from the catalogue. An unknown id is shown as it is when it
    // names the failed pack, and as "another switch" when it names the replacement. The count also
    // chooses between "file" and "files".
    const struct {
        KeyTableBuilder::PackProblem problem;
        const char* text;
    } cases[] = {
        {{"holypanda", std::nullopt, {"a.wav"}},
         "1 sound file of Holy Panda couldn't be read; nearby sounds are used instead. Reinstalling Tacta repairs it."},
        {{"gone", std::nullopt, {"a.wav", "b.wav"}},
         "2 sound files of gone couldn't be read; nearby sounds are used instead. Reinstalling Tacta repairs it."},
        {{"gone", "holypanda", {}},
         "gone couldn't be loaded, so Holy Panda plays instead. Reinstalling Tacta repairs it."},
        {{"holypanda", "vanished", {}},
         "Holy Panda couldn't be loaded, so another switch plays instead. Reinstalling Tacta repairs it."},
        // Nothing to reinstall when a fun pack was picked as the base.
        {{"boing", "holypanda", {}}, "Boing is a fun pack without key sounds, so Holy Panda plays instead."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(builder().problemMessage(c.problem), QString::fromUtf8(c.text));
}

TEST_F(KeyTableBuilderTest, FunPackAsBaseFallsBackWithoutBlamingTheInstallation)
{
    addHolyPanda();
    addFunPack();
    // The catalogue knows boing, so this is reported as a problem, unlike an unknown id, though
    // nothing is broken.
    builder().build(profile("boing"));
    EXPECT_EQ(builder().pack()->manifest().id, "holypanda");
    ASSERT_TRUE(builder().lastProblem());
    EXPECT_EQ(*builder().lastProblem(), (KeyTableBuilder::PackProblem{"boing", "holypanda", {}}));
    EXPECT_FALSE(builder().problemMessage(*builder().lastProblem()).contains("Reinstalling"));
}

TEST_F(KeyTableBuilderTest, UserSoundsAreCutToTheLetterAndOtherKeyLengths)
{
    addHolyPanda();
    writeSound(userSounds() + "/long.wav", 72'000);  // 1.5 s
    // The same file on a letter and on another key: the letter gets at most 24,000 frames, 0.5 s,
    // while Return keeps all 72,000 because they are below its limit of 96,000.
    const KeyTable table = builder().build(profile("holypanda", {{kA, sound("user:long")}, {kReturn, sound("user:long")}}));

    const AudioBuffer* onA = KeyTableBuilder::pickSample(table.press[kA], 0, 1);
    ASSERT_TRUE(onA);
    ASSERT_EQ(onA->size(), 24'000u);
    // The cut ends in a fade to zero, which avoids a click. The level is still full 288 frames (6
    // ms) before the end and clearly lower 100 frames before it.
    EXPECT_EQ(onA->back(), 0.0f);
    EXPECT_NEAR((*onA)[24'000 - 288], 0.25f, 1e-4);
    EXPECT_LT((*onA)[24'000 - 100], 0.2f);
    EXPECT_EQ(table.press[kA]->takes().front()->variants().size(), 1u);  // unpitched

    const AudioBuffer* onReturn = KeyTableBuilder::pickSample(table.press[kReturn], 0, 1);
    ASSERT_TRUE(onReturn);
    EXPECT_EQ(onReturn->size(), 72'000u);
    // Nothing was cut here, so nothing is faded and the last frame keeps its level.
    EXPECT_NEAR(onReturn->back(), 0.25f, 1e-4);

    auto keys = builder().cacheKeys();
    // Sorted because the test does not rely on the order in which the cache lists its keys.
    std::sort(keys.begin(), keys.end());
    // The letter's version is cached apart from the other, so a key of one kind does not get the
    // cut of the other. This is also why the file is decoded twice.
    EXPECT_EQ(keys, (QList<QString>{"user:long", "user:long#cap"}));
    EXPECT_EQ(decodes, 2);
}

TEST_F(KeyTableBuilderTest, FunSoundsAreCutToTwoSecondsOffTheLetters)
{
    addHolyPanda();
    addFunPack();
    const KeyTable table = builder().build(
        profile("holypanda", {{kSpace, sound("fun:boing/boing.wav", ReleaseSetting::none(), 0.5)},
                              {kS, sound("fun:boing/boing.wav")}}));
    // 3 s are cut to 2 s on space and to 0.5 s on the letter S.
    EXPECT_EQ(frames(table.press[kSpace]), 96'000u);
    EXPECT_EQ(frames(table.press[kS]), 24'000u);
    // Fun sounds are marked exclusive and unpitched, while sounds from switch packs are the
    // opposite.
    EXPECT_TRUE(table.exclusive[kSpace]);
    EXPECT_FALSE(table.pitched[kSpace]);
    EXPECT_EQ(table.gain[kSpace], 0.5f);
    EXPECT_FALSE(table.release[kSpace]);  // release none
}

TEST_F(KeyTableBuilderTest, PackReferencesArePitchedAndWhole)
{
    addHolyPanda();
    addQuiet();
    // The sounds may come from another pack than the base. They are treated like the base pack's
    // own: three speed variants, not exclusive and not cut on letters.
    const KeyTable table = builder().build(profile(
        "holypanda", {{kA, sound("pack:quiet/q.wav", ReleaseSetting::inherit(), 1.5)},
                      {kS, sound("pack:quiet/q.wav", ReleaseSetting::sound("pack:holypanda/enter2.wav"))}}));
    EXPECT_EQ(frames(table.press[kA]), 700u);
    EXPECT_EQ(table.press[kA]->takes().front()->variants().size(), 3u);
    EXPECT_FALSE(table.exclusive[kA]);
    EXPECT_TRUE(table.pitched[kA]);
    EXPECT_EQ(table.gain[kA], 1.5f);
    EXPECT_EQ(frames(table.release[kA]), 600u);   // inherit: the base release of its slot
    EXPECT_EQ(frames(table.release[kS]), 1300u);  // its own release sound
    // A pack reference is looked up among switch packs only.
    const KeyTable fun = builder().build(profile("holypanda", {{kA, sound("pack:boing/boing.wav")}}));
    // boing is a fun pack and so is not found under "pack:"; the key falls back to the home row
    // sound.
    EXPECT_EQ(frames(fun.press[kA]), 1000u);
}

TEST_F(KeyTableBuilderTest, UnparsablePressPlaysTheBaseSetWithItsVolume)
{
    addHolyPanda();
    // "bogus" is not a sound reference, so apart from its volume the override is passed over.
    const KeyTable table =
        builder().build(profile("holypanda", {{kA, sound("bogus", ReleaseSetting::none(), 0.3)}}));
    EXPECT_EQ(frames(table.press[kA]), 1000u);
    EXPECT_FLOAT_EQ(table.gain[kA], 0.3f);
    EXPECT_FALSE(table.exclusive[kA]);
    EXPECT_TRUE(table.pitched[kA]);
    EXPECT_EQ(frames(table.release[kA]), 600u);  // the release setting is not looked at
}

TEST_F(KeyTableBuilderTest, MissingUserSoundFallsBackAndIsLoggedEveryBuild)
{
    addHolyPanda();
    // Press and release name the same missing file, so each build has two lookups that fail.
    const Profile p = profile("holypanda", {{kSpace, sound("user:deleted", ReleaseSetting::sound("user:deleted"))}});
    for (int round = 0; round < 2; ++round) {
        // A new capture in each round, so the count below is per build. It shows that a failed
        // lookup is not remembered and is logged again.
        tacta::test::LogCapture log;
        const KeyTable table = builder().build(p);
        EXPECT_EQ(frames(table.press[kSpace]), 1100u);  // its slot's base set
        // The flags follow the kind of sound named, although the base sound plays in its place.
        EXPECT_TRUE(table.exclusive[kSpace]);
        EXPECT_FALSE(table.pitched[kSpace]);
        // A missing press falls back to the base sound, but a missing release leaves the key
        // without one.
        EXPECT_FALSE(table.release[kSpace]);
        EXPECT_EQ(log.lines().count("packs/Missing sound for an override"), 2);  // press and release
        EXPECT_TRUE(builder().cacheKeys().isEmpty());
    }
}

TEST_F(KeyTableBuilderTest, AnUndecodableUserSoundCountsAsMissing)
{
    addHolyPanda();
    QDir().mkpath(userSounds());
    QFile f(userSounds() + "/junk.wav");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not audio at all");
    // Closed before the build, so that the text is on disk and the failure comes from its content,
    // not from an empty file.
    f.close();
    tacta::test::LogCapture log;
    const KeyTable table = builder().build(profile("holypanda", {{kA, sound("user:junk")}}));
    // The file exists but does not decode, which leads to the same fallback as a file that is not
    // there.
    EXPECT_EQ(frames(table.press[kA]), 1000u);
    EXPECT_TRUE(log.contains("Missing sound for an override"));
}

TEST_F(KeyTableBuilderTest, RebuildingDecodesOnlyNewlyNamedSounds)
{
    addHolyPanda();
    addFunPack();
    // 0.1 s, below both limits.
    writeSound(userSounds() + "/mine.wav", 4800);
    Profile p = profile("holypanda", {{kA, sound("user:mine")}, {kSpace, sound("fun:boing/boing.wav")}});
    builder().build(p);
    EXPECT_EQ(decodes, 2);
    const auto pack = builder().pack();

    builder().build(p);
    EXPECT_EQ(decodes, 2);  // nothing decoded: the pack and both sounds are reused
    EXPECT_EQ(builder().pack(), pack);

    // Adds one sound to the two already cached, so the count may rise by just one.
    p.overrides.insert(Profile::keyText(kReturn), sound("pack:holypanda/enter1.wav"));
    builder().build(p);
    EXPECT_EQ(decodes, 3);

    // Sounds no key names any more leave the cache.
    builder().build(profile("holypanda", {{kReturn, sound("pack:holypanda/enter1.wav")}}));
    // The cache keeps what the latest build used. The key has no "#cap" ending, because pack
    // sounds are not cut.
    EXPECT_EQ(builder().cacheKeys(), QList<QString>{"pack:holypanda/enter1.wav"});
}

TEST_F(KeyTableBuilderTest, ChangingTheBasePackReloads)
{
    addHolyPanda();
    addQuiet();
    builder().build(profile("holypanda"));
    const auto first = builder().pack();
    const KeyTable table = builder().build(profile("quiet"));
    // first is still held here, so the new pack cannot happen to get the same address.
    EXPECT_NE(builder().pack(), first);
    EXPECT_EQ(builder().pack()->manifest().id, "quiet");
    EXPECT_EQ(frames(table.press[kA]), 700u);
}

TEST_F(KeyTableBuilderTest, PreviewIsPressGapRelease)
{
    addHolyPanda();
    const AudioBuffer preview = builder().previewBuffer(kSpace, profile("holypanda"));
    // Space's pitch step is 1: the unaltered variants.
    ASSERT_EQ(preview.size(), 1100u + KeyTableBuilder::kPreviewGapFrames + 600u);
    EXPECT_NEAR(preview[0], 0.25f, 1e-4);
    EXPECT_NEAR(preview[1099], 0.25f, 1e-4);
    // Silence fills the 4,320 frames between the two sounds, 90 ms at 48 kHz: indexes 1100 to
    // 5419, with the release starting at 5420.
    EXPECT_EQ(preview[1100], 0.0f);
    EXPECT_EQ(preview[1100 + 4319], 0.0f);
    EXPECT_NEAR(preview[1100 + 4320], 0.25f, 1e-4);
}

TEST_F(KeyTableBuilderTest, PreviewUsesThePitchStepAndTheTakeOfTheCode)
{
    addHolyPanda();
    // Enter (36): pitch step 1, take 36 % 2 = 0; Q (12): pitch step 2 on the home-row sound.
    const AudioBuffer enter = builder().previewBuffer(kReturn, profile("holypanda"));
    // Take 0 is enter1.wav with 1,200 frames; the second take would have given 1,300.
    EXPECT_EQ(enter.size(), 1200u + 4320u + 600u);
    const AudioBuffer q = builder().previewBuffer(12, profile("holypanda"));
    ASSERT_EQ(tacta::KeyInfo::table()[12].pitchStep, 2);
    // 1000 / 1.02 and 600 / 1.02, both cut down to whole frames. The gap is silence and keeps its
    // length.
    EXPECT_EQ(q.size(), 980u + 4320u + 588u);  // both at the 1.02 speed
}

TEST_F(KeyTableBuilderTest, PreviewWithoutReleaseIsThePressAlone)
{
    addQuiet();
    addPack("Packs", "holypanda", "Holy Panda", "tactile", {{"R2", {"r2.wav"}}}, std::nullopt, {{"r2.wav", 1000}});
    // With no release sound the gap is left out too, so the length is that of q.wav.
    EXPECT_EQ(builder().previewBuffer(kSpace, profile("quiet")).size(), 700u);
    // An unpitched user sound plays its only variant.
    writeSound(userSounds() + "/mine.wav", 4800);
    // A has pitch step 2, but a user sound has a single variant, so its length does not change.
    EXPECT_EQ(builder().previewBuffer(kA, profile("quiet", {{kA, sound("user:mine")}})).size(), 4800u);
}

TEST_F(KeyTableBuilderTest, PreviewOfACodePastTheTableIsSilent)
{
    addHolyPanda();
    const AudioBuffer preview = builder().previewBuffer(200, profile("holypanda"));
    // A single silent frame rather than an empty buffer or an error.
    EXPECT_EQ(preview, AudioBuffer{0.0f});
}

TEST_F(KeyTableBuilderTest, SoundBuffer)
{
    addHolyPanda();
    addFunPack();
    // 2.5 s, above the 2 s limit that applies here because no key, and so no letter, is involved.
    writeSound(userSounds() + "/mine.wav", 120'000);
    EXPECT_EQ(builder().soundBuffer(*SoundRef::parse(u"fun:boing/boing.wav")).size(), 96'000u);
    EXPECT_EQ(builder().soundBuffer(*SoundRef::parse(u"user:mine")).size(), 96'000u);
    // A pack sound comes whole.
    EXPECT_EQ(builder().soundBuffer(*SoundRef::parse(u"pack:holypanda/enter2.wav")).size(), 1300u);
    // Sounds fetched one by one do not enter the cache, which belongs to the keys of the built
    // profile.
    EXPECT_TRUE(builder().cacheKeys().isEmpty());

    try {
        builder().soundBuffer(*SoundRef::parse(u"fun:nope/x.wav"));
        FAIL() << "no error";
    } catch (const PackLoaderError& error) {
        // No pack called nope exists, so there is no path to decode from, and the error names the
        // reference itself.
        EXPECT_EQ(error.kind(), PackLoaderError::Kind::missingFile);
        EXPECT_EQ(error.errorDescription(), "Missing sound file fun:nope/x.wav");
    }
    // A user sound always has a location; its absence is a decoding error.
    EXPECT_THROW(builder().soundBuffer(*SoundRef::parse(u"user:gone")), PackLoaderError);
}

TEST_F(KeyTableBuilderTest, SoundPaths)
{
    addHolyPanda();
    addFunPack();
    // None of these files exists: a path is formed from the reference alone. For a fun or switch
    // sound the pack must be in the catalogue under the right kind, or there is no path.
    EXPECT_EQ(builder().soundPath(*SoundRef::parse(u"user:abc")), (userSounds() + "/abc.wav").toStdString());
    EXPECT_EQ(builder().soundPath(*SoundRef::parse(u"fun:boing/sub/b.wav")),
              (resources() + "/FunPacks/boing/sub/b.wav").toStdString());
    EXPECT_FALSE(builder().soundPath(*SoundRef::parse(u"fun:holypanda/r2.wav")));  // not a fun pack
    EXPECT_FALSE(builder().soundPath(*SoundRef::parse(u"pack:boing/boing.wav")));  // not a switch pack
}

TEST(KeyTableBuilderPick, PickSample)
{
    // A pitched sample gets variants at speeds 0.98, 1 and 1.02, an unpitched one just the
    // original, so the length tells which variant was picked.
    auto sample = [](std::size_t n, bool pitched) {
        return tacta::Sample::make(std::vector<float>(n, 0.1f), pitched);
    };
    const auto one = std::make_shared<const tacta::SampleSet>(std::vector<tacta::SamplePtr>{sample(100, false)});
    const auto three = std::make_shared<const tacta::SampleSet>(
        std::vector<tacta::SamplePtr>{sample(100, true), sample(200, true), sample(300, true)});
    // A set without takes has to give null, as a null set does.
    const auto none = std::make_shared<const tacta::SampleSet>(std::vector<tacta::SamplePtr>{});

    EXPECT_EQ(KeyTableBuilder::pickSample(nullptr, 0, 1), nullptr);
    EXPECT_EQ(KeyTableBuilder::pickSample(none, 0, 1), nullptr);
    EXPECT_EQ(KeyTableBuilder::pickSample(one, 7, 2)->size(), 100u);   // only take, only variant
    EXPECT_EQ(KeyTableBuilder::pickSample(three, 4, 1)->size(), 200u); // take 4 % 3
    // The take index wraps but the variant index is clamped: 9 becomes 2, and 300 / 1.02 gives 294
    // frames.
    EXPECT_EQ(KeyTableBuilder::pickSample(three, 2, 9)->size(), std::size_t(300 / 1.02));  // clamped variant
    // The slower variant is longer: 100 / 0.98 gives 102 frames.
    EXPECT_EQ(KeyTableBuilder::pickSample(three, 0, 0)->size(), std::size_t(100 / 0.98));
}

TEST(KeyTableBuilderBuiltIn, DefaultProfileBuildsFromTheBuiltInPacksWithoutProblems)
{
    tacta::test::TempDir data;
    tacta::PackCatalog catalog(qEnvironmentVariable("TACTA_RESOURCE_DIR"));
    // Built without a decoding function of its own, so the builder's default one is used, unlike
    // in the fixture.
    KeyTableBuilder builder(catalog, data.file("UserSounds"));
    const KeyTable table = builder.build(Profile::makeDefault("holypanda"));
    ASSERT_TRUE(builder.pack());
    EXPECT_EQ(builder.pack()->manifest().id, "holypanda");
    EXPECT_FALSE(builder.lastProblem());
    // The code also serves as the take index, which pickSample wraps to the number of takes.
    for (int code = 0; code < KeyTable::kKeyCount; ++code)
        EXPECT_TRUE(KeyTableBuilder::pickSample(table.press[code], code, 1)) << code;
    // Every switch pack of the catalogue loads whole as a base.
    ASSERT_FALSE(catalog.switchPacks().empty());
    // The same builder goes from pack to pack, so a problem left over from an earlier base would
    // show here too.
    for (const tacta::PackInfo& info : catalog.switchPacks()) {
        builder.build(Profile::makeDefault(QString::fromStdString(info.id())));
        EXPECT_EQ(builder.pack()->manifest().id, info.id());
        EXPECT_FALSE(builder.lastProblem()) << info.id();
    }
}
