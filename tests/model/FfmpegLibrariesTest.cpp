/*
 * Checks that FFmpeg's libraries are loaded by name at run time and that a failure to load them
 * turns into a readable error for the file. A FfmpegLibraries object is built from a list of
 * sonames and handed to openFfmpegDecoder, which either decodes the sample tone or throws.
 */
#include "model/AudioDecoder.h"
#include "model/FfmpegLibraries.h"
#include "model/PackLoaderError.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tacta;

namespace {

std::string toneFile()
{
    return QDir(qEnvironmentVariable("TACTA_SOURCE_DIR")).filePath(QStringLiteral("tests/model/data/tone-44k-stereo.m4a")).toStdString();
}

// Catches AudioFileError alone, so an exception of another type fails the test. The text "no
// error" makes a missing exception visible in the comparison.
std::string openFailure(const FfmpegLibraries& libraries)
{
    try {
        openFfmpegDecoder(toneFile(), libraries);
    } catch (const AudioFileError& error) {
        return error.what();
    }
    return "no error";
}

struct MissingCase {
    const char* name;
    std::vector<std::string> sonames;
};

}  // namespace

// FFmpeg is opened only when a file needs it; when it cannot be, the file is
// refused with a message that says why, and nothing crashes.
TEST(FfmpegLibraries, MissingLibrariesAreReportedAsTheReasonTheFileCannotBeRead)
{
    // Starts from the real names and replaces just the last, so the earlier libraries can load
    // before one fails.
    std::vector<std::string> absentFormat = FfmpegLibraries::buildSonames();
    absentFormat.back() = "libtacta-absent.so.0";
    const MissingCase cases[] = {
        {"no such library", {"libtacta-absent.so.0"}},
        {"codec and util present, format absent", absentFormat},
        // Opens, but holds none of FFmpeg's functions.
        {"another library", {"libc.so.6"}},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FfmpegLibraries libraries(c.sonames);
        EXPECT_FALSE(libraries.loaded());
        EXPECT_FALSE(libraries.failure().empty());
        // The same text for each cause; the detail stays in failure().
        EXPECT_EQ(openFailure(libraries), "This kind of file needs FFmpeg's libraries, which could not be loaded");
    }
}

TEST(FfmpegLibraries, BuildSonamesLoadAndDecode)
{
    const FfmpegLibraries libraries(FfmpegLibraries::buildSonames());
    ASSERT_TRUE(libraries.loaded()) << libraries.failure();
    const std::unique_ptr<AudioDecoder> decoder = openFfmpegDecoder(toneFile(), libraries);
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->sampleRate(), 44100.0);
    std::vector<float> chunk(4096);
    // A count above zero shows that samples were really decoded, not just that the file was
    // opened.
    EXPECT_GT(decoder->readMono(chunk.data(), chunk.size()), 0u);
}
