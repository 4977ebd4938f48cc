/*
 * Imports real files into the sound store and checks which ones are refused, with what message,
 * and what is stored for the others. A test writes its input into an incoming folder of its own,
 * hands the path to the store and waits for the outcome. refusalOf then picks a refusal by the
 * import rules out of the possible results. Accepted sounds are read back from the store's files
 * to check their format, length or samples.
 */
#include "support/AudioFiles.h"
#include "StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>

namespace {

using namespace tacta;
using tacta::test::readAudioFile;
using tacta::test::sine;
using tacta::test::writeAudioFile;
using Kind = ImportRules::Refusal::Kind;
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class ImportFile : public tacta::test::StoreTest {
protected:
    // The base class is constructed first, so root is ready when this runs. Input is kept apart
    // from the store's folder, which lets a test claim that the store's folder was never created.
    QString sourceDir = root.file("incoming");
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(sourceDir)); }
    QString incoming(const QString& name) const { return QDir(sourceDir).filePath(name); }

    // The format argument alone decides the content; the name is no more than a path. That is how
    // the tests below make files whose extension and content disagree. The path is returned even
    // if writing failed, since EXPECT does not stop the test.
    QString wav(const QString& name, double seconds, int rate = 48000, int channels = 1, int format = kWav16)
    {
        const QString path = incoming(name);
        EXPECT_TRUE(writeAudioFile(path, sine(seconds, 440, 0.5f, rate), rate, channels, format));
        return path;
    }

    // A folder that does not exist also gives an empty list.
    QStringList wavFilesInStore() const { return QDir(folder).entryList({"*.wav"}, QDir::Files); }
};

// The result is empty in three cases: the import never finished, it succeeded, or it failed with
// another type of error, such as one from processing. Check the outcome itself first where the
// difference matters.
std::optional<ImportRules::Refusal> refusalOf(const std::optional<Outcome<UserSound>>& outcome)
{
    if (!outcome || outcome->ok())
        return std::nullopt;
    const auto* refusal = std::get_if<ImportRules::Refusal>(&outcome->error());
    return refusal ? std::optional(*refusal) : std::nullopt;
}

