#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tacta {

class FfmpegLibraries;

// One open audio file, read front to back as mono float frames at the file's
// own rate. Channels are mixed down (averaged) chunk by chunk.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    virtual double sampleRate() const = 0;
    // Reads up to `maxFrames` mono frames into `out`; 0 at the end.
    // Throws AudioFileError when the file fails midway.
    virtual std::size_t readMono(float* out, std::size_t maxFrames) = 0;
};

// The decoder for a regular file: libsndfile, else FFmpeg (for .m4a, .aac
// and .mp4 only). None when neither opens it, when it is no regular file (a
// pipe or a device would block), or when its content is not the format its
// extension names. Throws AudioFileError when FFmpeg's libraries are missing.
std::unique_ptr<AudioDecoder> openAudioDecoder(const std::string& path);

// libsndfile: WAV, AIFF, CAF, MP3, FLAC and Ogg, each only under its own
// extension. None when it cannot open the file or finds another format inside.
std::unique_ptr<AudioDecoder> openSndfileDecoder(const std::string& path);

// FFmpeg, for M4A/AAC only: the file is read through our own I/O (no protocols),
// only the MP4/MOV and ADTS demuxers may open it, and only AAC or ALAC streams
// are decoded. None when it cannot open the file.
// FFmpeg's libraries are loaded on the first call; throws AudioFileError
// (with a message for the user) when they cannot be.
std::unique_ptr<AudioDecoder> openFfmpegDecoder(const std::string& path);
// The same with the given libraries.
std::unique_ptr<AudioDecoder> openFfmpegDecoder(const std::string& path, const FfmpegLibraries& libraries);

}  // namespace tacta
