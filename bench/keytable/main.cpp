// Time to build the default profile's key table: cold (a new builder that
// loads and decodes the base pack) and warm (the same builder again).
#include "model/KeyTableBuilder.h"
#include "model/PackCatalog.h"
#include "model/Profile.h"
#include "model/ResourceDirectory.h"

#include "../support/BenchOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the fraction, since the duration is counted in double milliseconds: 1,500 microseconds
// give 1.5, not 1.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the vector by value, so the sort leaves the caller's samples in the order they were
// measured. The vector must not be empty, or the index below has no element to read.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For the 7 cold runs this is index 3, the true middle. For the 200 warm runs it is index 100,
    // the upper of the two middle values, with no averaging.
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Time to build the default profile's key table, cold (loading and "
                                             "decoding the base pack) and warm. Reads the packs of "
                                             "TACTA_RESOURCE_DIR."));
    const auto resources = tacta::resourceDirectory();
    if (!resources) {
        std::printf("keytable: no resource folder (set TACTA_RESOURCE_DIR)\n");
        return 1;
    }
    // A fresh temporary folder stands in for the user's sounds, so the figures don't depend on
    // what the account running the bench has stored.
    QTemporaryDir userSounds;
    const tacta::Profile profile = tacta::Profile::makeDefault(QStringLiteral("holypanda"));

    constexpr int kColdRuns = 7;
    constexpr int kWarmRuns = 200;
    std::vector<double> cold;
    std::vector<double> warm;
    // Each cold run overwrites this, so the printed figure is the last run's count.
    std::size_t keysWithSound = 0;
    for (int run = 0; run < kColdRuns; ++run) {
        // A new catalogue too, as at launch.
        tacta::PackCatalog catalog(resources);
        tacta::KeyTableBuilder builder(catalog, userSounds.path());
        // The clock starts once the catalogue and the builder exist, so constructing them is not
        // part of the cold figure.
        auto start = Clock::now();
        try {
            // The table lives only inside the try block, so the cold time also covers counting its
            // keys and destroying it.
            const tacta::KeyTable table = builder.build(profile);
            keysWithSound = std::count_if(table.press.begin(), table.press.end(),
                                          [](const auto& set) { return set != nullptr; });
        } catch (const std::exception& error) {
            std::printf("keytable: build failed: %s\n", error.what());
            return 1;
        }
        cold.push_back(millisecondsSince(start));
        // Only the first cold run is followed by warm ones, on the builder that has just built
        // this profile. That gives 200 warm samples in all, not 200 for each cold run.
        if (run == 0) {
            for (int i = 0; i < kWarmRuns; ++i) {
                start = Clock::now();
                builder.build(profile);
                warm.push_back(millisecondsSince(start));
            }
        }
    }
    std::printf("keytable: default profile (base holypanda, %zu keys with a sound): "
                "cold build median %.2f ms (min %.2f, %d runs), warm build median %.3f ms (%d runs)\n",
                keysWithSound, median(cold), *std::min_element(cold.begin(), cold.end()), kColdRuns,
                median(warm), kWarmRuns);
    return 0;
}
