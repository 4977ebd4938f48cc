/*
 * Checks how PackLoader turns sound files into mono samples at 48 kHz. Most tests write a file
 * with known samples into a temporary folder, read it with readMono48k() and compare the frame
 * count, the level or the samples themselves; the AAC files come ready-made from the source tree.
 * Refusals go through unreadableMessage(), which turns the thrown error into text that can be
 * compared. resampleTo48k() is also tested directly, without a file.
 */
#include "model/AudioFileReader.h"
#include "model/PackLoaderError.h"

#include "support/AudioFiles.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace tacta;
using tacta::test::TempDir;

namespace {

// A file of the source tree's test data.
QString testDataFile(const QString& name)
{
    return QDir(qEnvironmentVariable("TACTA_SOURCE_DIR")).filePath(QStringLiteral("tests/model/data/") + name);
}

// A 440 Hz sine of amplitude 0.5. The phase is worked out in double: at the end of the 60-second
// files it is near 166,000 radians, where neighbouring floats lie 1/64 apart and the sine would
// turn rough.
float tone(long frame, int rate)
{
    return 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(frame) / rate));
}

float rmsOf(const std::vector<float>& samples)
{
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    // An empty vector counts as silence instead of dividing by zero.
    return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
}

std::string path(const QString& file)
{
    return file.toStdString();
}

// Gives the text of the error, or "no error" when the file was read, so an accepted file shows up
// as a plain mismatch in the caller's comparison. Exceptions of other types are not caught and
// fail the test.
std::string unreadableMessage(const std::string& file, std::optional<double> maxSeconds = std::nullopt)
{
    try {
        PackLoader::readMono48k(file, maxSeconds);
    } catch (const PackLoaderError& error) {
        EXPECT_EQ(error.kind(), PackLoaderError::Kind::unreadable);
        return error.errorDescription();
    }
    return "no error";
}