TEST_F(ImportFile, RefusalTableOnRealFiles)
{
    const QString formats = "Use WAV, AIFF, MP3, M4A or CAF.";
    ASSERT_TRUE(QDir().mkpath(incoming("folder.wav")));
    // The content is valid audio, so the missing extension is the one thing that can get this file
    // refused.
    const QString noExtension = wav("noextension.wav", 0.5);
    ASSERT_TRUE(QFile::rename(noExtension, incoming("noextension")));
    wav("ogg.OGG", 0.5);
    wav("notes.txt", 0.5);
    {
        QFile text(incoming("notes.mp3"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(QByteArray("These are no sounds, only words.\n").repeated(200));
    }
    // The limit is 10 x 1,048,576 = 10,485,760 bytes. One byte more is refused, although the
    // message still rounds it to 10.0 MB. The 15,000,000 bytes of the next file come to 14.3 MB.
    const QString bigByOne = wav("big1.wav", 1.0);
    ASSERT_TRUE(tacta::test::padFile(bigByOne, 10'485'761));
    const QString big = wav("big.wav", 1.0);
    ASSERT_TRUE(tacta::test::padFile(big, 15'000'000));
    // At 8 kHz in 16-bit mono, 30.4 s take about 486,400 bytes, far below the size limit, so it is
    // the length that gets the file refused. The message rounds 30.4 to 30 seconds.
    wav("long30_4.wav", 30.4, 8000);
    wav("long45.wav", 45.0, 8000);
    ASSERT_EQ(::mkfifo(QFile::encodeName(incoming("pipe.wav")).constData(), 0600), 0);

    const struct {
        QString file;
        Kind kind;
        QString message;
    } cases[] = {
        {"folder.wav", Kind::NotAudio, "This isn't an audio file. " + formats},
        {"noextension", Kind::NotAudio, "This isn't an audio file. " + formats},
        {"ogg.OGG", Kind::UnsupportedType, "\u201C.OGG\u201D files aren't supported. " + formats},
        {"notes.txt", Kind::UnsupportedType, "\u201C.txt\u201D files aren't supported. " + formats},
        {"notes.mp3", Kind::Unreadable, "This file couldn't be read as audio."},
        {"big1.wav", Kind::TooBig, "This file is 10.0 MB. Sounds must be 10 MB or smaller."},
        {"big.wav", Kind::TooBig, "This file is 14.3 MB. Sounds must be 10 MB or smaller."},
        {"long30_4.wav", Kind::TooLong, "This sound is 30 seconds long. Sounds must be 30 seconds or shorter."},
        {"long45.wav", Kind::TooLong, "This sound is 45 seconds long. Sounds must be 30 seconds or shorter."},
        {"pipe.wav", Kind::NotAudio, "This isn't an audio file. " + formats},  // must not wait for a writer
        {"missing.wav", Kind::Unreadable, "This file couldn't be read as audio."},
    };
    for (const auto& c : cases) {
        const auto outcome = import(incoming(c.file));
        ASSERT_TRUE(outcome) << qPrintable(c.file) << " never finished";
        const auto refusal = refusalOf(outcome);
        ASSERT_TRUE(refusal) << qPrintable(c.file);
        EXPECT_EQ(refusal->kind, c.kind) << qPrintable(c.file);
        EXPECT_EQ(describe(outcome->error()), c.message) << qPrintable(c.file);
    }
    EXPECT_TRUE(store->sounds().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "nothing is written for a refused file";
}

// The decoders guess the format from the content: a file whose content is
// not what its name says never reaches them.
TEST_F(ImportFile, AFileWhoseContentIsNotWhatItsNameSaysIsRefused)
{
    // All four names have an accepted extension, so the refusal must come from comparing the
    // content with the name. That is why Unreadable is expected and not UnsupportedType.
    wav("au.wav", 1.0, 48000, 1, SF_FORMAT_AU | SF_FORMAT_PCM_16);
    wav("wave.mp3", 1.0);
    wav("aiff.wav", 1.0, 48000, 1, SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
    wav("wave.m4a", 1.0);
    for (const QString name : {"au.wav", "wave.mp3", "aiff.wav", "wave.m4a"}) {
        const auto outcome = import(incoming(name));
        ASSERT_TRUE(outcome) << qPrintable(name) << " never finished";
        const auto refusal = refusalOf(outcome);
        ASSERT_TRUE(refusal) << qPrintable(name) << " was imported";
        EXPECT_EQ(refusal->kind, Kind::Unreadable) << qPrintable(name);
    }
    EXPECT_TRUE(store->sounds().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "nothing is written for a refused file";
}

TEST_F(ImportFile, OnlyLocalFilesAreImported)
{
    // The address ends in ".wav", so the extension cannot be the reason for the refusal.
    std::optional<Outcome<UserSound>> outcome = tacta::test::awaitStore<Outcome<UserSound>>(
        [&](auto done) { store->importFile(QUrl("https://example.org/kick.wav"), 0.1f, done); });
    ASSERT_TRUE(refusalOf(outcome));
    EXPECT_EQ(refusalOf(outcome)->kind, Kind::NotAudio);
}

TEST_F(ImportFile, EveryAcceptedFormatImports)
{
    // 44.1 kHz stereo makes the import change both the rate and the channel count. This file is
    // only input for ffmpeg and is not imported itself, so the plain name "tone" goes to the M4A
    // file.
    const QString base = wav("tone.wav", 1.0, 44100, 2);
    ASSERT_TRUE(tacta::test::convertWithFfmpeg(base, incoming("tone.m4a"), {"-c:a", "aac", "-b:a", "128k"}));
    ASSERT_TRUE(tacta::test::convertWithFfmpeg(base, incoming("tone.mp3"), {"-c:a", "libmp3lame"}));
    wav("tone.aiff", 1.0, 44100, 2, SF_FORMAT_AIFF | SF_FORMAT_PCM_24);
    wav("tone.caf", 1.0, 32000, 1, SF_FORMAT_CAF | SF_FORMAT_FLOAT);
    wav("tone.WAV", 1.0, 48000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);

    for (const QString name : {"tone.m4a", "tone.mp3", "tone.aiff", "tone.caf", "tone.WAV"}) {
        const auto outcome = import(incoming(name));
        ASSERT_TRUE(outcome && outcome->ok()) << qPrintable(name) << ": "
                                              << (outcome ? qPrintable(describe(outcome->error())) : "no result");
        const UserSound& sound = outcome->value();
        EXPECT_EQ(sound.source, UserSound::Source::Imported);
        // Compressed formats add a little padding at the start.
        EXPECT_NEAR(double(*sound.sourceDurationMs), 1000.0, 60.0) << qPrintable(name);
        // The tone fills the whole second, so processing should cut very little from it.
        EXPECT_GT(sound.durationMs, 900) << qPrintable(name);
        EXPECT_LE(sound.durationMs, 1050) << qPrintable(name);
        for (const QString& file : {store->sourcePath(sound.id), store->processedPath(sound.id)}) {
            const auto facts = readAudioFile(file);
            ASSERT_TRUE(facts) << qPrintable(file);
            EXPECT_EQ(facts->rate, 48000);
            EXPECT_EQ(facts->channels, 1);
            EXPECT_EQ(facts->format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        }
    }
    QStringList names;
    for (const UserSound& s : store->sounds())
        names << s.name;
    // The five files share one base name, so they are numbered in the order of import.
    EXPECT_EQ(names, QStringList({"tone", "tone 2", "tone 3", "tone 4", "tone 5"}));
}

TEST_F(ImportFile, SizeLimitIsInclusive)
{
    // 16-bit stereo at 96 kHz: a valid file of exactly 10,485,760 bytes lasts about 27 s.
    const QString path = incoming("limit.wav");
    // One frame of two 16-bit channels takes 4 bytes. Writing a single frame and subtracting those
    // 4 bytes gives the size of the header.
    ASSERT_TRUE(writeAudioFile(path, std::vector<float>(1, 0.0f), 96000, 2, kWav16));
    const qint64 header = QFileInfo(path).size() - 4;
    // Each frame adds 4 bytes, so the exact limit can be reached only if the rest divides by 4.
    // With a header of 44 bytes, for example, 2,621,429 frames fit, about 27.3 s at 96 kHz and so
    // within the length limit.
    ASSERT_EQ((10'485'760 - header) % 4, 0);
    ASSERT_TRUE(writeAudioFile(path, sine(double((10'485'760 - header) / 4) / 96000.0, 300, 0.5f, 96000), 96000, 2,
                               kWav16));
    ASSERT_EQ(QFileInfo(path).size(), 10'485'760);
    const auto outcome = import(path);
    ASSERT_TRUE(outcome && outcome->ok()) << (outcome ? qPrintable(describe(outcome->error())) : "");
}

TEST_F(ImportFile, LengthLimitKeepsTheFirstThirtySeconds)
{
    // 30.05 s passes; its source holds exactly the first 30.0 s.
    const QString path = wav("Long.wav", 30.05);
    // There is some tolerance above 30 s: 30.05 s is accepted, while the 30.4 s in the refusal
    // table are not.
    const auto outcome = import(path);
    ASSERT_TRUE(outcome && outcome->ok()) << (outcome ? qPrintable(describe(outcome->error())) : "");
    EXPECT_EQ(outcome->value().name, "Long");
    EXPECT_EQ(outcome->value().sourceDurationMs, 30000);
    // The processed sound is cut to 2 s, although the source keeps its full 30 s.
    EXPECT_EQ(outcome->value().durationMs, 2000);
    const auto source = readAudioFile(store->sourcePath(outcome->value().id));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->frames, 1'440'000);
}

TEST_F(ImportFile, SilentFileWritesNothing)
{
    const QString path = incoming("quiet.wav");
    // The file is valid audio and breaks no import rule. It fails only in processing, so the error
    // is a ProcessError and not a Refusal.
    ASSERT_TRUE(writeAudioFile(path, std::vector<float>(48000, 0.0f), 48000, 1, kWav16));
    const auto outcome = import(path);
    ASSERT_TRUE(outcome && !outcome->ok());
    EXPECT_EQ(std::get<AudioProcessor::ProcessError>(outcome->error()), AudioProcessor::ProcessError::Silent);
    EXPECT_EQ(describe(outcome->error()), "This sound is silent or far too quiet to use.");
    EXPECT_TRUE(store->sounds().isEmpty());
    EXPECT_TRUE(wavFilesInStore().isEmpty());
}

TEST_F(ImportFile, FloatFileWithBrokenSamplesStoresFiniteAudio)
{
    auto samples = sine(0.5, 440, 0.5f);
    samples[100] = std::nanf("");
    samples[200] = INFINITY;
    samples[300] = -INFINITY;
    const QString path = incoming("broken.wav");
    // Only a float format can carry NaN and infinity into the import. Writing 48 kHz mono, the
    // format of the stored source, keeps the sample positions the same, so index 100 here is index
    // 100 there.
    ASSERT_TRUE(writeAudioFile(path, samples, 48000, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    const auto outcome = import(path);
    ASSERT_TRUE(outcome && outcome->ok());
    const auto source = readAudioFile(store->sourcePath(outcome->value().id));
    ASSERT_TRUE(source);
    // Broken samples become silence. Infinity is not clamped to full scale, which would be heard
    // as a click.
    EXPECT_EQ(source->samples[100], 0.0f);
    EXPECT_EQ(source->samples[200], 0.0f);
    EXPECT_EQ(source->samples[300], 0.0f);
}

}  // namespace
