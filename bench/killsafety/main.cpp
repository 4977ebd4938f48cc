// Kills the real program with SIGKILL at random moments while it writes every
// document it keeps, and reads each back after every kill.
//   killsafety [--kills N] [--latest MS] [--seed S]
#include "reliability/KillRun.h"
#include "support/AudioFiles.h"
#include "support/desktop/PrivateDesktop.h"

#include "../support/BenchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sndfile.h>

#include <iostream>
#include <random>

// Exit status 0 means no problem was recorded, 1 that at least one was, and 2 that the private
// desktop or the drill sound could not be set up, so nothing was killed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"kills", "How many kills.", "N", "200"});
    options.addOption({"latest", "Latest kill moment after the drill starts, in ms.", "MS", "3000"});
    options.addOption({"seed", "Seed of the kill moments.", "S"});
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Kills the real program with SIGKILL at random moments while it "
                                             "writes every document it keeps, and reads each back after every "
                                             "kill."));
    tacta::test::useProgramOf(TACTA_BENCH_BINARY_DIR);
    tacta::test::PrivateDesktop desktop;
    if (!desktop.ready())
        return 2;
    // Holds both the drill sound and the program's data folder. It is declared before the run that
    // uses it, so it is destroyed after that run.
    QTemporaryDir data;
    const QString sound = data.filePath("drill.wav");
    if (!tacta::test::writeAudioFile(sound, tacta::test::sine(0.3, 440, 0.5f), 44100, 2,
                                     SF_FORMAT_WAV | SF_FORMAT_PCM_16))
        return 2;

    // Without --seed a random one is drawn. It is printed below in either case, so the same seed
    // can be passed in again.
    const std::uint32_t seed = options.isSet("seed") ? options.value("seed").toUInt() : std::random_device()();
    // Text that is not a number becomes 0, and the loop then makes no kill.
    const int kills = options.value("kills").toInt();
    const auto latest = std::chrono::milliseconds(options.value("latest").toInt());
    std::cout << "seed " << seed << ", " << kills << " kills, each up to " << latest.count()
              << " ms after the drill starts" << std::endl;
    tacta::test::KillRun run(desktop, data.filePath("Tacta"), sound, seed);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kills; ++i) {
        // A false return ends the drill early, but the report and the problems gathered so far are
        // still printed.
        if (!run.life(latest))
            break;
        // Prints progress after every 20th kill, first at i = 19. The seconds are whole ones:
        // 1,999 ms shows as 1.
        if ((i + 1) % 20 == 0)
            std::cout << (i + 1) << " kills, " << run.problems().size() << " problems, " << clock.elapsed() / 1000
                      << " s" << std::endl;
    }
    std::cout << run.report().toStdString() << std::endl;
    for (const QString& problem : run.problems())
        std::cout << "  " << problem.toStdString() << "\n";
    return run.problems().isEmpty() ? 0 : 1;
}
