// Kills the private sound server under the real program while keys are typed,
// starts it again, and prints how soon keys sound again and what the program
// spent while the server was away.
//   serveraway [--cycles N] [--away MS]
#include "reliability/ServerAway.h"
#include "support/desktop/PrivateDesktop.h"

#include "../support/BenchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <vector>

// Exit status 2 means the bench itself could not run: no desktop, no start, or a cycle that failed
// outright. Status 1 means it ran but sound stayed away in some cycle or the key counts differ,
// and 0 means neither happened.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"cycles", "How many times the server goes away.", "N", "10"});
    options.addOption({"away", "How long it stays away, in ms.", "MS", "3000"});
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Kills the private sound server under the real program while keys are "
                                             "typed, starts it again, and prints how soon keys sound again and "
                                             "what the program spent while the server was away."));
    tacta::test::useProgramOf(TACTA_BENCH_BINARY_DIR);
    tacta::test::PrivateDesktop desktop;
    QTemporaryDir data;
    if (!desktop.ready())
        return 2;
    // Locals are destroyed in reverse order, so run goes before the data directory and the desktop
    // it was given. Keep it declared after both.
    tacta::test::ServerAway run(desktop, data.path());
    if (!run.start()) {
        std::cerr << run.failure().toStdString() << "\n";
        return 2;
    }
    const auto away = std::chrono::milliseconds(options.value("away").toInt());
    std::vector<double> backAfter;
    double cpuMost = 0;
    int unheard = 0;
    const int cycles = options.value("cycles").toInt();
    for (int i = 1; i <= cycles; ++i) {
        // Two kinds of emptiness come back. An empty cycle ends the bench with run.failure(),
        // while a cycle whose secondsToSound is empty is a result: it is counted in unheard and
        // the loop goes on. The 30 seconds are repeated in the text printed below, so change both
        // together.
        const auto cycle = run.cycle(away, std::chrono::seconds(30));
        if (!cycle) {
            std::cerr << run.failure().toStdString() << "\n";
            return 2;
        }
        std::cout << "cycle " << i << ": away " << away.count() << " ms, " << cycle->keysWhileAway
                  << " keys typed meanwhile, program CPU " << cycle->cpuWhileAway * 100 << " % of a core; ";
        if (cycle->secondsToSound) {
            backAfter.push_back(*cycle->secondsToSound);
            std::cout << "sound back " << *cycle->secondsToSound << " s after the server\n";
        } else {
            ++unheard;
            std::cout << "no sound within 30 s\n";
        }
        cpuMost = std::max(cpuMost, cycle->cpuWhileAway);
    }
    const auto counted = run.finish();
    // Sorting puts the minimum at the front and the maximum at the back. The median is the element
    // at size / 2: with 10 values that is the sixth, the upper of the middle two. Cycles without
    // sound add no value here, so the list can be empty, and front() and back() must not be called
    // then.
    std::sort(backAfter.begin(), backAfter.end());
    std::cout << "sound back after (s): ";
    if (!backAfter.empty())
        std::cout << "min " << backAfter.front() << ", median " << backAfter[backAfter.size() / 2] << ", max "
                  << backAfter.back();
    std::cout << "; never back " << unheard << " of " << cycles << "\n"
              << "most CPU while away: " << cpuMost * 100 << " % of a core\n"
              << "keys typed " << run.keysTyped() << ", counted " << (counted ? *counted : -1) << std::endl;
    // The conditional takes the whole && chain as its test. counted is checked before it is
    // dereferenced, so a missing count gives status 1, matching the -1 printed above.
    return unheard == 0 && counted && *counted == run.keysTyped() ? 0 : 1;
}
