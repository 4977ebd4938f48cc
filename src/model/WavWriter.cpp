/*
 * Writes mono float samples as a 16-bit sound file that takes its final name only once it is
 * complete. writeWAV() fills a temporary file in the target's folder, closes it and renames it
 * over the target. When one of these steps fails it throws AudioFileError, and a guard object
 * deletes the temporary file.
 */
#include "model/WavWriter.h"

#include "model/PackLoaderError.h"
#include "model/Sample.h"

#include <sndfile.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tacta::PackLoader {

namespace {

// The extension picks the container; an unknown or absent one gives WAV.
int majorFormatFor(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".aif" || extension == ".aiff")
        return SF_FORMAT_AIFF;
    if (extension == ".caf")
        return SF_FORMAT_CAF;
    return SF_FORMAT_WAV;
}

// NaN needs its own test because it compares false with every number; it becomes -1.
float clampSample(float value)
{
    if (std::isnan(value) || value < -1.0f)
        return -1.0f;
    return std::min(value, 1.0f);
}

// Removes the temporary file unless the write got as far as renaming it.
struct TemporaryFile {
    std::string path;
    bool keep = false;
    ~TemporaryFile()
    {
        if (!keep)
            ::unlink(path.c_str());
    }
};

[[noreturn]] void fail(const std::string& what, const std::string& path, const std::string& reason)
{
    throw AudioFileError(what + " " + std::filesystem::path(path).filename().string() + ": " + reason);
}

}  // namespace

void writeWAV(std::span<const float> samples, const std::string& path)
{
    const std::filesystem::path target(path);
    // A bare file name has no parent, so "." stands in. Sharing the target's folder keeps the
    // later rename within one file system.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    // A sibling temporary file renamed over the target: the old sound stays
    // whole until the new one is complete.
    std::string name = target.filename().string();
    // "a.wav" becomes ".a.wav.XXXXXX"; mkostemp() needs the six X at the end and replaces them in
    // place.
    name.insert(name.begin(), '.');
    name += ".XXXXXX";
    std::string pattern = (folder / name).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        fail("Can't create", path, std::strerror(errno));
    // Copies the pattern after mkostemp() has filled in the real name.
    TemporaryFile temporary{pattern};

    SF_INFO info{};
    info.samplerate = static_cast<int>(kStandardSampleRate);
    info.channels = 1;
    info.format = majorFormatFor(target) | SF_FORMAT_PCM_16 | SF_ENDIAN_FILE;
    // SF_TRUE hands the descriptor over, so sf_close() closes it too.
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!file) {
        ::close(fd);
        fail("Can't create", path, sf_strerror(nullptr));
    }
    // Full scale maps to the 16-bit extremes instead of wrapping.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    std::vector<float> clamped(samples.size());
    std::transform(samples.begin(), samples.end(), clamped.begin(), clampSample);
    const AudioBuffer buffer = makeBuffer(clamped);
    const auto frames = static_cast<sf_count_t>(buffer.size());
    const bool written = sf_writef_float(file, buffer.data(), frames) == frames;
    // Fetched before sf_close(), since the handle cannot be asked afterwards.
    const std::string writeError = written ? std::string() : sf_strerror(file);
    if (written)
        sf_write_sync(file);
    // Closed before either check throws; an error from closing counts as a failed write.
    const int closeError = sf_close(file);
    if (!written)
        fail("Can't write", path, writeError);
    if (closeError != 0)
        fail("Can't write", path, sf_error_number(closeError));

    if (std::rename(temporary.path.c_str(), path.c_str()) != 0)
        fail("Can't replace", path, std::strerror(errno));
    temporary.keep = true;
}

}  // namespace tacta::PackLoader
