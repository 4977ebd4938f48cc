// How long a profile change takes to reach the audio thread as a new key
// table (build on the load queue, hop to the main thread, install), and how
// long a settings change takes to be applied there. Uses the built-in packs
// of the build tree. Usage: bench_controller [switches].

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/SessionAudio.h"
#include "engine/SoundEngine.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/SecureInput.h"

#include "../support/BenchOptions.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace tacta;
using Steady = std::chrono::steady_clock;

namespace {

// Takes a copy because it sorts. With an even count it gives the upper of the two middle values:
// index 10 of 20. No values give 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// For 20 values and p = 0.9 the index is 18, the second largest. The cap keeps p = 1 on the last
// value, and the empty check comes first because size() - 1 would wrap around.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, std::size_t(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A folder the caller has set wins over the build tree's. This must be settled before
    // resourceDirectory() is called below.
    if (!qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
        qputenv("TACTA_RESOURCE_DIR", TACTA_BENCH_RESOURCE_DIR);
    // Declared before the controller, so the folder is removed only after the controller is gone.
    QTemporaryDir data;
    qputenv("CLAVION_SUPPORT_DIR", data.path().toUtf8());
    QCommandLineParser options;
    options.addPositionalArgument("switches", "How many switch packs to change between (20).", "[switches]");
    tacta::bench::readOptions(options, app,
                              QStringLiteral("How long a profile change takes to reach the audio thread as a new "
                                             "key table (built on the load queue, handed to the main thread, "
                                             "installed), and how long a settings change takes to be applied "
                                             "there. Uses the built-in packs of the build tree."));
    const QStringList args = options.positionalArguments();
    // Text that is not a number reads as 0 and so becomes 2 switches.
    const int switches = !args.isEmpty() ? std::max(2, args[0].toInt()) : 20;

    PackCatalog catalog(resourceDirectory());
    std::vector<QString> packs;
    for (const PackInfo& info : catalog.load()->switches)
        packs.push_back(QString::fromStdString(info.id()));
    // With a single pack, the loop below would set the same profile again and again instead of
    // changing it.
    if (packs.size() < 2) {
        std::printf("need two built-in switch packs in %s\n", TACTA_BENCH_RESOURCE_DIR);
        return 1;
    }

    AppState state;
    state.lookUpPacksIn(catalog);
    Profile profile = Profile::makeDefault(packs[0]);
    state.setProfiles({profile});
    SessionAudioParts parts;
    parts.clock = &systemClock();
    parts.scheduler = &mainScheduler();
    parts.secureInput = &secureInputFlag();
    parts.catalog = &catalog;
    parts.dataFolder = data.path();
    parts.keyAccess = [] { return KeyAccess::notAllowed; };  // no key listener needed
    parts.relaunch = [] {};
    AudioController controller(makeSessionAudioServices(parts));
    int installed = 0;
    // Adds 1 only for a build that was used, so the waits below do not count a finished build that
    // was dropped.
    QObject::connect(&controller, &AudioController::buildFinished, [&](int, bool used) { installed += used; });

    const auto start = Steady::now();
    controller.start(state);
    const double startMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    // Waits by running the main thread's events, which the hand-over of a finished table needs; a
    // plain block here would hold it up. Gives up after 30 seconds.
    if (!QTest::qWaitFor([&] { return installed == 1; }, 30000)) {
        std::printf("the first key table never came\n");
        return 1;
    }
    // Counted from the same start as startMs, so it includes that time.
    const double firstMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();

    std::vector<double> build;
    // Starts at 1 because packs[0] is already installed. With three packs the order is 1, 2, 0, 1,
    // so each step changes the pack.
    for (int i = 1; i <= switches; ++i) {
        profile.basePack = packs[i % packs.size()];
        const auto t0 = Steady::now();
        state.setProfiles({profile});
        // The first table counts as one, so switch i is done at i + 1. One switch is finished
        // before the next begins, which ties each time to its own table.
        if (!QTest::qWaitFor([&] { return installed == i + 1; }, 30000)) {
            std::printf("a key table never came\n");
            return 1;
        }
        QSemaphore done;
        // The function holds a reference to the local semaphore, so the acquire below must return
        // before this turn of the loop ends.
        controller.performOnAudioThread([&] { done.release(); });
        done.acquire();  // the table is in place on the audio thread
        build.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
    }

    std::vector<double> apply;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Steady::now();
        // Runs from 0.3 to 0.499 in steps of 0.001, so no write repeats the volume before it.
        state.setVolume(0.3 + 0.001 * i);
        // Lets what the change posted to the main thread run first, so that the marker sent next
        // comes after it on the way to the audio thread.
        QCoreApplication::processEvents();
        QSemaphore done;
        controller.performOnAudioThread([&] { done.release(); });
        done.acquire();
        apply.push_back(std::chrono::duration<double, std::micro>(Steady::now() - t0).count());
    }

    std::printf("start (audio thread running):     %8.2f ms\n", startMs);
    std::printf("first key table installed:        %8.2f ms\n", firstMs);
    std::printf("profile switch -> table on audio: median %8.2f ms, p90 %8.2f ms (%d switches, %zu packs)\n",
                median(build), percentile(build, 0.9), switches, packs.size());
    std::printf("volume change -> applied on audio: median %8.1f us, p90 %8.1f us\n", median(apply),
                percentile(apply, 0.9));
    return 0;
}
