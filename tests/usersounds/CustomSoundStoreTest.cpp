/*
 * Drives a sound store against a real folder and checks what it returns, what it lists in memory,
 * and what ends up in the WAV files and the JSON index. The first tests add, trim, rename and
 * delete sounds; the later ones lay out files by hand and then call load. Work such as add and
 * retrim reports through a callback, so a test waits for the outcome before it looks at the disk.
 * Several tests delete the index first, so that its return proves a write and its absence proves
 * there was none.
 */
#include "support/AudioFiles.h"
#include "model/SetAside.h"
#include "StoreTestSupport.h"

#include "model/StoredJson.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <sndfile.h>
#include <sys/stat.h>

namespace {

using namespace tacta;
using tacta::test::readAudioFile;
using tacta::test::readFile;
using tacta::test::sine;

// A short click with a tail: processing keeps well under its 1 s.
std::vector<float> click(double seconds = 1.0)
{
    // The burst starts at sample 4800, which is 0.1 s at 48 kHz, and lasts 0.05 s, so the sound is
    // over near 0.15 s. Nothing checks the bounds, so seconds must leave room for it. The rest
    // stays at zero, and the trim tests use that part as silence.
    std::vector<float> x(size_t(seconds * 48000), 0.0f);
    const auto burst = sine(0.05, 900, 0.7f);
    for (size_t k = 0; k < burst.size(); ++k)
        x[4800 + k] = burst[k] * float(1.0 - double(k) / double(burst.size()));
    return x;
}

// Reads the index from disk again, so a test sees what was saved and not what the store holds in
// memory. An empty optional means that no index could be loaded, so check it before using the
// result.
std::optional<UserSoundsFile> readIndex(const QString& path)
{
    return loadStoredJSON<UserSoundsFile>(path, decodeUserSoundsFile, kMaxSoundIndexBytes);
}

QStringList namesOf(const QList<UserSound>& sounds)
{
    QStringList names;
    for (const UserSound& s : sounds)
        names << s.name;
    return names;
}

class Store : public tacta::test::StoreTest {
protected:
    // ASSERT macros need a void function, so a failed add is recorded with EXPECT and the test
    // goes on with a default UserSound.
    UserSound addClick(const QString& name = "Clap")
    {
        auto outcome = add(click(), name);
        EXPECT_TRUE(outcome && outcome->ok());
        return outcome && outcome->ok() ? outcome->value() : UserSound();
    }
};

TEST_F(Store, AddWritesBothFilesAndTheIndex)
{
    // 1.5 s at 48 kHz is 72000 samples, which gives the 1500 ms and the 72000 source frames
    // expected below.
    auto samples = sine(1.5, 440, 0.5f);
    samples[10] = 1.5f;  // stored as full scale
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto outcome = add(samples, "Recording 1");
    ASSERT_TRUE(outcome && outcome->ok());
    const UserSound sound = outcome->value();
    EXPECT_TRUE(isSoundId(sound.id));
    EXPECT_EQ(sound.id, sound.id.toUpper());
    EXPECT_EQ(sound.name, "Recording 1");
    EXPECT_EQ(sound.source, UserSound::Source::Recorded);
    EXPECT_EQ(sound.sourceDurationMs, 1500);
    // No range was asked for, so both ends are unset, not 0 and 1500.
    EXPECT_FALSE(sound.trimStartMs);
    EXPECT_FALSE(sound.trimEndMs);
    EXPECT_GE(sound.createdAt, before.addSecs(-1));
    EXPECT_LE(sound.createdAt, QDateTime::currentDateTimeUtc());

    const auto processed = readAudioFile(store->processedPath(sound.id));
    const auto source = readAudioFile(store->sourcePath(sound.id));
    ASSERT_TRUE(processed && source);
    for (const auto* facts : {&*processed, &*source}) {
        EXPECT_EQ(facts->rate, 48000);
        EXPECT_EQ(facts->channels, 1);
        EXPECT_EQ(facts->format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    }
    EXPECT_EQ(source->frames, 72000);
    // The two lengths describe different files: durationMs belongs to the processed one,
    // sourceDurationMs to the source.
    EXPECT_EQ(sound.durationMs, millisecondsFromSamples(processed->frames));
    // The largest 16-bit sample is 32767, which reads back as 32767/32768. The 1.5 put in above
    // must stop there and not wrap round to a negative value.
    EXPECT_FLOAT_EQ(source->samples[10], 32767.0f / 32768.0f);
    EXPECT_NEAR(source->samples[1000], samples[1000], 1.0f / 32768.0f);

    const auto index = readIndex(store->indexPath());
    ASSERT_TRUE(index);
    ASSERT_EQ(index->sounds.size(), 1);
    EXPECT_EQ(index->sounds[0].id, sound.id);
    EXPECT_EQ(index->sounds[0].durationMs, sound.durationMs);
    // The index keeps whole seconds, while the sound in memory still has its milliseconds. A time
    // of 12:00:05.250 is read back as 12:00:05, so the milliseconds are taken off before
    // comparing.
    EXPECT_EQ(index->sounds[0].createdAt, sound.createdAt.addMSecs(-sound.createdAt.time().msec()));
}

TEST_F(Store, NamesStayUniqueWhenSoundsAreMade)
{
    EXPECT_EQ(addClick("Kick").name, "Kick");
    EXPECT_EQ(addClick("Kick").name, "Kick 2");
    EXPECT_EQ(addClick("Kick").name, "Kick 3");
    // Names are cut at 60 characters, so 70 go in and 60 come out. An empty name becomes "Sound".
    EXPECT_EQ(addClick(QString(70, QChar('k'))).name, QString(60, QChar('k')));
    EXPECT_EQ(addClick("").name, "Sound");

    // Two adds running at once are named as each one is listed.
    std::optional<Outcome<UserSound>> first, second;
    // Both calls ask for "Snare" while no sound of that name is listed. Settling the name at the
    // moment of the call would give two sounds the same one.
    store->add(click(), "Snare", UserSound::Source::Imported, 0.1f, [&](auto o) { first.emplace(std::move(o)); });
    store->add(click(), "Snare", UserSound::Source::Imported, 0.1f, [&](auto o) { second.emplace(std::move(o)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }, 60000));
    ASSERT_TRUE(first->ok() && second->ok());
    // Either add may finish first, so the names are compared as a set and not call by call.
    EXPECT_EQ(QSet<QString>({first->value().name, second->value().name}), QSet<QString>({"Snare", "Snare 2"}));
    EXPECT_EQ(store->uniqueName("Snare"), "Snare 3");
}

TEST_F(Store, SilentRecordingWritesNothing)
{
    // These samples are not zero, but 0.00001 is less than one 16-bit step (about 0.00003), and
    // processing turns them down.
    const auto outcome = add(std::vector<float>(48000, 0.00001f), "Recording 1");
    ASSERT_TRUE(outcome && !outcome->ok());
    EXPECT_TRUE(std::holds_alternative<AudioProcessor::ProcessError>(outcome->error()));
    EXPECT_TRUE(store->sounds().isEmpty());
    // Not even the folder may appear: it must not be created before processing has succeeded.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(Store, RetrimFromTheUntouchedSource)
{
    // The click lies at 0.1 to 0.15 s and the 300 Hz tone, copied in at sample 24000, at 0.5 to
    // 0.8 s. The range 0.25 to 0.75 s therefore leaves out the click and the end of the tone, and
    // about 250 ms of sound remain.
    std::vector<float> samples = click(1.0);
    const auto later = sine(0.3, 300, 0.4f);
    std::copy(later.begin(), later.end(), samples.begin() + 24000);
    const UserSound sound = add(samples, "Two parts")->value();
    const QByteArray sourceBefore = readFile(store->sourcePath(sound.id));

    auto result = retrim(sound.id, AudioProcessor::Range{0.25, 0.75});
    // Two optionals are nested here: the outer one says that the callback ran, the inner one holds
    // the error. A false inner value is therefore success.
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    const UserSound trimmed = store->sounds().at(0);
    EXPECT_EQ(trimmed.trimStartMs, 250);
    EXPECT_EQ(trimmed.trimEndMs, 750);
    const auto processed = readAudioFile(store->processedPath(sound.id));
    ASSERT_TRUE(processed);
    EXPECT_EQ(trimmed.durationMs, millisecondsFromSamples(processed->frames));
    EXPECT_NEAR(double(trimmed.durationMs), 252.0, 5.0) << "the 300 Hz part up to the end of the range";
    // A trim changes the processed file and the fields that describe it. The source keeps its
    // bytes and its length, which is what lets a later trim start again from the whole recording.
    EXPECT_EQ(trimmed.sourceDurationMs, sound.sourceDurationMs);
    EXPECT_EQ(trimmed.createdAt, sound.createdAt);
    EXPECT_EQ(readFile(store->sourcePath(sound.id)), sourceBefore);
    EXPECT_EQ(readIndex(store->indexPath())->sounds.at(0).trimStartMs, 250);

    // No range means the whole source again: both ends are cleared and the duration returns to
    // what the first add gave.
    result = retrim(sound.id, std::nullopt);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_FALSE(store->sounds().at(0).trimStartMs);
    EXPECT_FALSE(store->sounds().at(0).trimEndMs);
    EXPECT_EQ(store->sounds().at(0).durationMs, sound.durationMs);
}

TEST_F(Store, FailedRetrimKeepsTheSoundAsItWas)
{
    const UserSound sound = addClick();
    const QByteArray wavBefore = readFile(store->processedPath(sound.id));
    const QByteArray indexBefore = readFile(store->indexPath());
    // The click is over near 0.15 s, so this range holds only zeros and processing fails. The
    // entry, the processed file and the index must all stay the same to the byte, so none of them
    // may be replaced before the new audio is known to be usable.
    const auto result = retrim(sound.id, AudioProcessor::Range{0.5, 0.9});  // silent part
    ASSERT_TRUE(result && *result);
    EXPECT_TRUE(std::holds_alternative<AudioProcessor::ProcessError>(**result));
    EXPECT_EQ(store->sounds().at(0), sound);
    EXPECT_EQ(readFile(store->processedPath(sound.id)), wavBefore);
    EXPECT_EQ(readFile(store->indexPath()), indexBefore);
}

TEST_F(Store, RetrimWithoutItsOriginal)
{
    const UserSound sound = addClick();
    ASSERT_TRUE(QFile::remove(store->sourcePath(sound.id)));
    const auto result = retrim(sound.id, std::nullopt);
    ASSERT_TRUE(result && *result);
    // std::get throws if the variant holds another type, so this line checks the kind of error as
    // well as its value.
    EXPECT_EQ(std::get<EditError>(**result), EditError::OriginalMissing);
    EXPECT_EQ(describe(**result),
              "The original of this sound is missing, so it can't be trimmed again. It still plays as it is.");
    EXPECT_TRUE(QFileInfo::exists(store->processedPath(sound.id)));

    // An id that is not listed is no error and changes nothing.
    QFile::remove(store->indexPath());
    const auto unknown = retrim("7C9E6679-7425-40DE-944B-E07FC1F90AE7", std::nullopt);
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(*unknown);
    EXPECT_FALSE(QFileInfo::exists(store->indexPath()));
}

TEST_F(Store, DeleteDuringRetrimLeavesNothingBehind)
{
    const UserSound keep = addClick("Keep");
    for (int round = 0; round < 5; ++round) {
        const UserSound sound = addClick("Gone");
        std::optional<std::optional<UserSoundError>> result;
        store->retrim(sound.id, AudioProcessor::Range{0.0, 0.5}, 0.1f, [&](auto r) { result.emplace(std::move(r)); });
        // Even rounds call remove while the trim may still be running. Odd rounds let the worker
        // finish first; waitForDone does not run this thread's event loop, so the continuation is
        // still to come when the sound is removed.
        if (round % 2)
            QThreadPool::globalInstance()->waitForDone();  // the work has finished, its continuation not yet
        EXPECT_FALSE(store->remove(sound.id));
        // The callback writes to this round's local variable, so the round must not end before it
        // has run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
        // Timing decides whether the trim reports success or a file error, and both are accepted.
        // In either case the late trim must bring back neither the files nor the entry.
        if (*result) {
            EXPECT_TRUE(std::holds_alternative<FileError>(**result)) << qPrintable(describe(**result));
        }
        EXPECT_FALSE(QFileInfo::exists(store->processedPath(sound.id)));
        EXPECT_FALSE(QFileInfo::exists(store->sourcePath(sound.id)));
        const auto index = readIndex(store->indexPath());
        ASSERT_TRUE(index);
        EXPECT_EQ(namesOf(index->sounds), QStringList{"Keep"});
    }
    // The three files are the index and the processed and source files of "Keep". The Hidden flag
    // matters because names that start with a dot would otherwise not be counted.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary files left";
    EXPECT_EQ(store->sounds(), QList<UserSound>{keep});
}

TEST_F(Store, RenameTable)
{
    const UserSound a = addClick("Kick");
    const UserSound b = addClick("Snare drum");
    const struct {
        QString to;
        QString expected;
        bool writes;
    } cases[] = {
        {"   ", "Kick", false},
        {" \n Snare \n", "Snare", true},
        {"Snare", "Snare", false},
        {"Snare drum", "Snare drum", true},  // another sound's name is allowed
        {QString(70, QChar('x')), QString(60, QChar('x')), true},
    };
    // The cases run in order on one sound, so each starts from the name the previous one left. The
    // third case finds "Snare" already set by the second and so has nothing to save.
    for (const auto& c : cases) {
        QFile::remove(store->indexPath());
        EXPECT_FALSE(store->rename(a.id, c.to));
        EXPECT_EQ(store->sounds().at(0).name, c.expected) << qPrintable(c.to);
        EXPECT_EQ(QFileInfo::exists(store->indexPath()), c.writes) << qPrintable(c.to);
    }
    EXPECT_EQ(store->sounds().at(1), b);
    QFile::remove(store->indexPath());
    EXPECT_FALSE(store->rename("7C9E6679-7425-40DE-944B-E07FC1F90AE7", "Nobody"));
    EXPECT_FALSE(QFileInfo::exists(store->indexPath()));
}

TEST_F(Store, DeleteRemovesEntryAndFilesAndAlwaysWrites)
{
    const UserSound a = addClick("A");
    const UserSound b = addClick("B");
    EXPECT_FALSE(store->remove(a.id));
    EXPECT_EQ(store->sounds(), QList<UserSound>{b});
    EXPECT_FALSE(QFileInfo::exists(store->processedPath(a.id)));
    EXPECT_FALSE(QFileInfo::exists(store->sourcePath(a.id)));
    EXPECT_TRUE(QFileInfo::exists(store->processedPath(b.id)));

    QFile::remove(store->indexPath());
    // Unlike rename and retrim, remove saves the index even for an id that is not listed. That
    // brings back the file deleted just above, with "B" as its one entry.
    EXPECT_FALSE(store->remove("7C9E6679-7425-40DE-944B-E07FC1F90AE7"));
    EXPECT_EQ(namesOf(readIndex(store->indexPath())->sounds), QStringList{"B"});

    // An id that is no UUID never names a file outside the folder.
    QFile victim(root.file("victim.wav"));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.close();
    EXPECT_FALSE(store->remove("../victim"));
    EXPECT_TRUE(victim.exists());
}

TEST_F(Store, FailedIndexWriteKeepsTheChangeInMemory)
{
    const UserSound a = addClick("A");
    ASSERT_TRUE(QFile::remove(store->indexPath()));
    // A folder at this path cannot be replaced by a file, so the save fails without any change of
    // permissions.
    ASSERT_TRUE(QDir().mkdir(store->indexPath()));  // a folder where the index should be
    const auto error = store->rename(a.id, "B");
    ASSERT_TRUE(error);
    EXPECT_EQ(describe(*error), "The file \u201Cuser-sounds.json\u201D couldn't be saved.");
    // The failed save is reported but not rolled back: the new name stays in memory although the
    // disk does not have it.
    EXPECT_EQ(store->sounds().at(0).name, "B");
}

TEST_F(Store, OriginalSamples)
{
    const UserSound a = addClick();
    auto samples = tacta::test::awaitStore<std::vector<float>>([&](auto done) { store->originalSamples(a.id, done); });
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->size(), 48000u);
    // An unlisted UUID, a path and an empty id all end the same way: the callback still runs and
    // gets an empty vector. A caller is never left waiting.
    for (const QString& id : {QString("7C9E6679-7425-40DE-944B-E07FC1F90AE7"), QString("../x"), QString()}) {
        samples = tacta::test::awaitStore<std::vector<float>>([&](auto done) { store->originalSamples(id, done); });
        ASSERT_TRUE(samples);
        EXPECT_TRUE(samples->empty());
    }
}

TEST_F(Store, WorkFinishingAfterTheStoreIsGoneIsDropped)
{
    bool called = false;
    store->add(click(), "Late", UserSound::Source::Recorded, 0.1f, [&](auto) { called = true; });
    // The store is destroyed while its add may still be running on a pool thread.
    store.reset();
    QThreadPool::globalInstance()->waitForDone();
    // Running the event loop gives a continuation that is still queued the chance to arrive.
    // Without this wait the test would pass even if the result were not dropped.
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

// Launch: the index and the folder.

void writeSoundFile(const QString& path, qint64 frames)
{
    // ASSERT leaves only this helper when it fails, and the calling test goes on. The frame count
    // is turned into seconds for sine, so 4800 frames become 0.1 s.
    ASSERT_TRUE(tacta::test::writeAudioFile(path, sine(double(frames) / 48000.0, 500, 0.5f), 48000, 1,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_16));
}

UserSound listed(const QString& id, const QString& name)
{
    UserSound s;
    s.id = id;
    s.name = name;
    // 100 ms matches the 4800 frames at 48 kHz that the load test writes for this entry.
    s.durationMs = 100;
    // The time has no milliseconds because the index does not keep them; with some, the entry
    // would not compare equal after loading.
    s.createdAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    s.source = UserSound::Source::Recorded;
    s.sourceDurationMs = 900;
    return s;
}

// By file name these sort as kA, kC, kB, kLower, which is not the order of declaration, and the
// tests of recovery order depend on that. kLower is in lower case to show that an id keeps the
// spelling of its file name.
const QString kA = "0F8FAD5B-D9CB-469F-A165-70867728950E";
const QString kB = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";
const QString kC = "16FD2706-8BAF-433B-82EB-8C7FADA847DA";
const QString kLower = "886313e1-3b8a-5372-9b90-0c9aee199e5d";

TEST_F(Store, LoadDropsEntriesWithoutTheirSoundButKeepsTheIndex)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray index = encodeStoredJSON(encodeUserSoundsFile({listed(kA, "A"), listed(kB, "B")}));
    ASSERT_TRUE(writeFileAtomically(store->indexPath(), index));
    writeSoundFile(store->processedPath(kA), 4800);
    writeSoundFile(store->sourcePath(kB), 4800);  // B has only its source
    // A source alone is not enough to be listed: B has no processed file, so its entry is left
    // out.
    EXPECT_EQ(store->load(), QList<UserSound>{listed(kA, "A")});
    // The shorter list is not saved. The index on disk still names B, byte for byte as before.
    EXPECT_EQ(readFile(store->indexPath()), index);
}

TEST_F(Store, LoadRemovesWritesThatWereCutShortAndNothingElse)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    writeSoundFile(store->processedPath(kA), 4800);
    const QDir dir(folder);
    // A leftover has a leading dot, a UUID, ".wav" or ".source.wav", and an ending of six
    // characters.
    const QStringList leftovers{"." + kA + ".wav.Ab12Cd", "." + kA + ".source.wav.zZ9yY8"};
    // Each of these misses the pattern somewhere: no UUID, an ending of seven characters, no
    // leading dot, and a name that belongs to no sound. Loosening the match would delete one of
    // them.
    const QStringList kept{".notes.wav", "." + kA + ".wav.toolong", kA + ".wav.Ab12Cd", ".settings.json.Ab12Cd"};
    for (const QString& name : leftovers + kept)
        writeSoundFile(dir.filePath(name), 24);
    // A link with a leftover's name goes, the file it points to stays.
    const QString outside = root.file("elsewhere.wav");
    writeSoundFile(outside, 24);
    ASSERT_TRUE(QFile::link(outside, dir.filePath("." + kB + ".wav.Qq1234")));

    tacta::test::LogCapture log;
    EXPECT_EQ(store->load().size(), 1);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    // isSymLink looks at the link itself, while exists would follow it to the file outside.
    EXPECT_FALSE(QFileInfo(dir.filePath("." + kB + ".wav.Qq1234")).isSymLink());
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(outside));
    // The count of three is the two leftovers and the link.
    EXPECT_TRUE(log.contains("Removed 3 unfinished sound files"));
}

