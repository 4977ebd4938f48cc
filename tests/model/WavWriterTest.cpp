/*
 * Checks writeWAV by writing samples into a temporary folder and reading the file back with
 * libsndfile's formats and 16-bit values. Failures must arrive as AudioFileError and leave an
 * existing file as it was, with nothing else in the folder.
 */
#include "model/PackLoaderError.h"
#include "model/WavWriter.h"

#include "support/AudioFiles.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/resource.h>

#include <csignal>
#include <cmath>

using namespace tacta;
using tacta::test::TempDir;

namespace {

QStringList leftovers(const TempDir& dir)
{
    // Hidden files count, so a temporary file with a leading dot is seen too.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

TEST(WriteWAV, Writes16BitMono48kAndClamps)
{
    TempDir dir;
    const QString file = dir.file("clamp.wav");
    // Values outside -1 to 1 are clamped, 0.25 becomes 0.25 * 32768 = 8192, and NaN ends up at the
    // lowest value.
    PackLoader::writeWAV(std::vector<float>{1.5f, -2.0f, 0.25f, std::nanf(""), 1.0f, -1.0f}, file.toStdString());

    const auto facts = test::readAudioFile(file);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->rate, 48000);
    EXPECT_EQ(facts->channels, 1);
    EXPECT_EQ(facts->format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(test::readShorts(file), (std::vector<short>{32767, -32768, 8192, -32768, 32767, -32768}));
}

TEST(WriteWAV, EmptyArrayWritesOneSilentFrame)
{
    TempDir dir;
    const QString file = dir.file("silent.wav");
    PackLoader::writeWAV({}, file.toStdString());
    EXPECT_EQ(test::readShorts(file), std::vector<short>{0});
}

TEST(WriteWAV, ReplacesAnOldFileInPlace)
{
    TempDir dir;
    const QString file = dir.file("sound.wav");
    // The first sound is far longer, so any of its samples left behind would show in the second
    // read.
    PackLoader::writeWAV(std::vector<float>(1000, 0.5f), file.toStdString());
    PackLoader::writeWAV(std::vector<float>{0.25f}, file.toStdString());

    EXPECT_EQ(test::readShorts(file), std::vector<short>{8192});
    EXPECT_EQ(leftovers(dir), QStringList{"sound.wav"});
}

TEST(WriteWAV, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const QString file = dir.file("keep.wav");
    PackLoader::writeWAV(std::vector<float>(10, 0.25f), file.toStdString());
    const std::vector<short> before = test::readShorts(file);

    // The file-size limit makes the new sound's write fail part-way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Lowers just the soft limit, which a process may raise again without privileges. The new
    // sound needs 48000 * 2 = 96000 bytes, far above 4096. SIGXFSZ has to be ignored first, or the
    // write would kill the process instead of failing.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept in a flag so that the limit is lifted before results are reported and files read.
    bool threw = false;
    try {
        PackLoader::writeWAV(std::vector<float>(48000, -0.5f), file.toStdString());
    } catch (const AudioFileError&) {
        threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_TRUE(threw);
    EXPECT_EQ(test::readShorts(file), before);
    EXPECT_EQ(leftovers(dir), QStringList{"keep.wav"});
}

TEST(WriteWAV, MissingFolderFails)
{
    TempDir dir;
    EXPECT_THROW(PackLoader::writeWAV(std::vector<float>{0.1f}, dir.file("no/such/folder/x.wav").toStdString()),
                 AudioFileError);
}

TEST(WriteWAV, FileTypeFollowsTheExtension)
{
    TempDir dir;
    for (const auto& [name, major] : {std::pair{"a.aiff", SF_FORMAT_AIFF}, std::pair{"a.caf", SF_FORMAT_CAF}}) {
        const QString file = dir.file(QString::fromLatin1(name));
        PackLoader::writeWAV(std::vector<float>{0.25f}, file.toStdString());
        // The mask leaves the container type and drops the sample format. value_or avoids reading
        // an empty optional when the file cannot be opened.
        EXPECT_EQ(test::readAudioFile(file).value_or(test::WavFacts{}).format & SF_FORMAT_TYPEMASK, major) << name;
        EXPECT_EQ(test::readShorts(file), std::vector<short>{8192}) << name;
    }
}

}  // namespace