// `name` serves twice, as the file name whose extension goes with `format` and as the source of
// the test's name.
struct FormatCase {
    const char* name;
    int format;
    long tolerance;  // frames: compressed formats carry encoder delay and padding
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderFormats : public ::testing::TestWithParam<FormatCase> { };

TEST_P(ReaderFormats, StereoAt44100BecomesMonoAt48000)
{
    const FormatCase c = GetParam();
    TempDir dir;
    const QString file = dir.file(QString::fromLatin1(c.name));
    // Both channels carry the same tone, so mixing them down leaves the amplitude, and with it the
    // expected rms, unchanged.
    test::writeAudioFile(file, c.format, 44100, 2, 44100, [](long f, int) { return tone(f, 44100); });

    const std::vector<float> out = PackLoader::readMono48k(path(file));

    // 44,100 frames at 44.1 kHz are one second, hence 48,000 frames after resampling. The 2,400
    // allowed for MP3 are 50 ms.
    EXPECT_NEAR(double(out.size()), 48000.0, double(c.tolerance));
    // The tone survives the trip: a 0.5 sine has an rms of about 0.354.
    EXPECT_NEAR(rmsOf(out), 0.3536, 0.03);
}

// The last argument names each case by cutting off the first two characters, "a.wav" becoming
// "wav": GoogleTest allows no dot in a test name. A new case needs a prefix of the same length.
INSTANTIATE_TEST_SUITE_P(Formats, ReaderFormats,
                         ::testing::Values(FormatCase{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
                                           FormatCase{"a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2},
                                           FormatCase{"a.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 2},
                                           FormatCase{"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2400}),
                         [](const auto& info) { return std::string(info.param.name).substr(2); });

// Two blocks of 1,024 frames at 44.1 kHz become about 2,229 frames at 48 kHz, just inside the
// 2,300 allowed. The rms floor only tells sound from silence, as the coded level is not known
// exactly.
TEST(AudioFileReader, ReadsHomeMadeAacFiles)
{
    for (const char* name : {"tone-44k-stereo.m4a", "tone-44k-stereo.aac"}) {
        SCOPED_TRACE(name);
        const std::vector<float> out = PackLoader::readMono48k(path(testDataFile(QString::fromLatin1(name))));
        // One second of sound, give or take the codec's priming and padding frames
        // (raw ADTS carries no gapless information: two 1024-frame blocks).
        EXPECT_NEAR(double(out.size()), 48000.0, 2300.0);
        EXPECT_GT(rmsOf(out), 0.05f);
    }
}

// Rate and channel count already fit, so neither resampling nor mixing may alter a sample. The
// float format stores the values without rounding, which is what allows the comparison for exact
// equality.
TEST(AudioFileReader, CopiesA48kMonoFileExactly)
{
    TempDir dir;
    const QString file = dir.file("exact.wav");
    std::vector<float> written(5000);
    // A fixed seed gives the same samples on each run; scaled by 1.8 and shifted by 0.9 they lie
    // between -0.9 and 0.9, inside full scale.
    std::srand(7);
    for (float& s : written)
        s = float(std::rand()) / float(RAND_MAX) * 1.8f - 0.9f;
    test::writeAudioFile(file, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, long(written.size()),
                         [&](long f, int) { return written[std::size_t(f)]; });

    EXPECT_EQ(PackLoader::readMono48k(path(file)), written);
}

// (0.6 + 0.2) / 2 = 0.4, whereas a plain sum would give 0.8 and the first channel alone 0.6. The
// file is already at 48 kHz, so the length has to stay exactly 1,000.
TEST(AudioFileReader, MixesChannelsDownByAveraging)
{
    TempDir dir;
    const QString file = dir.file("stereo48.wav");
    test::writeAudioFile(file, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 1000,
                         [](long, int channel) { return channel == 0 ? 0.6f : 0.2f; });

    const std::vector<float> out = PackLoader::readMono48k(path(file));

    ASSERT_EQ(out.size(), 1000u);
    for (float s : out)
        ASSERT_FLOAT_EQ(s, 0.4f);
}

TEST(AudioFileReader, ThirtySecondLimit)
{
    TempDir dir;
    const QString at48 = dir.file("long48.wav");
    const QString at44 = dir.file("long44.wav");
    test::writeAudioFile(at48, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 60 * 48000,
                         [](long f, int) { return tone(f, 48000); });
    test::writeAudioFile(at44, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 60 * 44100,
                         [](long f, int) { return tone(f, 44100); });

    // 30 s at 48,000 frames each second, exact because nothing is resampled. The 44.1 kHz file is
    // allowed two frames for the rounding of the resampler.
    EXPECT_EQ(PackLoader::readMono48k(path(at48), 30.0).size(), 1'440'000u);
    // 1,323,000 source frames at 44.1 kHz.
    EXPECT_NEAR(double(PackLoader::readMono48k(path(at44), 30.0).size()), 1'440'000.0, 2.0);
    // A limit past the end reads the whole file.
    EXPECT_EQ(PackLoader::readMono48k(path(at48), 90.0).size(), 2'880'000u);
}

// A valid header with no frames is an empty result, not an error; a file of zero bytes, by
// contrast, is refused in the next test.
TEST(AudioFileReader, FilesWithoutFramesGiveNothing)
{
    TempDir dir;
    const QString file = dir.file("empty.wav");
    test::writeAudioFile(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 0, [](long, int) { return 0.0f; });
    EXPECT_TRUE(PackLoader::readMono48k(path(file)).empty());

    const QString some = dir.file("some.wav");
    test::writeConstantWav(some, 100, 0.5f);
    // A limit of zero seconds gives an empty result although the file has 100 frames.
    EXPECT_TRUE(PackLoader::readMono48k(path(some), 0.0).empty());
}

TEST(AudioFileReader, RefusesWhatIsNoAcceptedAudioFile)
{
    TempDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        test::writeFile(dir.file(QString::fromLatin1(name)), bytes);
    };
    write("x.wav", "just some text, not a sound\n");
    write("empty.wav", "");
    // Demuxers that would open other files or URLs are never used.
    write("list.m4a", "#EXTM3U\n#EXTINF:1,\n" + testDataFile("tone-44k-stereo.m4a").toUtf8() + "\n");
    // Like the playlist before it, this names a real, readable sound. If the reference were
    // followed, samples would come back and the test would see "no error".
    write("cat.m4a", "ffconcat version 1.0\nfile '" + testDataFile("tone-44k-stereo.m4a").toUtf8() + "'\n");
    write("page.aac", "<html><body>not audio</body></html>");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.wav"));

    // missing.wav is not written above: a file that does not exist gives the same message as one
    // that cannot be decoded, and the message holds the bare name without its folder.
    for (const char* name : {"x.wav", "empty.wav", "list.m4a", "cat.m4a", "page.aac", "folder.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(unreadableMessage(path(dir.file(QString::fromLatin1(name)))), std::string("Can't read ") + name);
    }
}

// The parser is chosen by the name, and the content must be what the name says.
TEST(AudioFileReader, RefusesContentOtherThanItsExtensionNames)
{
    // The files hold proper audio, so it is the mismatch with the name that has them refused. a.au
    // is the exception: name and content agree, but the extension is not an accepted one.
    TempDir dir;
    const auto constant = [](long, int) { return 0.25f; };
    test::writeAudioFile(dir.file("aiff-inside.wav"), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 1, 441, constant);
    test::writeAudioFile(dir.file("wav-inside.aiff"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 441, constant);
    test::writeAudioFile(dir.file("voc-inside.caf"), SF_FORMAT_VOC | SF_FORMAT_PCM_16, 44100, 1, 441, constant);
    test::writeAudioFile(dir.file("au-inside.mp3"), SF_FORMAT_AU | SF_FORMAT_PCM_16, 44100, 1, 441, constant);
    test::writeAudioFile(dir.file("wav-inside.m4a"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 441, constant);
    test::writeAudioFile(dir.file("a.au"), SF_FORMAT_AU | SF_FORMAT_PCM_16, 44100, 1, 441, constant);
    QFile::copy(testDataFile("tone-44k-stereo.m4a"), dir.file("m4a-inside.wav"));
    for (const char* name : {"aiff-inside.wav", "wav-inside.aiff", "voc-inside.caf", "au-inside.mp3", "wav-inside.m4a",
                             "a.au", "m4a-inside.wav"}) {
        SCOPED_TRACE(name);
        // A missing file would give the same "Can't read" message, so a failed write or copy would
        // otherwise pass for a refusal.
        ASSERT_TRUE(QFile::exists(dir.file(QString::fromLatin1(name))));
        EXPECT_EQ(unreadableMessage(path(dir.file(QString::fromLatin1(name)))), std::string("Can't read ") + name);
    }
    // Upper-case extensions are the same promise.
    test::writeAudioFile(dir.file("A.WAV"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 480, constant);
    EXPECT_EQ(PackLoader::readMono48k(path(dir.file("A.WAV"))).size(), 480u);
}

// Input already at 48 kHz comes back unchanged, and one second at 44.1 kHz becomes one second at
// 48 kHz, give or take two frames.
TEST(AudioFileReader, ResampleTo48k)
{
    const std::vector<float> input{0.1f, -0.2f, 0.3f};
    EXPECT_EQ(PackLoader::resampleTo48k(input, 48000.0), input);

    std::vector<float> second(44100);
    for (std::size_t i = 0; i < second.size(); ++i)
        second[i] = tone(long(i), 44100);
    EXPECT_NEAR(double(PackLoader::resampleTo48k(second, 44100.0).size()), 48000.0, 2.0);

    // NaN compares false with everything, so a test such as rate <= 0 alone would let it through;
    // it is tried beside zero and a negative rate for that reason.
    for (double rate : {0.0, -44100.0, std::nan("")}) {
        try {
            PackLoader::resampleTo48k(input, rate);
            // Unlike an ASSERT, this goes on to the remaining rates.
            ADD_FAILURE() << "rate " << rate << " accepted";
        } catch (const PackLoaderError& error) {
            // There is no file to name here, so the message speaks of a "recording".
            EXPECT_EQ(error.errorDescription(), "Can't read recording");
        }
    }
}

}  // namespace
