/*
 * Takes MySoundsController through recording, importing, trimming, previewing, renaming and
 * deleting, with a fake microphone and clock but a real store in a temporary folder. The store
 * works in the background, so a test starts a step and then waits for the sounds' version to move,
 * a message to appear or a callback to run. Tests read the version before a step and compare it
 * afterwards, which also shows how many times the step announced itself. Playback ends in vectors
 * of the fixture, where the tests look for it.
 */
#include "app/MySoundsController.h"

#include "app/AppState.h"
#include "support/AudioFiles.h"
#include "support/FakeCapture.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"
#include "usersounds/CustomSoundStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sndfile.h>

namespace tacta {
namespace {

using test::sine;

class MySoundsControllerTest : public ::testing::Test {
protected:
    MySoundsControllerTest()
    {
        // The controller already exists here, because default member initializers run before the
        // constructor body. The last two functions replace playback: finished buffers go to
        // `played`, references to stored sounds go to `previewed`.
        controller->setAudio({
            [] { return 0.1f; },
            [this](std::shared_ptr<const AudioBuffer> buffer, float volume) {
                played.push_back(buffer);
                playedVolumes.push_back(volume);
            },
            [this](const SoundRef& ref, float volume) { previewed.push_back({ref.string(), volume}); },
        });
    }

    // Runs until the condition holds (the store works on the thread pool).
    static void waitFor(const std::function<bool()>& condition)
    {
        // A timeout records a fatal failure but returns only from this helper, so the calling test
        // goes on to its next line.
        ASSERT_TRUE(QTest::qWaitFor(condition, 60000));
    }

    // Records `samples` through the fake microphone and waits for the save.
    void record(const std::vector<float>& samples, double rate = 48000)
    {
        // Read before the first press, so that a save finishing early is still seen as a change.
        const int version = state.userSoundsVersion();
        controller->toggleRecording();
        // The first press only asks for the microphone; this answers it with a sample rate.
        // Recording starts some time after, and samples are fed only once it has.
        capture.grant(rate);
        waitFor([&] { return controller->recorder().isRecording(); });
        capture.feed(samples);
        // A real microphone takes as long to deliver as the sound lasts.
        clock.advanceSeconds(double(samples.size()) / rate);
        controller->toggleRecording();
        // A recording with no samples leaves the version alone and only sets a message, so either
        // one ends the wait. A notice from an earlier recording cannot end it too soon, because
        // starting a new one clears the message.
        waitFor([&] { return state.userSoundsVersion() != version || controller->message().has_value(); });
    }

    QString wavFile(const QString& name, double seconds = 0.5, double hz = 440)
    {
        const QString path = root.file(name);
        // A non-fatal check, since the fatal kind cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(test::writeAudioFile(path, sine(seconds, hz, 0.5f), 48000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
        return path;
    }

    void importAndWait(const QList<QUrl>& files)
    {
        const int version = state.userSoundsVersion();
        controller->importFiles(files);
        // The version rises once per file, whether or not the file could be imported: one good and
        // one refused file raise it by 2. For an empty list the condition holds at once.
        waitFor([&] { return state.userSoundsVersion() == version + files.size(); });
    }