TEST_F(Store, LoadRecoversUuidSoundsWithoutAnIndex)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    writeSoundFile(store->processedPath(kA), 24);
    writeSoundFile(store->sourcePath(kA), 4800);
    writeSoundFile(QDir(folder).filePath("notes.wav"), 4800);
    // From here on come names that must not be taken in: no UUID, an extension in capitals, a pipe
    // and a folder.
    writeSoundFile(QDir(folder).filePath(kLower + ".WAV"), 4800);
    // Opening a pipe for reading blocks until somebody writes to it, so load must find out that
    // this is no regular file before it opens it. Otherwise the test would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(folder).filePath(kC + ".wav")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(kB + ".wav")));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);

    const QList<UserSound> sounds = store->load();
    ASSERT_EQ(sounds.size(), 1);
    const UserSound& s = sounds[0];
    EXPECT_EQ(s.id, kA);
    EXPECT_EQ(s.name, "Recovered sound");
    EXPECT_EQ(s.source, UserSound::Source::Imported);
    // 24 frames at 48 kHz are half a millisecond, which is listed as 1 and not as 0.
    EXPECT_EQ(s.durationMs, 1);  // 24 frames
    // kA does have a source file here, but recovery leaves its length unset.
    EXPECT_FALSE(s.sourceDurationMs);
    EXPECT_FALSE(s.trimStartMs);
    EXPECT_GE(s.createdAt, before);
    // What was recovered is also saved, so the index exists again after load.
    const auto index = readIndex(store->indexPath());
    ASSERT_TRUE(index);
    EXPECT_EQ(index->sounds.size(), 1);
}

