// Starts the real program again and again in GNOME Shell's top bar (the
// AppIndicator extension) and prints how often the icon was still listed some
// seconds after the start, how long it took to be listed, and how long the
// icon took to come back after the extension restarted.
//
//   gnometray [--starts 50]
#include "model/StoredJson.h"
#include "support/desktop/GnomeShellTray.h"
#include "support/x11/HostSession.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/desktop/TrayItems.h"
#include "support/Eventually.h"

#include "../support/BenchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using tacta::test::eventually;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"starts", "How many starts.", "n", "50"});
    tacta::bench::readOptions(parser, app,
                              QStringLiteral("Starts the real program again and again in GNOME Shell's top bar "
                                             "(the AppIndicator extension) and prints how often the icon was still "
                                             "listed some seconds after the start, how long it took to be listed, "
                                             "and how long it took to come back after the extension restarted."));
    // Zero, a negative number or text that is not a number gives one start.
    const int starts = std::max(1, parser.value("starts").toInt());
    tacta::test::useProgramOf(TACTA_BENCH_BINARY_DIR);

    // One desktop serves all the starts and the extension restart, so the extension log counted at
    // the end covers the whole run.
    tacta::test::PrivateDesktop desktop({.tray = tacta::test::PrivateDesktop::Tray::GnomeShell});
    if (!desktop.ready())
        return 1;
    QTemporaryDir data;
    // Written once, before the first start; all starts share this data folder.
    tacta::writeFileAtomically(data.filePath("settings.json"),
                               tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}}));

    int kept = 0;
    int dropsLogged = 0;
    std::vector<double> listedMs;
    for (int start = 1; start <= starts; ++start) {
        tacta::test::TactaProcess tacta(desktop, data.path());
        QElapsedTimer clock;
        // Runs from before the launch, so the time to be listed includes starting the process.
        clock.start();
        if (!tacta.launch()) {
            std::fprintf(stderr, "start %d: the program did not start\n", start);
            // A failed launch still counts among the starts but never as kept, so the exit code
            // ends up as 2.
            continue;
        }
        const bool listed = eventually([&] { return tacta::test::listsItemOf(desktop.bus(), tacta.pid()); });
        if (listed)
            listedMs.push_back(double(clock.elapsed()));
        // The extension drops an item it cannot use within a second or so of reading it.
        QThread::msleep(3000);
        // Asked again after the pause, which begins when the first wait ends and not at the
        // launch.
        const bool stillListed = tacta::test::listsItemOf(desktop.bus(), tacta.pid());
        tacta.readLog();
        const bool dropped = tacta.output().contains("dropped the icon");
        // Needs both checks: an icon that was listed and then vanished does not count, nor does
        // one that was first seen after the pause.
        kept += listed && stillListed ? 1 : 0;
        dropsLogged += dropped ? 1 : 0;
        std::printf("start %2d: %s%s\n", start, listed && stillListed ? "icon listed" : "ICON MISSING",
                    dropped ? " (the extension dropped it once; registered again)" : "");
        std::fflush(stdout);
        tacta.quit();
        // Waits for the bus to have no items left, so the next start begins with an empty list.
        eventually([&] { return tacta::test::registeredItems(desktop.bus()).isEmpty(); });
    }

    // The icon when the extension restarts (as on turning it off and on).
    tacta::test::TactaProcess tacta(desktop, data.path());
    // Stays at -1 when the program did not launch, was not listed at first or did not come back in
    // time.
    double backMs = -1;
    if (tacta.launch() && eventually([&] { return tacta::test::listsItemOf(desktop.bus(), tacta.pid()); })) {
        desktop.gnomeShell().setExtensionEnabled(false);
        // The watcher's name must leave the bus first; otherwise the check below could find the
        // old listing and report a time near zero.
        eventually([&] { return !tacta::test::nameOnBus(desktop.bus(), "bench", "org.kde.StatusNotifierWatcher"); });
        QElapsedTimer clock;
        clock.start();
        desktop.gnomeShell().setExtensionEnabled(true);
        if (eventually([&] { return tacta::test::listsItemOf(desktop.bus(), tacta.pid()); }))
            backMs = double(clock.elapsed());
    }
    tacta.quit();

    // Sorted for the median and the maximum below. Starts that were never listed have no entry
    // here, so they show only in the kept count.
    std::sort(listedMs.begin(), listedMs.end());
    std::printf("icon listed 3 s after the start:        %d of %d starts\n", kept, starts);
    std::printf("starts where the extension dropped it:  %d (each registered again)\n", dropsLogged);
    if (!listedMs.empty())
        std::printf("start to listed (median, max):          %.0f ms, %.0f ms\n", listedMs[listedMs.size() / 2],
                    listedMs.back());
    std::printf("back after the extension restarted:     %.0f ms\n", backMs);
    std::printf("extension log lines \"While initalizing proxy\": %lld\n",
                static_cast<long long>(desktop.gnomeShell().log().count("While initalizing proxy")));
    // 0 only when every start kept its icon, else 2; 1 means the desktop was not ready. The
    // extension restart does not affect the result.
    return kept == starts ? 0 : 2;
}
