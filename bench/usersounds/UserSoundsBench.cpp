// Prints how long the user-sound work takes: processing, waveform peaks, and
// the import of a 30-second file (measure, decode, process, write).

#include "model/AudioFileReader.h"
#include "usersounds/AudioProcessor.h"
#include "usersounds/CustomSoundStore.h"

#include "../support/BenchOptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace {

using namespace tacta;

std::vector<float> noisyClick(double seconds, double rate)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<float> noise(-0.002f, 0.002f);
    std::vector<float> x(size_t(seconds * rate));
    for (size_t k = 0; k < x.size(); ++k) {
        x[k] = noise(random);
        const double t = double(k) / rate - 0.5;
        if (t >= 0)
            x[k] += float(0.6 * std::exp(-t * 40) * std::sin(2 * std::numbers::pi * 1200 * t));
    }
    return x;
}

template <typename F>
double bestMilliseconds(int rounds, F&& work)
{
    // The shortest round is kept because it is the one least disturbed by other work on the
    // machine: rounds of 12, 9 and 10 ms give 9. The huge start value is replaced by the first
    // round, so rounds must be at least 1.
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

void writeFile(const QString& path, const std::vector<float>& samples, int rate)
{
    // When writing, libsndfile takes the rate, channels and format from this struct, so they must
    // be filled in before sf_open. With one channel a frame is one sample, which is why
    // samples.size() can serve as the frame count.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser commandLine;
    tacta::bench::readOptions(commandLine, app,
                              QStringLiteral("Prints how long the user-sound work takes: processing, waveform "
                                             "peaks, and the import of a 30-second file (measure, decode, process, "
                                             "write)."));
    const auto options = AudioProcessor::Options::forLevel(0.1f);

    for (double seconds : {2.0, 30.0}) {
        // The input is made once, outside the timed work, so generating it does not count.
        const auto input = noisyClick(seconds, 48000);
        const double ms = bestMilliseconds(5, [&] { (void)AudioProcessor::process(input, std::nullopt, options); });
        std::printf("process %4.0f s at 48 kHz: %8.2f ms\n", seconds, ms);
    }
    const auto source = noisyClick(30.0, 48000);
    std::printf("waveformPeaks 30 s -> 120: %8.2f ms\n",
                bestMilliseconds(5, [&] { (void)AudioProcessor::waveformPeaks(source, 120); }));

    // Declared before the stores in the loop, so the directory outlives them and is removed with
    // its contents at the end.
    QTemporaryDir dir;
    for (int rate : {48000, 44100}) {
        const QString path = dir.filePath(QStringLiteral("in%1.wav").arg(rate));
        writeFile(path, noisyClick(30.0, rate), rate);
        // Each rate has a store and a folder of its own. The three rounds share that store, so the
        // same file is imported into it three times.
        CustomSoundStore store(dir.filePath(QStringLiteral("UserSounds%1").arg(rate)));
        const double ms = bestMilliseconds(3, [&] {
            bool finished = false;
            // The import reports back through the callback, and qWaitFor keeps the event loop
            // running until that has happened. The round therefore lasts from the call to the
            // callback. The wait ends after 120 seconds at the latest, so a figure near 120,000 ms
            // means the callback did not come.
            store.importFile(QUrl::fromLocalFile(path), 0.1f, [&](auto) { finished = true; });
            (void)QTest::qWaitFor([&] { return finished; }, 120000);
        });
        std::printf("import of a 30 s WAV at %d Hz: %8.2f ms\n", rate, ms);
    }

    // A recording reaches the store through one resampling call of the whole take.
    for (int rate : {44100, 8000}) {
        const auto take = noisyClick(30.0, rate);
        // A single round, so this figure is one plain measurement and not the best of several. The
        // take has 1,323,000 samples at 44,100 Hz and 240,000 at 8,000 Hz.
        std::printf("resampleTo48k of 30 s at %d Hz in one call: %8.2f ms\n", rate,
                    bestMilliseconds(1, [&] { (void)PackLoader::resampleTo48k(take, rate); }));
    }
    return 0;
}