// Only what Tacta writes there, WAVE data, is taken back in: another format
// or text under a sound's name is left alone.
TEST_F(Store, LoadRecoversOnlyWaveDataWithoutAnIndex)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    writeSoundFile(store->processedPath(kA), 4800);
    // libsndfile recognises a format by its content and would open this AU file in spite of its
    // name. Being readable is therefore not enough; the data must be WAVE.
    ASSERT_TRUE(tacta::test::writeAudioFile(store->processedPath(kC), std::vector<float>(4800, 0.25f), 48000, 1,
                                            SF_FORMAT_AU | SF_FORMAT_PCM_16));
    tacta::test::writeFile(store->processedPath(kLower), QByteArray("These are no sounds, only words.\n").repeated(50));

    const QList<UserSound> sounds = store->load();
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_EQ(sounds[0].id, kA);
    const auto index = readIndex(store->indexPath());
    ASSERT_TRUE(index);
    ASSERT_EQ(index->sounds.size(), 1);
    EXPECT_EQ(index->sounds[0].id, kA);
}

// A link under a sound's name leads to a file of someone else's, such as a
// voice memo in the home folder: it is not taken in, and stays as it is.
TEST_F(Store, LoadRecoversNoLinkUnderASoundsName)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    writeSoundFile(store->processedPath(kA), 4800);
    const QString memo = root.file("voice-memo.wav");
    writeSoundFile(memo, 4800);
    struct Case {
        QString id;
        QString target;
    };
    // The second link stays inside the folder and points to kA's own file. Following it would list
    // the same audio twice, as kA and as kC.
    const Case links[] = {{kB, memo}, {kC, store->processedPath(kA)}};
    for (const Case& link : links) {
        ASSERT_TRUE(QFile::link(link.target, store->processedPath(link.id))) << link.id.toStdString();
    }

    const QList<UserSound> sounds = store->load();
    ASSERT_EQ(sounds.size(), 1);
    EXPECT_EQ(sounds[0].id, kA);
    for (const Case& link : links) {
        EXPECT_TRUE(QFileInfo(store->processedPath(link.id)).isSymLink()) << link.id.toStdString();
    }
    const auto index = readIndex(store->indexPath());
    ASSERT_TRUE(index);
    ASSERT_EQ(index->sounds.size(), 1);
    EXPECT_EQ(index->sounds[0].id, kA);
}

