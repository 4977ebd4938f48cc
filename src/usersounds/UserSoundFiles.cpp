/*
 * Wraps the decoders, libsndfile and the WAV writer for the user-sound store. Exceptions derived
 * from std::exception that the decoding and writing calls throw are caught here and become error
 * values carrying the exception's text, so callers test a result instead of catching. No state is
 * kept between calls.
 */
#include "usersounds/UserSoundFiles.h"

#include "model/AudioDecoder.h"
#include "model/AudioFileReader.h"
#include "model/PackLoaderError.h"
#include "model/WavWriter.h"

#include <QFile>

#include <sndfile.h>

#include <cmath>

#include <sys/stat.h>

namespace tacta {

namespace {
constexpr size_t kChunkFrames = 8192;

// Gives the path in the file system's own encoding, as the std::string that the decoders and
// libsndfile take.
std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

FileError fileError(const std::exception& error)
{
    return FileError{QString::fromStdString(error.what())};
}
}  // namespace

bool isRegularFile(const QString& path)
{
    // Uses stat, not lstat, so a link counts as what it points to.
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

Outcome<double> measureImport(const QString& path)
{
    try {
        const std::unique_ptr<AudioDecoder> decoder = openAudioDecoder(localPath(path));
        const double rate = decoder ? decoder->sampleRate() : 0.0;
        // Written as !(rate > 0) so that zero and negative rates are both refused before the
        // division below.
        if (!decoder || !std::isfinite(rate) || !(rate > 0))
            return UserSoundError(ImportRules::Refusal::unreadable());
        // Counted, not taken from the header: compressed files often state no exact length.
        std::vector<float> chunk(kChunkFrames);
        quint64 total = 0;
        // A read of 0 frames is the end. One chunk is reused, so memory stays constant for long
        // files; 96000 frames at 48000 Hz give 2 s.
        while (const size_t got = decoder->readMono(chunk.data(), chunk.size()))
            total += got;
        return double(total) / rate;
    } catch (const std::exception& error) {
        // The explicit UserSoundError is needed: going from FileError to Outcome would take two
        // user-defined conversions, and the language applies only one implicitly.
        return UserSoundError(fileError(error));
    }
}

Outcome<std::vector<float>> decodeMono48k(const QString& path, std::optional<double> maxSeconds)
{
    try {
        return PackLoader::readMono48k(localPath(path), maxSeconds);
    } catch (const std::exception& error) {
        return UserSoundError(fileError(error));
    }
}

std::optional<qint64> wavFrameCount(const QString& path)
{
    // Comes before sf_open, which could block on a pipe with no writer.
    if (!isRegularFile(path))
        return std::nullopt;
    // Zeroed because libsndfile expects the format field to be 0 when opening for reading. The
    // count stays valid after the close, since this struct belongs to the caller.
    SF_INFO info{};
    SNDFILE* file = sf_open(localPath(path).c_str(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    sf_close(file);
    return qint64(info.frames);
}

// An empty result means success; a value is the error.
std::optional<UserSoundError> writeWAVReplacing(const std::vector<float>& samples, const QString& path)
{
    try {
        PackLoader::writeWAV(samples, localPath(path));
        return std::nullopt;
    } catch (const std::exception& error) {
        return UserSoundError(fileError(error));
    }
}

}  // namespace tacta
