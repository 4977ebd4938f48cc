/*
 * Decodes AAC and ALAC audio from a file to mono float samples, through FFmpeg functions reached
 * by pointer. openFfmpegDecoder opens the descriptor; open() then builds a demuxer over it with
 * custom read and seek callbacks, picks the audio stream and decodes a first frame. readMono
 * serves samples from the current frame and calls nextFrame when that is used up, with m_offset
 * and m_available holding the position between them. open() has to succeed before readMono is
 * called, since it creates the codec, frame and packet.
 */
#include "model/AudioDecoder.h"

#include "model/FfmpegApi.h"
#include "model/FfmpegLibraries.h"
#include "model/PackLoaderError.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace tacta {

namespace {

// Only the MP4/MOV family and raw ADTS; no playlist, concat or image demuxers.
constexpr const char* kAllowedFormats = "mov,aac";
constexpr const char* kAllowedCodecs = "aac,alac";
constexpr int kIOBufferSize = 32 * 1024;
constexpr const char* kFfmpegMissing = "This kind of file needs FFmpeg's libraries, which could not be loaded";

// FFmpeg's read callback. It may return fewer bytes than asked, but the end has to be reported as
// AVERROR_EOF, not 0. A read broken off by a signal (EINTR) is tried again, so it does not pass
// for a damaged file.
int readFromFile(void* opaque, std::uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    for (;;) {
        const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(size));
        if (got > 0)
            return static_cast<int>(got);
        if (got == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

std::int64_t seekInFile(void* opaque, std::int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    // Here FFmpeg asks for the file's length, so the read position must stay where it is.
    if (whence == AVSEEK_SIZE) {
        struct stat info {};
        return ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is a flag bit that FFmpeg may add to whence. lseek knows nothing of it and
    // would fail, so it is masked off.
    const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : static_cast<std::int64_t>(position);
}

// A demuxer asking for any further file or URL (MP4 data references and the like) is refused.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// Integer samples are divided by half their range: for 16 bits, -32768 gives -1.0 and 16384 gives
// 0.5. Unsigned 8-bit samples are centred on 128 first, so 192 gives 0.5. The wider integers are
// divided as double, which leaves the rounding to float for last. Float samples pass through
// unclamped.
template <typename T>
float toFloat(T value)
{
    if constexpr (std::is_same_v<T, float>)
        return value;
    else if constexpr (std::is_same_v<T, double>)
        return static_cast<float>(value);
    else if constexpr (std::is_same_v<T, std::uint8_t>)
        return (static_cast<float>(value) - 128.0f) / 128.0f;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return static_cast<float>(value) / 32768.0f;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return static_cast<float>(static_cast<double>(value) / 2147483648.0);
    else
        return static_cast<float>(static_cast<double>(value) / 9223372036854775808.0);
}

// Averages the channels of `count` samples, starting at `first`. Planar frames keep one array per
// channel, while packed frames interleave all channels in array 0: for stereo, index 10 of the
// second channel is data[10 * 2 + 1], or data[21]. Dividing by the channel count keeps the mix in
// range, so 0.8 and 0.4 give 0.6.
template <typename T>
void mixDown(const AVFrame& frame, bool planar, int channels, std::size_t first, std::size_t count, float* out)
{
    const float scale = 1.0f / static_cast<float>(channels);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = first + i;
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const T* data = reinterpret_cast<const T*>(frame.extended_data[planar ? c : 0]);
            sum += toFloat(
                data[planar ? index : index * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]);
        }
        out[i] = channels == 1 ? sum : sum * scale;
    }
}

class FfmpegDecoder final : public AudioDecoder {
public:
    FfmpegDecoder(const FfmpegApi& api, int fd)
        : m_ff(api)
        , m_fd(fd)
    {
    }

    // FFmpeg's free functions used here accept a pointer to null, so this also works after open()
    // stopped halfway. The demuxer is closed before the I/O context it reads through. The buffer
    // is freed by way of m_io, because FFmpeg may have replaced the one that open() allocated.
    ~FfmpegDecoder() override
    {
        m_ff.av_frame_free(&m_frame);
        m_ff.av_packet_free(&m_packet);
        m_ff.avcodec_free_context(&m_codec);
        m_ff.avformat_close_input(&m_format);
        if (m_io) {
            m_ff.av_freep(&m_io->buffer);
            m_ff.avio_context_free(&m_io);
        }
        ::close(m_fd);
    }

    // False when the file is not an accepted M4A/AAC file.
    bool open()
    {
        m_format = m_ff.avformat_alloc_context();
        auto* ioBuffer = static_cast<std::uint8_t*>(m_ff.av_malloc(kIOBufferSize));
        // Until avio_alloc_context succeeds the buffer has no owner, so both early returns free
        // it. A format context already made is left to the destructor.
        if (!m_format || !ioBuffer) {
            m_ff.av_free(ioBuffer);
            return false;
        }
        // The 0 makes the context read-only, so there is no write callback. The callbacks receive
        // the address of m_fd, so this object must not move while m_io exists.
        m_io = m_ff.avio_alloc_context(ioBuffer, kIOBufferSize, 0, &m_fd, readFromFile, nullptr, seekInFile);
        if (!m_io) {
            m_ff.av_free(ioBuffer);
            return false;
        }
        m_format->pb = m_io;
        // Marks pb as the caller's, so avformat_close_input leaves it for the destructor to free.
        m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
        m_format->io_open = refuseOpen;
        // The context frees these strings itself, so they must come from FFmpeg's allocator. They
        // are set before avformat_open_input because that call already probes the format.
        m_format->format_whitelist = m_ff.av_strdup(kAllowedFormats);
        m_format->codec_whitelist = m_ff.av_strdup(kAllowedCodecs);
        if (m_ff.avformat_open_input(&m_format, "", nullptr, nullptr) < 0)
            return false;  // avformat_open_input freed the context
        if (m_ff.avformat_find_stream_info(m_format, nullptr) < 0)
            return false;

        const AVCodec* decoder = nullptr;
        m_stream = m_ff.av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (m_stream < 0 || !decoder || (decoder->id != AV_CODEC_ID_AAC && decoder->id != AV_CODEC_ID_ALAC))
            return false;
        // Lets the demuxer drop the packets of other streams, such as cover art. nextFrame still
        // checks the index of each packet it gets.
        for (unsigned i = 0; i < m_format->nb_streams; ++i) {
            if (static_cast<int>(i) != m_stream)
                m_format->streams[i]->discard = AVDISCARD_ALL;
        }

        m_codec = m_ff.avcodec_alloc_context3(decoder);
        m_frame = m_ff.av_frame_alloc();
        m_packet = m_ff.av_packet_alloc();
        if (!m_codec || !m_frame || !m_packet)
            return false;
        const AVStream* stream = m_format->streams[m_stream];
        if (m_ff.avcodec_parameters_to_context(m_codec, stream->codecpar) < 0)
            return false;
        // The codec parameters do not carry the time base, so it is copied separately for the
        // decoder to read packet timestamps.
        m_codec->pkt_timebase = stream->time_base;
        if (m_ff.avcodec_open2(m_codec, decoder, nullptr) < 0)
            return false;

        // The rate of the first decoded frame is the one that counts (HE-AAC doubles the stream's).
        m_rate = stream->codecpar->sample_rate;
        // The frame decoded here stays in m_frame with m_offset at 0, so readMono begins with it
        // and its samples are not lost.
        try {
            if (nextFrame())
                m_rate = m_frame->sample_rate;
        } catch (const AudioFileError&) {
            return false;
        }
        return m_rate > 0;
    }

    double sampleRate() const override { return m_rate; }

    // Gives at most what is left of the current frame, so a short count is not the end; for a
    // non-zero maxFrames, 0 is. With 1024 samples available, 1000 already read and 512 asked for,
    // the result is 24.
    std::size_t readMono(float* out, std::size_t maxFrames) override
    {
        while (m_offset >= m_available) {
            if (!nextFrame())
                return 0;
        }
        const std::size_t count = std::min(maxFrames, m_available - m_offset);
        const int channels = m_frame->ch_layout.nb_channels;
        const auto format = static_cast<AVSampleFormat>(m_frame->format);
        const bool planar = m_ff.av_sample_fmt_is_planar(format);
        // A planar format maps to its packed twin, so one case serves both layouts and `planar`
        // carries the difference.
        switch (m_ff.av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_U8:
            mixDown<std::uint8_t>(*m_frame, planar, channels, m_offset, count, out);
            break;
        case AV_SAMPLE_FMT_S16:
            mixDown<std::int16_t>(*m_frame, planar, channels, m_offset, count, out);
            break;
        case AV_SAMPLE_FMT_S32:
            mixDown<std::int32_t>(*m_frame, planar, channels, m_offset, count, out);
            break;
        case AV_SAMPLE_FMT_S64:
            mixDown<std::int64_t>(*m_frame, planar, channels, m_offset, count, out);
            break;
        case AV_SAMPLE_FMT_FLT:
            mixDown<float>(*m_frame, planar, channels, m_offset, count, out);
            break;
        case AV_SAMPLE_FMT_DBL:
            mixDown<double>(*m_frame, planar, channels, m_offset, count, out);
            break;
        default:
            throw AudioFileError("Unsupported sample format");
        }
        m_offset += count;
        return count;
    }

private:
    std::string errorText(int code) const
    {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        m_ff.av_strerror(code, text, sizeof text);
        return text;
    }

    // Decodes the next frame with samples into m_frame; false at the end.
    bool nextFrame()
    {
        // Cleared first, so that neither the end nor an exception leaves old samples marked as
        // available.
        m_offset = m_available = 0;
        // Frames are taken out until the decoder asks for input, and only then is a packet read.
        // One packet may thus give several frames, or several packets one frame.
        for (;;) {
            int result = m_ff.avcodec_receive_frame(m_codec, m_frame);
            if (result == 0) {
                const int channels = m_frame->ch_layout.nb_channels;
                if (channels < 1)
                    throw AudioFileError("Frame without channels");
                if (m_rate > 0 && m_frame->sample_rate != static_cast<int>(m_rate))
                    throw AudioFileError("Sample rate changed within the file");
                // Passing over empty frames means that true promises at least one sample.
                if (m_frame->nb_samples <= 0)
                    continue;
                m_available = static_cast<std::size_t>(m_frame->nb_samples);
                return true;
            }
            if (result == AVERROR_EOF)
                return false;
            if (result != AVERROR(EAGAIN))
                throw AudioFileError(errorText(result));
            if (m_draining)
                return false;

            result = m_ff.av_read_frame(m_format, m_packet);
            // The null packet tells the decoder that no input follows, so it gives out the frames
            // it still holds before reporting AVERROR_EOF.
            if (result == AVERROR_EOF) {
                m_draining = true;
                m_ff.avcodec_send_packet(m_codec, nullptr);
                continue;
            }
            if (result < 0)
                throw AudioFileError(errorText(result));
            if (m_packet->stream_index == m_stream)
                result = m_ff.avcodec_send_packet(m_codec, m_packet);
            // Released before the result is checked, so a throw does not leave the packet's data
            // referenced.
            m_ff.av_packet_unref(m_packet);
            if (result < 0 && result != AVERROR(EAGAIN))
                throw AudioFileError(errorText(result));
        }
    }

    const FfmpegApi m_ff;
    // Owned: the destructor closes it.
    int m_fd;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    int m_stream = -1;
    double m_rate = 0;
    // Counted per channel within m_frame: samples already handed out, and samples it holds in all.
    std::size_t m_offset = 0;
    std::size_t m_available = 0;
    bool m_draining = false;
};

}  // namespace

std::unique_ptr<AudioDecoder> openFfmpegDecoder(const std::string& path, const FfmpegLibraries& libraries)
{
    // Missing libraries throw, while a file that cannot be opened or accepted gives null, so
    // callers can tell the two apart.
    if (!libraries.loaded()) {
        qCWarning(lcPacks, "FFmpeg's libraries could not be loaded: %s", libraries.failure().c_str());
        throw AudioFileError(kFfmpegMissing);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto decoder = std::make_unique<FfmpegDecoder>(libraries.api(), fd);
    if (!decoder->open())
        return nullptr;
    return decoder;
}

std::unique_ptr<AudioDecoder> openFfmpegDecoder(const std::string& path)
{
    // The temporary shared_ptr lives until this call returns. The decoder outlasts it by copying
    // the pointer table, which stays valid because the libraries are never closed.
    return openFfmpegDecoder(path, *FfmpegLibraries::shared());
}

}  // namespace tacta