TEST_F(Store, LoadSetsACorruptIndexAsideAndRecoversEverySound)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeFileAtomically(store->indexPath(), "{\"schemaVersion\": 1, \"sounds\": [ broken"));
    // The files are written out of name order and with different lengths, so the checks below can
    // tell them apart: 2400 frames are 50 ms and 9600 frames are 200 ms.
    writeSoundFile(store->processedPath(kC), 4800);
    writeSoundFile(store->processedPath(kLower), 9600);
    writeSoundFile(store->processedPath(kA), 2400);
    tacta::test::LogCapture log;

    const QList<UserSound> sounds = store->load();
    EXPECT_EQ(namesOf(sounds), QStringList({"Recovered sound", "Recovered sound 2", "Recovered sound 3"}));
    ASSERT_EQ(sounds.size(), 3);
    EXPECT_EQ(sounds[0].id, kA);   // file-name order
    EXPECT_EQ(sounds[1].id, kC);
    EXPECT_EQ(sounds[2].id, kLower);
    EXPECT_EQ(sounds[0].durationMs, 50);
    EXPECT_EQ(sounds[2].durationMs, 200);
    // The broken index is kept under another name, once, before the new one takes its place.
    EXPECT_EQ(tacta::setAsidesIn(QFileInfo(store->indexPath()).path(), "user-sounds.json").size(), 1);
    EXPECT_TRUE(log.contains("Unreadable user-sounds.json; using defaults"));
    const auto index = readIndex(store->indexPath());
    ASSERT_TRUE(index);
    EXPECT_EQ(namesOf(index->sounds), namesOf(sounds));
    // The id must stay in lower case: in capitals it would no longer match the file on a file
    // system that tells case apart.
    EXPECT_EQ(index->sounds.at(2).id, kLower);
}

