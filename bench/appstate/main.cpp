// Prints what reading, writing and observing the application state costs.
#include "app/AppState.h"
#include "app/Observation.h"

#include "../support/BenchOptions.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace tacta;

namespace {

// Averages over all repeats, so the figure also holds the loop and the call through std::function,
// which weigh most on the cheapest work.
double nanosecondsPer(int repeats, const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        work();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / repeats;
}

void report(const char* what, double ns)
{
    std::printf("%-58s %10.1f ns\n", what, ns);
}

// Ids run "default", "p1", "p2" and so on, so the "p10" that main changes exists only with a count
// of at least 11. Each profile overrides the keys "0" to keys - 1.
QList<Profile> manyProfiles(int count, int keys)
{
    QList<Profile> profiles;
    for (int p = 0; p < count; ++p) {
        Profile profile = Profile::makeDefault(QStringLiteral("holypanda"));
        profile.id = p == 0 ? QStringLiteral("default") : QStringLiteral("p%1").arg(p);
        for (int k = 0; k < keys; ++k)
            profile.overrides.insert(QString::number(k), KeyOverride{QStringLiteral("user:A"), {}, 0.5});
        profiles << profile;
    }
    return profiles;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Prints what reading, writing and observing the application state "
                                             "costs."));
    AppState state;
    state.setPackLookup([](const QString&) { return std::optional<PackInfo>(); });
    QObject owner;
    // Volatile, so the compiler cannot drop the reads whose results nothing else uses.
    volatile double sink = 0;

    report("read volume outside a loop", nanosecondsPer(1'000'000, [&] { sink = sink + state.volume(); }));
    report("write an equal volume", nanosecondsPer(1'000'000, [&] { state.setVolume(0.7); }));
    int flip = 0;
    // The parity of flip alternates 0.5 and 0.6, so each write differs from the one before.
    report("write a new volume (announced, no observers)",
           nanosecondsPer(1'000'000, [&] { state.setVolume((++flip & 1) ? 0.5 : 0.6); }));

    ObservationLoop* loop = keepObserving(&owner, [&] { sink = sink + state.settingsSnapshot().volume; });
    report("settings loop: change, re-run with 14 reads", nanosecondsPer(20'000, [&] {
               state.setVolume((++flip & 1) ? 0.5 : 0.6);
               // No event loop runs in this program, so the posted calls are delivered by hand,
               // inside the timed work.
               QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
           }));
    std::printf("%-58s %10d\n", "settings loop runs", loop->runCount());
    // flip goes up once per turn and its parity picks all three values, so all three settings
    // change every turn before the posted calls are delivered.
    report("three changes in one turn, one re-run", nanosecondsPer(20'000, [&] {
               state.setVolume((++flip & 1) ? 0.5 : 0.6);
               state.setStereoWidth((flip & 1) ? 0.5 : 0.6);
               state.setKeyUpSounds(flip & 1);
               QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
           }));

    // 20 x 128 makes 2,560 overrides for the two measurements below.
    state.setProfiles(manyProfiles(20, 128));
    report("setKeySound on 1 key, 20 profiles x 128 overrides", nanosecondsPer(20'000, [&] {
               // Key 0 already has an override in every profile, so this replaces an entry and the
               // number of overrides stays the same.
               state.setKeySound(QStringLiteral("p10"), {0}, SoundRef::user((++flip & 1) ? "A" : "B"));
           }));
    report("userSoundUseCount over 20 x 128 overrides",
           nanosecondsPer(2'000, [&] { sink = sink + state.userSoundUseCount(QStringLiteral("A")); }));
    return 0;
}
