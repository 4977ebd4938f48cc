// Prints what the tray costs the main thread while typing goes on with the
// count shown, and how long the menu window takes from a click on the icon to
// its first frame (first opening and later ones). Runs offscreen, on a
// private session bus with a tray watcher of its own.
#include "app/AppState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "ui/menu/MenuWindowController.h"
#include "ui/menu/TrayController.h"
#include "ui/shell/ViewEngine.h"

#include "support/FakeStatusNotifierWatcher.h"

#include "../support/BenchOptions.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace tacta;

namespace {

// CPU time of the calling thread alone. Time spent asleep, in other threads or in dbus-daemon is
// not in it, so both readings of a difference must be taken on the same thread.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Main-thread CPU in percent of one core while keys arrive at `perSecond` for `seconds`.
double typingLoad(AppState& state, int perSecond, int seconds)
{
    QTimer keys;
    // Whole-number division: 20 keys per second gives an interval of 50 ms. A rate above 1000
    // would give 0, which makes the timer fire on every pass of the event loop, and a rate of 0
    // would divide by zero.
    keys.setInterval(1000 / perSecond);
    QObject::connect(&keys, &QTimer::timeout, [&state] { state.setKeysToday(state.keysToday() + 1); });
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    keys.start();
    // qWait runs the event loop. A plain sleep would keep the timer from firing and hold back
    // whatever reacts to the new count on this thread.
    QTest::qWait(seconds * 1000);
    keys.stop();
    // The divisor is the time that really passed, since the wait can overrun. For example, 0.5 s
    // of CPU over 10 s of wall time gives 5 %.
    return 100.0 * (threadCpuSeconds() - cpuBefore) / (double(wall.elapsed()) / 1000.0);
}

// Milliseconds from the click to the window's first frame after it.
double openingMs(MenuWindowController& popup)
{
    // The clock starts before toggleAt, so work done inside that call, such as building the window
    // the first time, is part of the figure.
    QElapsedTimer clock;
    clock.start();
    popup.toggleAt(QPoint(400, 10), {});
    QQuickWindow* window = popup.window();
    if (!window)
        return -1;
    bool drawn = false;
    // The window is asked for after toggleAt and may be null until then, so the connection cannot
    // be made earlier. Frames count from here on.
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    const bool drawnInTime = QTest::qWaitFor([&] { return drawn; }, 30000);
    // The time is read before disconnecting and hiding, which keeps both out of the figure. Hiding
    // then lets the next toggleAt start from a closed menu. A result of -1 stands for no window as
    // well as for no frame within 30 seconds.
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    window->hide();
    return drawnInTime ? ms : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QGuiApplication is constructed, so this has to come
    // first. It replaces a value from the caller's environment, whereas a resource directory set
    // there is kept.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
        qputenv("TACTA_RESOURCE_DIR", TACTA_BENCH_RESOURCE_DIR);
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Prints what the tray costs the main thread while typing goes on with "
                                             "the count shown, and how long the menu window takes from a click on "
                                             "the icon to its first frame. Runs offscreen, on a private session "
                                             "bus with a tray watcher of its own."));
    prepareViews();

    QProcess daemon;
    // With --nofork the daemon stays the direct child of this process, so terminate() below
    // reaches it. --print-address=1 writes the bus address to standard output, where readLine()
    // picks it up.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon.waitForReadyRead(10000)) {
        std::fprintf(stderr, "bench_tray: dbus-daemon did not start\n");
        return 1;
    }
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    // The program and the watcher get separate connections to the same bus, so they meet as two
    // peers and their calls travel through the daemon.
    QDBusConnection appBus = QDBusConnection::connectToBus(address, "app");
    test::FakeStatusNotifierWatcher watcher(QDBusConnection::connectToBus(address, "watcher"));
    watcher.start();

    PackCatalog catalog(resourceDirectory());
    AppState state;
    state.lookUpPacksIn(catalog);
    state.setShowKeyCountInMenuBar(true);
    ViewContext context(catalog);
    context.state = &state;

    constexpr int kPerSecond = 20;
    constexpr int kSeconds = 10;
    // The baseline has to be taken before the popup and the tray exist. It holds the cost of the
    // timer and of AppState itself, so the tray's share is the difference between the next figure
    // and this one.
    const double idle = typingLoad(state, kPerSecond, kSeconds);

    MenuWindowController popup(context);
    TrayController tray(state, appBus, popup, {});
    tray.start();
    // Registration needs the event loop to run. Typing before the mode has changed would measure a
    // tray whose icon is not yet up.
    if (!QTest::qWaitFor([&] { return tray.mode() == TrayController::Mode::StatusNotifier; }, 30000)) {
        std::fprintf(stderr, "The tray icon did not register with the watcher.\n");
        return 1;
    }
    const double withTray = typingLoad(state, kPerSecond, kSeconds);

    std::printf("main thread CPU, %d keys/s for %d s, no tray:          %6.2f %%\n", kPerSecond, kSeconds, idle);
    std::printf("main thread CPU, %d keys/s for %d s, tray with count:  %6.2f %%\n", kPerSecond, kSeconds, withTray);

    // The first opening is kept apart so that one-time work does not blur the later ones. With 15
    // later openings, index 7 of the sorted list is the true middle value.
    const double first = openingMs(popup);
    std::vector<double> later;
    for (int i = 0; i < 15; ++i)
        later.push_back(openingMs(popup));
    std::sort(later.begin(), later.end());
    std::printf("Activate to first frame, first opening:             %8.1f ms\n", first);
    std::printf("Activate to first frame, later openings (median):   %8.1f ms (min %.1f, max %.1f)\n",
                later[later.size() / 2], later.front(), later.back());

    // openingMs left the window hidden, so this toggle opens it, and it stays open while keys
    // arrive. The tray is still running, so the figure includes its cost too.
    const double withMenu = [&] {
        popup.toggleAt(QPoint(400, 10), {});
        return typingLoad(state, kPerSecond, kSeconds);
    }();
    std::printf("main thread CPU, %d keys/s for %d s, menu window open: %6.2f %%\n", kPerSecond, kSeconds, withMenu);

    daemon.terminate();
    daemon.waitForFinished(5000);
    return 0;
}