TEST_F(Store, LoadKeepsListedSoundsFirstAndReadsNoMissingFolder)
{
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "reading never creates the folder";

    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeFileAtomically(store->indexPath(),
                                    encodeStoredJSON(encodeUserSoundsFile({listed(kC, "Recovered sound")}))));
    writeSoundFile(store->processedPath(kC), 480);
    writeSoundFile(store->processedPath(kA), 480);
    // By file name kA comes before kC, but the listed sound keeps its place and its name. The
    // recovered one goes after it and gets the number.
    const QList<UserSound> sounds = store->load();
    EXPECT_EQ(namesOf(sounds), QStringList({"Recovered sound", "Recovered sound 2"}));
    EXPECT_EQ(sounds[1].id, kA);
}

// "UserSounds" replaced by a link to someone else's folder: nothing there is
// recovered, set aside or removed, and no sound is written there.
TEST_F(Store, ALinkInPlaceOfTheFolderIsLeftAlone)
{
    const QString elsewhere = root.file("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    writeSoundFile(QDir(elsewhere).filePath(kA + ".wav"), 4800);
    tacta::test::writeFile(QDir(elsewhere).filePath("user-sounds.json"), "not an index");
    tacta::test::writeFile(QDir(elsewhere).filePath("." + kB + ".wav.Qq1234"), "half");
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    // Hidden brings the half-written file into the list, and sorting by name keeps the later
    // comparison independent of directory order.
    const QStringList before = QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);

    EXPECT_TRUE(store->load().isEmpty());
    // load listed nothing, so kA is an unknown id here. remove tries to save the index all the
    // same, and that attempt is what fails.
    EXPECT_TRUE(store->remove(kA).has_value()) << "the index cannot be written there";
    const auto added = add(click(), "Clap");
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->ok());

    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), before);
    EXPECT_EQ(readFile(QDir(elsewhere).filePath("user-sounds.json")), "not an index");
    EXPECT_TRUE(QFileInfo(folder).isSymLink());
}

}  // namespace
