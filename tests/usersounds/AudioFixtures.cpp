/*
 * Makes audio files for tests and reads them back: samples are generated in memory, written
 * through libsndfile, and recoded by an ffmpeg process where another codec is wanted. Failure is
 * reported through the return value, so a test can assert on it.
 */
#include "AudioFixtures.h"

#include <QFile>
#include <QProcess>

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace tacta::test {

std::vector<float> sine(double seconds, double hz, float peak, double rate)
{
    // Rounds to the nearest sample, so a product just under a whole number does not lose one.
    std::vector<float> x(size_t(std::llround(seconds * rate)));
    for (size_t k = 0; k < x.size(); ++k)
        x[k] = peak * float(std::sin(2 * std::numbers::pi * hz * double(k) / rate));
    return x;
}

bool writeAudioFile(const QString& path, const std::vector<float>& samples, int rate, int channels, int format)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // libsndfile wants interleaved frames: mono a, b on two channels becomes a, a, b, b.
    std::vector<float> frames;
    frames.reserve(samples.size() * size_t(channels));
    for (float s : samples)
        frames.insert(frames.end(), size_t(channels), s);
    // The count is in frames, not floats, so it is the mono length whatever the channels.
    const auto written = sf_writef_float(file, frames.data(), sf_count_t(samples.size()));
    sf_close(file);
    return written == sf_count_t(samples.size());
}

bool convertWithFfmpeg(const QString& from, const QString& to, const QStringList& codecArguments)
{
    QProcess ffmpeg;
    // Options placed between input and output apply to the output. With -nostdin and -y ffmpeg
    // never waits for an answer.
    ffmpeg.start("ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y", "-i", from} + codecArguments + QStringList{to});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

std::optional<WavFacts> readAudioFile(const QString& path)
{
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

bool padFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    // ReadWrite creates a missing file. One already longer than the wanted size is refused, not
    // cut.
    return file.open(QIODevice::ReadWrite) && file.size() <= bytes && file.resize(bytes);
}

}  // namespace tacta::test
