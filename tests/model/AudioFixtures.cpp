/*
 * Writes small sound files through libsndfile from a function that gives each sample, and reads
 * 16-bit samples back. writeConstantWav() is a thin layer over writeAudioFile(), which does the
 * chunking.
 */
#include "AudioFixtures.h"

#include <QDir>

#include <gtest/gtest.h>
#include <sndfile.h>

namespace tacta::test {

void writeAudioFile(const QString& path, int format, int rate, int channels, long frames,
                    const std::function<float(long, int)>& value)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Works through the file in blocks to keep the buffer small: 10,000 frames go out as 4,096,
    // 4,096 and 1,808.
    constexpr long kChunk = 4096;
    std::vector<float> chunk;
    for (long start = 0; start < frames; start += kChunk) {
        const long count = std::min(kChunk, frames - start);
        chunk.assign(static_cast<std::size_t>(count * channels), 0.0f);
        // Samples are interleaved, frame f and channel c at f * channels + c; sf_writef_float
        // counts in frames, not samples.
        for (long f = 0; f < count; ++f)
            for (int c = 0; c < channels; ++c)
                chunk[static_cast<std::size_t>(f * channels + c)] = value(start + f, c);
        ASSERT_EQ(sf_writef_float(file, chunk.data(), count), count);
    }
    sf_close(file);
}

void writeConstantWav(const QString& path, long frames, float level)
{
    writeAudioFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, frames, [level](long, int) { return level; });
}

std::vector<short> readShorts(const QString& path)
{
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    // A file that cannot be opened gives an empty vector, the same as one without frames.
    if (!file)
        return {};
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_read_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return samples;
}

QString testDataFile(const QString& name)
{
    return QDir(qEnvironmentVariable("TACTA_SOURCE_DIR")).filePath(QStringLiteral("tests/model/data/") + name);
}

}  // namespace tacta::test
