// How long loading one whole pack takes: decoding, speed variants, RMS.
// Usage: bench_packload [runs]. Loads a synthetic pack of 44.1 kHz stereo
// recordings and, when the build tree has them, every built-in switch pack.

#include "model/PackCatalog.h"
#include "model/PackLoader.h"
#include "model/Resample.h"

#include "../support/BenchOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace tacta;
using Clock = std::chrono::steady_clock;

namespace {

// Builds a pack of generated WAV files in a temporary folder, then measures it and each catalog
// pack with the same function. That function first times PackLoader::load as a whole, then repeats
// decoding, resampling and RMS as separate timed stages, so a slow load can be traced to one of
// them. Each measurement is repeated and printed as a median. The recordings must be written
// before the first measurement, and their folder has to exist until it ends.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes its own copy, so sorting leaves the caller's list in run order. An even count gives the
// upper of the two middle values: with 10 runs, index 5, the sixth smallest. The list must not be
// empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Fills `folder` with takes: decaying noise bursts like a recorded key, 0.18 s each.
PackManifest makeSyntheticPack(const std::string& folder)
{
    PackManifest manifest;
    manifest.id = "bench";
    manifest.name = "Bench";
    // The fixed seed gives the same recordings each time the program runs. The state is shared by
    // all files, so the takes differ from each other.
    unsigned seed = 12345;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. Values 0 to 16777215
        // divided by 8388608 run from 0 to just under 2, so the result lies from -1 to just under
        // 1.
        return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    };
    auto write = [&](const std::string& name) {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
        SNDFILE* file = sf_open((folder + "/" + name).c_str(), SFM_WRITE, &info);
        // Multiplying first keeps this exact in integers: 793800 / 100 = 7938 frames, thus 15876
        // interleaved floats.
        const int frames = 44100 * 18 / 100;
        std::vector<float> data(static_cast<std::size_t>(frames) * 2);
        for (int f = 0; f < frames; ++f) {
            // Falls from 0.8 at frame 0 to about 0.29 at frame 2000 and about 0.015 at the end.
            // The peak stays below full scale.
            const float envelope = std::exp(-static_cast<float>(f) / 2000.0f) * 0.8f;
            data[2 * f] = envelope * noise();
            data[2 * f + 1] = envelope * noise();
        }
        sf_writef_float(file, data.data(), frames);
        // Closing completes the WAV header, so it has to happen before the loader opens the file.
        sf_close(file);
        return name;
    };
    for (Slot slot : kAllSlots) {
        const std::string key = slotName(slot).toStdString();
        for (int take = 0; take < 4; ++take)
            manifest.press[key].push_back(write(key + "-" + std::to_string(take) + ".wav"));
    }
    // The release lists are optional, so an empty set is put in place before the loop below
    // dereferences it.
    manifest.release = PackManifest::FileLists{};
    for (const char* key : {"GENERIC", "SPACE", "ENTER", "BACKSPACE"}) {
        for (int take = 0; take < 3; ++take)
            (*manifest.release)[key].push_back(write(std::string("up-") + key + "-" + std::to_string(take) + ".wav"));
    }
    return manifest;
}

void benchPack(const char* label, const PackManifest& manifest, const std::string& folder, int runs)
{
    std::vector<double> whole;
    // Reset in each run, so the printed size is that of one loaded pack and not the sum over the
    // runs.
    std::size_t bytes = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const LoadedPackPtr pack = PackLoader::load(manifest, folder, true);
        // The clock is read before the samples are counted and before the pack is destroyed, so
        // neither adds to the load time.
        whole.push_back(millisecondsSince(start));
        bytes = 0;
        std::vector<const Sample*> seen;
        for (const auto* sets : {&pack->press(), &pack->release()}) {
            for (const SampleSetPtr& set : *sets) {
                if (!set)
                    continue;
                for (const SamplePtr& sample : set->takes()) {
                    // Sets can share a sample. Comparing addresses counts its memory once, however
                    // many sets refer to it.
                    if (std::find(seen.begin(), seen.end(), sample.get()) != seen.end())
                        continue;
                    seen.push_back(sample.get());
                    for (const AudioBuffer& buffer : sample->variants())
                        bytes += buffer.size() * sizeof(float);
                }
            }
        }
    }

    // The same work in its three stages.
    std::vector<double> decode, variants, rms;
    const std::vector<std::string> files = manifest.allFiles();
    for (int run = 0; run < runs; ++run) {
        // Kept for the whole run, because the two later stages work on these samples and should
        // not pay for decoding again.
        std::vector<std::vector<float>> decoded;
        auto start = Clock::now();
        for (const std::string& name : files)
            decoded.push_back(PackLoader::readMono48k(folder + "/" + name));
        decode.push_back(millisecondsSince(start));

        start = Clock::now();
        for (const auto& samples : decoded)
            for (double factor : Sample::kPitchedFactors)
                (void)PackLoader::makeBuffer(resample(samples, factor));
        variants.push_back(millisecondsSince(start));

        start = Clock::now();
        float sink = 0;
        for (const auto& samples : decoded)
            sink += rootMeanSquare(samples);
        rms.push_back(millisecondsSince(start));
        // A root mean square is not negative, so nothing is printed here. The test uses the sum,
        // which keeps the compiler from removing the loop being timed.
        if (sink < 0)
            std::puts("");
    }

    std::printf("%-22s %3zu files  load %8.2f ms (median of %d)  decode %7.2f ms  variants %6.2f ms  rms %5.3f ms  "
                "samples %6.2f MB\n",
                label, files.size(), median(whole), runs, median(decode), median(variants), median(rms),
                static_cast<double>(bytes) / (1024.0 * 1024.0));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    // Declared before the options are read, so that the help text can list it.
    options.addPositionalArgument("runs", "How many times each pack is loaded (10).", "[runs]");
    tacta::bench::readOptions(options, app,
                              QStringLiteral("How long loading one whole pack takes: decoding, speed variants, "
                                             "RMS. Loads a synthetic pack of 44.1 kHz stereo recordings and, when "
                                             "the build tree has them, every built-in switch pack."));
    const QStringList args = options.positionalArguments();
    // Text that is not a number converts to 0 and becomes 1, as does a negative count. At least
    // one run is needed for the medians.
    const int runs = !args.isEmpty() ? std::max(1, args[0].toInt()) : 10;

    // Deletes the recordings when it goes out of scope at the end of main.
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const PackManifest synthetic = makeSyntheticPack(folder);
    benchPack("synthetic 44.1k stereo", synthetic, folder, runs);

    // The environment variable takes precedence over the folder fixed at build time, so other
    // packs can be measured without rebuilding.
    const QString resources = qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR")
        ? qEnvironmentVariable("TACTA_RESOURCE_DIR")
        : QStringLiteral(TACTA_BENCH_RESOURCE_DIR);
    PackCatalog catalog(resources);
    for (const PackInfo& info : catalog.switchPacks())
        benchPack(info.manifest.id.c_str(), info.manifest, info.folder, runs);
    return 0;
}