    test::TempDir root;
    AppState state;
    test::FakeCapture capture;
    test::FakeClock clock;
    // The controller is given the state, capture and clock declared above it. Members are built in
    // order and destroyed in reverse, so these exist before the controller and outlive it. The one
    // fake clock fills both of the last two parameters.
    std::unique_ptr<MySoundsController> controller = std::make_unique<MySoundsController>(
        state, std::make_unique<CustomSoundStore>(root.file("UserSounds")), capture, clock, clock);
    std::vector<std::shared_ptr<const AudioBuffer>> played;
    std::vector<float> playedVolumes;
    std::vector<std::pair<QString, float>> previewed;
};

TEST(MySoundsNames, RecordingsAreCountedWithoutImportedSounds)
{
    auto sound = [](UserSound::Source source) {
        UserSound s;
        s.source = source;
        return s;
    };
    const auto rec = UserSound::Source::Recorded;
    const auto imp = UserSound::Source::Imported;
    struct Case {
        QList<UserSound> sounds;
        QString name;
    };
    // The number is one more than the count of recorded sounds: two recorded and one imported give
    // 3, and an imported one alone still gives 1.
    const Case cases[] = {
        {{}, QStringLiteral("Recording 1")},
        {{sound(imp)}, QStringLiteral("Recording 1")},
        {{sound(rec), sound(imp), sound(rec)}, QStringLiteral("Recording 3")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MySoundsController::recordingName(c.sounds), c.name);
}

TEST(MySoundsNames, FailureLinesNameTheFileOnlyAmongSeveral)
{
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/some folder/notes.txt"));
    // The flag says whether the file is the only one. If so, the reason stands alone; otherwise
    // the file name, without its folder, goes in front in curly quotes.
    EXPECT_EQ(MySoundsController::importFailureLine(file, QStringLiteral("Nope."), true), QStringLiteral("Nope."));
    EXPECT_EQ(MySoundsController::importFailureLine(file, QStringLiteral("Nope."), false),
              QStringLiteral("\u201Cnotes.txt\u201D: Nope."));
}

TEST_F(MySoundsControllerTest, ARecordingIsSavedAtTheEndOfTheListAndRaisesTheVersionOnce)
{
    importAndWait({QUrl::fromLocalFile(wavFile(QStringLiteral("clap.wav")))});
    // Read after the import, so the step of one checked below belongs to the recording alone.
    const int version = state.userSoundsVersion();
    record(sine(0.8, 440, 0.5f, 44100), 44100);
    ASSERT_EQ(state.userSounds().size(), 2);
    const UserSound& sound = state.userSounds().last();
    EXPECT_EQ(sound.name, QStringLiteral("Recording 1"));
    EXPECT_EQ(sound.source, UserSound::Source::Recorded);
    EXPECT_EQ(state.userSoundsVersion(), version + 1);
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(controller->message(), std::nullopt);
    // Converted to 48 kHz: the source keeps the whole 0.8 s.
    EXPECT_NEAR(double(sound.sourceDurationMs.value_or(0)), 800.0, 2.0);

    record(sine(0.8, 440, 0.5f));
    EXPECT_EQ(state.userSounds().last().name, QStringLiteral("Recording 2"));
}

TEST_F(MySoundsControllerTest, RecordingOutcomesWithoutASound)
{
    struct Case {
        const char* name;
        std::vector<float> samples;
        QString message;
        // How far the version moves: silence raises it by one although no sound is listed, while a
        // recording without samples leaves it alone.
        int versionStep;
    };
    const Case cases[] = {
        {"nothing delivered", {}, MySoundsController::kNothingRecorded, 0},
        {"silence", std::vector<float>(48000, 0.0f), MySoundsController::kNothingHeard, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int version = state.userSoundsVersion();
        record(c.samples);
        EXPECT_EQ(controller->message(), c.message);
        EXPECT_EQ(state.userSoundsVersion(), version + c.versionStep);
        EXPECT_TRUE(state.userSounds().isEmpty());
        EXPECT_FALSE(controller->isBusy());
    }
    // A new recording clears the notice.
    controller->toggleRecording();
    // Checked right after the press, before the microphone is granted, so the notice goes at the
    // request and not when recording begins.
    EXPECT_EQ(controller->message(), std::nullopt);
}

TEST_F(MySoundsControllerTest, PressingRecordWhileTheMicrophoneOpensStartsNothingMore)
{
    controller->toggleRecording();
    // While the microphone is opening, further presses neither ask again nor cancel the request:
    // the grant below still leads to a recording.
    controller->toggleRecording();
    controller->toggleRecording();
    EXPECT_EQ(capture.starts, 1);
    // The flag follows the real recording, not the press. MuteWatcher relies on it to tell our own
    // use of the microphone from a call.
    EXPECT_FALSE(state.isRecordingOwnSound());
    capture.grant();
    waitFor([&] { return controller->recorder().isRecording(); });
    EXPECT_TRUE(state.isRecordingOwnSound());
    controller->toggleRecording();
    EXPECT_FALSE(state.isRecordingOwnSound());
    EXPECT_EQ(capture.starts, 1);
}

TEST_F(MySoundsControllerTest, ARecordingStoppedAfterTheControllerIsGoneDoesNothing)
{
    controller->toggleRecording();
    capture.grant();
    waitFor([&] { return controller->recorder().isRecording(); });
    capture.feed(sine(0.5, 440, 0.5f));
    // Destroying the controller in mid-recording has to stop the capture and clear the flag; a
    // flag left set would go on hiding real calls from MuteWatcher.
    controller.reset();
    EXPECT_EQ(capture.stops, 1);
    EXPECT_FALSE(state.isRecordingOwnSound());
    // Delivers whatever was still queued, so a late result of the abandoned recording would appear
    // in the list checked next.
    QCoreApplication::processEvents();
    EXPECT_TRUE(state.userSounds().isEmpty());
}

TEST_F(MySoundsControllerTest, ImportNoticesOneLinePerFailedFile)
{
    const QString notes = root.file("notes.txt");
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    const QString refusal = QStringLiteral("\u201C.txt\u201D files aren't supported. Use WAV, AIFF, MP3, M4A or CAF.");

    controller->importFiles({});
    EXPECT_EQ(controller->message(), MySoundsController::kNothingToImport);
    // An empty import is answered at once, without a wait, and leaves the version at its starting
    // value.
    EXPECT_EQ(state.userSoundsVersion(), 0);

    importAndWait({QUrl::fromLocalFile(notes)});
    EXPECT_EQ(controller->message(), refusal);
    EXPECT_EQ(controller->lastError(), refusal);

    // With two files the failure line carries the file name, and the refused file does not keep
    // the good one after it from being stored.
    importAndWait({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(wavFile(QStringLiteral("good.wav")))});
    EXPECT_EQ(controller->message(), QStringLiteral("\u201Cnotes.txt\u201D: ") + refusal);
    ASSERT_EQ(state.userSounds().size(), 1);
    EXPECT_EQ(state.userSounds().first().name, QStringLiteral("good"));

    const int version = state.userSoundsVersion();
    importAndWait({QUrl::fromLocalFile(wavFile(QStringLiteral("a.wav"))),
                   QUrl::fromLocalFile(wavFile(QStringLiteral("b.wav"))),
                   QUrl::fromLocalFile(wavFile(QStringLiteral("c.wav")))});
    EXPECT_EQ(state.userSoundsVersion(), version + 3);
    // A batch without failures also clears the notice left by the batch before it.
    EXPECT_EQ(controller->message(), std::nullopt);
    EXPECT_EQ(state.userSounds().size(), 4);
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(MySoundsControllerTest, RetrimToASilentPartKeepsTheSoundAndTheNotice)
{
    // Half a second of tone, then a second of silence.
    std::vector<float> samples = sine(0.5, 440, 0.5f);
    // Adds 48000 zeros, so at 48 kHz the tone fills 0 to 0.5 s and silence 0.5 to 1.5 s. The range
    // 0.8 to 1.4 below is therefore all silence, and 0.1 to 0.4 all tone.
    samples.resize(samples.size() + 48000, 0.0f);
    record(samples);
    ASSERT_EQ(state.userSounds().size(), 1);
    // A copy, so the id stays usable while trimming changes the list.
    const UserSound before = state.userSounds().first();
    const QString processed = controller->store().processedPath(before.id);
    const auto bytesBefore = test::readShorts(processed);
    controller->importFiles({});  // leaves a notice that the re-trim must not touch
    const auto notice = controller->message();

    struct Case {
        const char* name;
        MySoundsController::Range range;
        std::optional<QString> result;
    };
    const Case cases[] = {
        {"silent part", AudioProcessor::Range{0.8, 1.4}, MySoundsController::kSilentPart},
        {"the tone", AudioProcessor::Range{0.1, 0.4}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int version = state.userSoundsVersion();
        // The outer optional tells whether the callback has run, the inner one holds the failure
        // text or nothing on success. With a single optional, success would look the same as still
        // waiting.
        std::optional<std::optional<QString>> result;
        controller->applyTrim(before.id, c.range, [&](std::optional<QString> text) { result = text; });
        EXPECT_TRUE(controller->isBusy());
        waitFor([&] { return result.has_value(); });
        EXPECT_EQ(*result, c.result);
        EXPECT_EQ(controller->lastError(), c.result);
        // A refused trim raises the version as well, so a step of the version does not by itself
        // mean that the sound changed.
        EXPECT_EQ(state.userSoundsVersion(), version + 1);
        EXPECT_EQ(controller->message(), notice);
        EXPECT_FALSE(controller->isBusy());
        // Only the refused trim must leave the processed file as it was; the accepted one is
        // expected to write a new one.
        if (c.result) {
            EXPECT_EQ(test::readShorts(processed), bytesBefore);
        }
    }
    // The accepted range of 0.1 to 0.4 s is stored in milliseconds, as 100 and 400.
    EXPECT_EQ(state.userSounds().first().trimStartMs, 100);
    EXPECT_EQ(state.userSounds().first().trimEndMs, 400);
}

TEST_F(MySoundsControllerTest, RetrimOfASoundWhoseSourceIsGoneSaysSo)
{
    record(sine(0.5, 440, 0.5f));
    const QString id = state.userSounds().first().id;
    // Trimming starts from the kept source, not from the processed file. With the source gone it
    // reports an error, and the processed file has to stay in place.
    ASSERT_TRUE(QFile::remove(controller->store().sourcePath(id)));
    std::optional<std::optional<QString>> result;
    controller->applyTrim(id, std::nullopt, [&](std::optional<QString> text) { result = text; });
    waitFor([&] { return result.has_value(); });
    EXPECT_EQ(*result, describe(EditError::OriginalMissing));
    EXPECT_TRUE(QFile::exists(controller->store().processedPath(id)));
}

TEST_F(MySoundsControllerTest, PreviewPlaysALoudPartOnceAndNothingForSilence)
{
    std::vector<float> samples(48000, 0.0f);
    const auto tone = sine(0.5, 440, 0.5f);
    // Puts the tone in the second half, from 0.5 to 1.0 s, so the first range tried, 0.0 to 0.4 s,
    // holds nothing but zeros.
    std::copy(tone.begin(), tone.end(), samples.begin() + 24000);

    std::optional<std::optional<QString>> result;
    controller->previewSamples(samples, AudioProcessor::Range{0.0, 0.4},
                               [&](std::optional<QString> text) { result = text; });
    waitFor([&] { return result.has_value(); });
    EXPECT_EQ(*result, MySoundsController::kSilentPart);
    EXPECT_TRUE(played.empty());

    // Without this the next wait would end at once on the answer of the first preview.
    result.reset();
    controller->previewSamples(samples, std::nullopt, [&](std::optional<QString> text) { result = text; });
    waitFor([&] { return result.has_value(); });
    EXPECT_EQ(*result, std::nullopt);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(playedVolumes.front(), 1.0f);
    EXPECT_LE(played.front()->size(), 96000u);
    EXPECT_TRUE(QDir(root.file("UserSounds")).entryList(QDir::Files).isEmpty()) << "nothing stored";
    EXPECT_TRUE(state.userSounds().isEmpty());
    EXPECT_EQ(controller->message(), std::nullopt);
    EXPECT_FALSE(controller->isBusy());
}

TEST_F(MySoundsControllerTest, DeletingTakesTheSoundOffEveryProfile)
{
    record(sine(0.5, 440, 0.5f));
    const QString id = state.userSounds().first().id;
    const QString ref = QStringLiteral("user:") + id;
    Profile first = Profile::makeDefault(QStringLiteral("holypanda"));
    first.overrides.insert(QStringLiteral("36"), KeyOverride{ref, ReleaseSetting::none(), 0.5});
    first.overrides.insert(QStringLiteral("49"), KeyOverride{ref, ReleaseSetting::none(), 1.0});
    // This key uses the deleted sound only on release; its main sound is another one. Deleting
    // must therefore clear the release and keep the override with its volume.
    first.overrides.insert(QStringLiteral("51"), KeyOverride{QStringLiteral("holypanda/a.wav"),
                                                             ReleaseSetting::sound(ref), 0.8});
    Profile second = first;
    second.id = QStringLiteral("second");
    second.name = QStringLiteral("Second");
    second.overrides.remove(QStringLiteral("49"));
    state.setProfiles({first, second});
    // The first profile holds three references and the second two, so the expected 3 is not the
    // sum over both profiles.
    EXPECT_EQ(state.userSoundUseCount(id), 3);

    const int version = state.userSoundsVersion();
    controller->deleteSound(id);
    // No wait is needed after deleteSound: profiles, list, version and files are all checked as
    // soon as it returns.
    EXPECT_EQ(state.userSoundUseCount(id), 0);
    for (const Profile& profile : state.profiles()) {
        EXPECT_FALSE(profile.overrides.contains(QStringLiteral("36"))) << qPrintable(profile.id);
        ASSERT_TRUE(profile.overrides.contains(QStringLiteral("51")));
        EXPECT_EQ(profile.overrides.value(QStringLiteral("51")).release, ReleaseSetting::none());
        EXPECT_EQ(profile.overrides.value(QStringLiteral("51")).volume, 0.8);
    }
    EXPECT_TRUE(state.userSounds().isEmpty());
    EXPECT_EQ(state.userSoundsVersion(), version + 1);
    EXPECT_FALSE(QFile::exists(controller->store().processedPath(id)));
    EXPECT_FALSE(QFile::exists(controller->store().sourcePath(id)));
}

TEST_F(MySoundsControllerTest, RenameTrimsRefusesBlanksAndKeepsTheVersion)
{
    record(sine(0.5, 440, 0.5f));
    const QString id = state.userSounds().first().id;
    const int version = state.userSoundsVersion();
    struct Case {
        QString typed;
        QString stored;
    };
    // The cases build on each other: the blank name is refused, so Bruh from the first case stays.
    // The last one is cut from 70 characters to 60.
    const Case cases[] = {
        {QStringLiteral("  Bruh \n"), QStringLiteral("Bruh")},
        {QStringLiteral("   "), QStringLiteral("Bruh")},
        {QString(70, QLatin1Char('x')), QString(60, QLatin1Char('x'))},
    };
    for (const Case& c : cases) {
        controller->rename(id, c.typed);
        EXPECT_EQ(state.userSounds().first().name, c.stored) << qPrintable(c.typed);
    }
    // Names are not part of what the version tracks, so three calls to rename leave it unchanged.
    EXPECT_EQ(state.userSoundsVersion(), version);
    EXPECT_EQ(controller->message(), std::nullopt);
}

TEST_F(MySoundsControllerTest, PlayHandsTheSoundToThePreviewVoice)
{
    // No sound with this id was ever stored. playSound only puts `user:` in front of the id and
    // passes it on at full volume, without looking it up.
    controller->playSound(QStringLiteral("ABC"));
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed.front().first, QStringLiteral("user:ABC"));
    EXPECT_EQ(previewed.front().second, 1.0f);
}

}  // namespace
}  // namespace tacta
