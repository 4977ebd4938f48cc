// Prints what reading, writing and looking up profiles costs.
#include "model/Profile.h"
#include "model/ProfileStore.h"
#include "model/StoredJson.h"

#include "../support/BenchOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace tacta;
using Clock = std::chrono::steady_clock;

namespace {

// Times operations on profiles that each carry 128 key overrides, from parsing a single sound
// reference up to saving 50 profiles. The small operations are looped and divided down to a cost
// per unit, while each save and the load is timed once. The store steps build on each other: the
// load reads what the first save wrote, and the later saves follow from the list already stored.
double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The number goes into the first two fields, so profiles made with different numbers stay
// distinct. Odd codes get no release sound and even ones get a user sound, so lookups meet both
// cases.
Profile fullProfile(int n)
{
    Profile p{QStringLiteral("profile-%1").arg(n), QStringLiteral("Profile %1").arg(n), "holypanda", {}};
    for (std::uint16_t code = 0; code < 128; ++code) {
        p.overrides.insert(Profile::keyText(code),
                           KeyOverride{QStringLiteral("fun:party/sound-%1.wav").arg(code),
                                       code % 2 ? ReleaseSetting::none() : ReleaseSetting::sound("user:up"),
                                       0.8});
    }
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Prints what reading, writing and looking up profiles costs."));

    constexpr int kParses = 200000;
    const QString texts[] = {"pack:holypanda/sub/a.wav", "fun:party/horn.wav", "user:3F2A-11", "pack:a/../b"};
    int accepted = 0;
    auto start = Clock::now();
    // Cycles through the four texts, 50000 times each. Adding up the results, and printing the
    // sum, keeps the parsing from being optimised away.
    for (int i = 0; i < kParses; ++i)
        accepted += SoundRef::parse(texts[i % 4]).has_value();
    // Microseconds times 1000 are nanoseconds: 20000 us in total would print as 100 ns per text.
    std::printf("SoundRef::parse: %.1f ns per text (%d accepted)\n", microsSince(start) * 1000 / kParses, accepted);

    const Profile full = fullProfile(0);
    int sources = 0;
    start = Clock::now();
    // 1000 rounds of 128 lookups. Dividing by 1000 below gives the time for one pass over the
    // keys, not for one lookup.
    for (int round = 0; round < 1000; ++round) {
        for (std::uint16_t code = 0; code < 128; ++code)
            sources += int(full.releaseSource(code).kind());
    }
    std::printf("releaseSource, all 128 keys: %.1f us (checksum %d)\n", microsSince(start) / 1000, sources);

    // Encoded once outside the timing, just to report the size.
    const QByteArray bytes = encodeStoredJSON(full.toJson());
    start = Clock::now();
    // The conversion to JSON is inside the loop, so the figure covers both it and the encoding.
    for (int i = 0; i < 200; ++i)
        (void)encodeStoredJSON(full.toJson());
    std::printf("encode a profile with 128 overrides: %.1f us, %lld bytes\n", microsSince(start) / 200,
                static_cast<long long>(bytes.size()));

    QTemporaryDir dir;
    constexpr int kProfiles = 50;
    QList<Profile> profiles;
    // The list is built before the clock starts, so the first save is timed without it.
    for (int n = 0; n < kProfiles; ++n)
        profiles.append(fullProfile(n));
    ProfileStore store(dir.filePath("profiles"));
    start = Clock::now();
    store.save(profiles);
    std::printf("first save of %d such profiles: %.2f ms\n", kProfiles, microsSince(start) / 1000);

    start = Clock::now();
    const QList<Profile> loaded = store.load("holypanda");
    std::printf("load of %d such profiles: %.2f ms\n", int(loaded.size()), microsSince(start) / 1000);

    // Edited before the clock starts. One profile of the 50 now differs from what was last saved.
    profiles[7].overrides["36"].volume = 0.5;
    start = Clock::now();
    store.save(profiles);
    std::printf("save after one key of one profile changed: %.2f ms\n", microsSince(start) / 1000);

    start = Clock::now();
    // The same list as in the save just before, so this is the cost of a save that has no new
    // content.
    store.save(profiles);
    std::printf("save with nothing changed: %.2f ms\n", microsSince(start) / 1000);
    return 0;
}
