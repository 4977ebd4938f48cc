/*
 * Makes and reads back audio files through libsndfile, and has ffmpeg produce the formats a test
 * wants from elsewhere. The writers all end in writeAudioFrames, which pulls samples from a
 * callback and writes them in chunks, so a long file never sits in memory whole. The readers load
 * a complete file at once, as floats with its properties or as plain shorts.
 */
#include "AudioFiles.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tacta::test {

bool writeAudioFrames(const QString& path, int format, int rate, int channels, long frames,
                      const std::function<float(long, int)>& value)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    constexpr long kChunk = 4096;
    std::vector<float> chunk;
    bool written = true;
    // For example, 10000 frames go out as chunks of 4096, 4096 and 1808. With zero frames the loop
    // is skipped and a file without samples is still a success.
    for (long start = 0; start < frames && written; start += kChunk) {
        const long count = std::min(kChunk, frames - start);
        chunk.assign(static_cast<std::size_t>(count * channels), 0.0f);
        for (long f = 0; f < count; ++f)
            for (int c = 0; c < channels; ++c)
                chunk[static_cast<std::size_t>(f * channels + c)] = value(start + f, c);
        // A short write ends the loop but not the function, so the file is closed on failure too.
        written = sf_writef_float(file, chunk.data(), count) == count;
    }
    sf_close(file);
    return written;
}

void writeAudioFile(const QString& path, int format, int rate, int channels, long frames,
                    const std::function<float(long, int)>& value)
{
    ASSERT_TRUE(writeAudioFrames(path, format, rate, channels, frames, value)) << path.toStdString();
}

bool writeAudioFile(const QString& path, const std::vector<float>& samples, int rate, int channels, int format)
{
    // The vector's size is the number of frames, not of frames times channels, because the
    // callback ignores the channel and hands each one the same sample.
    return writeAudioFrames(path, format, rate, channels, long(samples.size()),
                            [&samples](long frame, int) { return samples[std::size_t(frame)]; });
}

void writeConstantWav(const QString& path, long frames, float level)
{
    writeAudioFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, frames, [level](long, int) { return level; });
}

std::vector<float> sine(double seconds, double hz, float peak, double rate)
{
    // Rounded, since a product that lands just under a whole number would lose a sample when
    // truncated. At 48000, 0.1 s gives 4800 samples, and a 1000 Hz sine reaches its peak at sample
    // 12, a quarter of its 48-sample period.
    std::vector<float> x(size_t(std::llround(seconds * rate)));
    for (size_t k = 0; k < x.size(); ++k)
        x[k] = peak * float(std::sin(2 * std::numbers::pi * hz * double(k) / rate));
    return x;
}

std::optional<WavFacts> readAudioFile(const QString& path)
{
    // Zeroed because libsndfile expects the format field to be 0 when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    WavFacts facts;
    facts.rate = info.samplerate;
    facts.channels = info.channels;
    facts.format = info.format;
    facts.frames = info.frames;
    facts.samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(file, facts.samples.data(), info.frames);
    sf_close(file);
    return facts;
}

std::vector<short> readShorts(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return {};
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    // This call counts single samples, not frames, hence the size of the whole interleaved vector.
    sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return samples;
}

bool convertWithFfmpeg(const QString& from, const QString& to, const QStringList& codecArguments)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y", "-i", from} + codecArguments + QStringList{to});
    // The exit code means something only after a normal exit, so that is checked first. A missing
    // ffmpeg or one that takes over 60 s fails at the wait.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

bool padFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    // ReadWrite keeps the existing content, which WriteOnly would truncate. The size check refuses
    // to shrink: a 1000-byte file padded to 4096 gains 3096 bytes, while a 5000-byte one is left
    // alone and gives false.
    return file.open(QIODevice::ReadWrite) && file.size() <= bytes && file.resize(bytes);
}

}  // namespace tacta::test
