// Runs the real program on a private desktop (X server, sound server, session
// bus with a tray watcher) and prints what it holds in memory before any
// window, with each window open and after all have closed, over several
// rounds; how long each window takes from the request to its first frame; and
// how often its threads wake while it rests in the tray. With --wayland, the
// menu window's openings on a headless sway instead.
//   memory [--rounds N] [--cycles N] [--rest S] [--sample S]
//   memory --wayland [--cycles N]
#include "ProcessMemory.h"
#include "ScreenWatch.h"
#include "WaylandMenu.h"

#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/FakeStatusNotifierWatcher.h"
#include "support/desktop/TactaProcess.h"

#include "../support/BenchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using namespace tacta;
using namespace tacta::bench;

namespace {

constexpr auto kSettle = 1500ms;   // after a window drew, before its memory is read
constexpr auto kLetGo = 3000ms;    // after the last window closed
// In the order of the sidebar's rows: the click loop takes entry page - 1 for its label, so the
// names and the loop's bound of 5 must change together.
const char* const kPages[] = {"Sounds", "Keyboard", "My Sounds", "Stats", "General"};

// Handed to ScreenWatch, whose loops call it between looks at the X server. The limit of 1 ms
// keeps event handling from adding much to the measured times.
void pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// A busy machine stretches the timings, so the load is printed beside them. Nothing is printed
// unless all three averages are available.
void printLoad()
{
    double load[3] = {};
    if (::getloadavg(load, 3) == 3)
        std::printf("  (load average %.2f %.2f %.2f)\n", load[0], load[1], load[2]);
}

// Gives the reading back as well, so that the first and the last can be subtracted at the end. No
// value means the process could not be read.
std::optional<Resident> printResident(pid_t pid, const char* what)
{
    const auto r = Resident::of(pid);
    if (r)
        std::printf("  %-40s resident %6.1f MB  private %6.1f MB  shared files %6.1f MB\n", what, r->total / 1024.0,
                    r->anon / 1024.0, r->file / 1024.0);
    std::fflush(stdout);
    return r;
}

void printThreadNames(pid_t pid)
{
    std::printf("    threads:");
    for (const auto& [tid, thread] : threadsOf(pid))
        std::printf(" %s", qPrintable(thread.name));
    std::printf("\n");
}

void printShown(const char* what, const std::optional<ScreenWatch::Shown>& shown)
{
    if (!shown) {
        std::printf("  %-40s no window mapped\n", what);
        return;
    }
    // A drawn time of -1.0 here means the window mapped but no change of its pixels was seen in
    // time.
    std::printf("  %-40s mapped after %7.1f ms, first frame after %7.1f ms\n", what, shown->mappedMs, shown->drawnMs);
}

// What a program idle in the tray may cost, once the engine paused.
constexpr double kRestWakeupsPerSecond = 1.0;
// 0.02 % of a core is 0.2 ms of CPU per second, or 12 ms over a sample of 60 s.
constexpr double kRestPercentOfCore = 0.02;

// Takes thread counters at both ends of an idle span and prints the difference. The screen's event
// loop keeps running meanwhile, so window events are still taken in.
RestFigures rest(ScreenWatch& screen, pid_t pid, const char* what, std::chrono::seconds span)
{
    const auto before = threadsOf(pid);
    QElapsedTimer clock;
    clock.start();
    screen.idle(span);
    const auto after = threadsOf(pid);
    std::printf("  at rest, %s:\n", what);
    // Divides by the time that really passed, not by `span`: the idle loop may overrun, and
    // reading the counters of many threads takes time too.
    const RestFigures figures = printThreadActivity(before, after, std::chrono::milliseconds(clock.elapsed()));
    std::fflush(stdout);
    return figures;
}

// The tray watcher answers from a thread of its own, so the bench may block
// while the program registers its icon.
struct TrayHost {
    // `context` exists to carry calls into `thread`: whatever is invoked on it runs there, and the
    // caller blocks until it is done.
    QThread thread;
    QObject context;
    std::unique_ptr<test::FakeStatusNotifierWatcher> watcher;

    explicit TrayHost(const test::PrivateSessionBus& bus)
    {
        thread.start();
        // Has to come before the first invokeMethod. A blocking queued call to an object that
        // still lives in the calling thread would deadlock.
        context.moveToThread(&thread);
        // The watcher is built on the thread that will serve it. Because the call blocks, `bus` is
        // still valid inside the lambda, and the watcher has started by the time the constructor
        // returns.
        QMetaObject::invokeMethod(
            &context,
            [this, &bus] {
                watcher = std::make_unique<test::FakeStatusNotifierWatcher>(bus.connect(QStringLiteral("watcher")));
                watcher->start();
            },
            Qt::BlockingQueuedConnection);
    }
    ~TrayHost()
    {
        // The watcher is destroyed on its own thread, and this must come before quit(): with the
        // event loop gone, the blocking call would never return.
        QMetaObject::invokeMethod(&context, [this] { watcher.reset(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    // Reads the watcher on its own thread, so the bench never touches it while it handles a
    // message. openMenu uses the result as the D-Bus destination of its call.
    QString item()
    {
        QString service;
        QMetaObject::invokeMethod(&context, [this, &service] { service = watcher->lastService(); },
                                  Qt::BlockingQueuedConnection);
        return service;
    }
};

struct Stats {
    std::vector<double> values;
    // Callers pass -1 when no window came or no frame was seen; such openings are left out instead
    // of pulling the median down.
    void add(double v) { if (v >= 0) values.push_back(v); }
    void print(const char* what)
    {
        if (values.empty())
            return;
        // Sorts a copy, so `values` keeps the order in which the openings happened.
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // With an even count this takes the upper of the two middle values: 10, 20, 30, 40 gives
        // index 2, so 30.
        std::printf("  %-40s median %7.1f  min %7.1f  max %7.1f  (%zu)\n", what, sorted[sorted.size() / 2],
                    sorted.front(), sorted.back(), sorted.size());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Line buffering makes each finished line appear at once even when the output goes to a file
    // or pipe, where a long run would otherwise stay silent. It must be set before anything is
    // printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"rounds", "Rounds of every window.", "N", "4"});
    options.addOption({"cycles", "Open-close cycles of the settings window.", "N", "20"});
    options.addOption({"rest", "Seconds at rest before the idle is sampled.", "S", "240"});
    options.addOption({"sample", "Seconds each idle sample lasts.", "S", "60"});
    options.addOption({"wayland", "The menu window's openings on sway instead."});
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Runs the real program on a private desktop and prints what it holds "
                                             "in memory before any window, with each window open and after all "
                                             "have closed, over several rounds; how long each window takes to its "
                                             "first frame; and how often its threads wake while it rests in the "
                                             "tray. With --wayland, the menu window's openings on a headless sway "
                                             "instead."));
    test::useProgramOf(TACTA_BENCH_BINARY_DIR);
    // Leaves before the X desktop is set up. Of the number options, only `cycles` counts in this
    // mode.
    if (options.isSet("wayland"))
        return waylandMenuMemory(options.value("cycles").toInt());
    const int rounds = options.value("rounds").toInt();
    const int cycles = options.value("cycles").toInt();
    const auto restFor = std::chrono::seconds(options.value("rest").toInt());
    // At least one second, because the sample's length later divides the wake-ups and CPU time.
    // Text that isn't a number becomes 0 and so ends up as 1.
    const auto sample = std::chrono::seconds(std::max(1, options.value("sample").toInt()));

    // Declared before the tray, the screen watch and the program, and therefore destroyed after
    // them: they use its bus and X server.
    test::PrivateDesktop desktop;
    if (!desktop.ready())
        return 2;
    // The watcher has to be on the bus before the program starts, so that there is something to
    // register the tray icon with.
    TrayHost tray(desktop.bus());
    ScreenWatch screen(desktop.x().display(), pump);
    if (!screen.ok()) {
        std::fprintf(stderr, "cannot watch the X server\n");
        return 2;
    }
    QDBusConnection bus = desktop.bus().connect(QStringLiteral("bench"));
    std::printf("program: %s, QT_QUICK_BACKEND=%s\n", qPrintable(test::TactaProcess::executable()),
                qgetenv("QT_QUICK_BACKEND").isEmpty() ? "(unset)" : qgetenv("QT_QUICK_BACKEND").constData());
    printLoad();

    // The folder must outlive the program made for it. The environment is changed here because it
    // has to be settled before start().
    const auto makeProgram = [&](const QString& folder) {
        auto program = std::make_unique<test::TactaProcess>(desktop, folder);
        // As users run it: with Mesa's shader cache (under the private HOME).
        program->environment().remove(QStringLiteral("MESA_SHADER_CACHE_DISABLE"));
        return program;
    };

    // The first run: the welcome window comes up at launch.
    {
        // An empty folder is what makes this a first run. It is declared before the program, so
        // the program object goes first when the block ends.
        QTemporaryDir fresh;
        auto program = makeProgram(fresh.path());
        std::printf("first run:\n");
        // Marked before the launch, so the time to the welcome window includes the start of the
        // process.
        screen.markRequest();
        if (!program->start()) {
            std::fprintf(stderr, "the program did not come up:\n%s\n", program->output().constData());
            return 2;
        }
        const pid_t pid = pid_t(program->pid());
        const auto shown = screen.waitForShown(60s);
        printShown("launch to the welcome window", shown);
        screen.idle(kSettle);
        printResident(pid, "welcome window open");
        // Without a window there is nothing to close, and if closing fails no "closed" figure is
        // printed, as it would describe an open window.
        if (shown && screen.close(shown->window, 10s)) {
            screen.idle(kLetGo);
            printResident(pid, "welcome window closed");
        }
        // The first program has to end before the next one starts on the same desktop and bus.
        program->quit();
    }

    QTemporaryDir data;
    writeFileAtomically(data.filePath(QStringLiteral("settings.json")),
                        encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}}));
    auto program = makeProgram(data.path());
    if (!program->start()) {
        std::fprintf(stderr, "the program did not come up:\n%s\n", program->output().constData());
        return 2;
    }
    const pid_t pid = pid_t(program->pid());
    QElapsedTimer sinceStart;
    sinceStart.start();
    std::printf("finished first run, tray item %s:\n", qPrintable(tray.item()));
    screen.idle(2s);
    // The baseline that the last lines of the report subtract from the reading after every cycle.
    const auto start = printResident(pid, "before any window");
    printLargestMappings(pid);
    printThreadNames(pid);
    // Only for comparison with the sample at the end: the result is dropped and not held against
    // the goals.
    rest(screen, pid, "first minute, no window yet", sample);

    // The clock starts right before the call goes out. The call doesn't wait for a reply, so a
    // failed one shows up only as no new window within 30 s. The same happens if the window is
    // still open from before, since only windows absent at markRequest count.
    const auto activate = [&] {
        screen.markRequest();
        bus.asyncCall(QDBusMessage::createMethodCall(QStringLiteral("org.tacta.Tacta"), QStringLiteral("/org/tacta/Tacta"),
                                                     QStringLiteral("org.tacta.Tacta"), QStringLiteral("Activate")));
        return screen.waitForShown(30s);
    };
    const auto openMenu = [&] {
        screen.markRequest();
        // Plays the part of a tray host clicking the icon. The item's name is asked for anew each
        // time, and the two numbers are the x and y that this interface's Activate takes.
        bus.asyncCall(QDBusMessage::createMethodCall(tray.item(), QStringLiteral("/StatusNotifierItem"),
                                                     QStringLiteral("org.kde.StatusNotifierItem"),
                                                     QStringLiteral("Activate"))
                      << 640 << 0);
        return screen.waitForShown(30s);
    };

    // First openings are kept apart because they pay for loading that later ones can reuse; in one
    // list the median would hide them. With the defaults, settingsLater gets up to 3 values from
    // the rounds and 20 from the cycles.
    Stats menuFirst, menuLater, settingsFirst, settingsLater;
    std::optional<Resident> closed;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d:\n", round);
        printLoad();
        // The menu is closed again before the settings window is requested, so that "menu closed"
        // and "settings open" each describe one state.
        const auto menu = openMenu();
        printShown("menu", menu);
        (round == 1 ? menuFirst : menuLater).add(menu ? menu->drawnMs : -1);
        // The first frame is not the end of loading, so memory is read only after the window has
        // had time to settle.
        screen.idle(kSettle);
        printResident(pid, "menu open");
        if (menu && !screen.close(menu->window, 10s))
            std::printf("  the menu did not close\n");
        screen.idle(kLetGo);
        printResident(pid, "menu closed");

        const auto settings = activate();
        printShown("settings (Activate)", settings);
        (round == 1 ? settingsFirst : settingsLater).add(settings ? settings->drawnMs : -1);
        screen.idle(kSettle);
        printResident(pid, "settings open, last page shown");
        if (round == 1)
            printLargestMappings(pid);
        // A click on each page of the sidebar (its rows lie 32 px apart from the top).
        const auto place = settings ? screen.geometry(settings->window) : std::nullopt;
        for (int page = 1; place && page <= 5; ++page) {
            // For a window at 100,50 the third page is clicked at x 100 + 70 = 170, y 50 + 3 * 32
            // = 146.
            desktop.x().xdotool({QStringLiteral("mousemove"), QString::number((*place)[0] + 70),
                               QString::number((*place)[1] + 32 * page), QStringLiteral("click"), QStringLiteral("1")});
            screen.idle(kSettle);
            printResident(pid, qPrintable(QStringLiteral("settings open on page %1: %2").arg(page).arg(kPages[page - 1])));
        }
        if (settings && !screen.close(settings->window, 10s))
            std::printf("  the settings window did not close\n");
        // Gives the program time to release what the window held, so the reading shows what it
        // keeps for good rather than what it is about to free.
        screen.idle(kLetGo);
        closed = printResident(pid, "after closing every window");
        // The long lists are printed for the first and the last round only, which is enough to see
        // what grew in between.
        if (round == 1 || round == rounds) {
            printLargestMappings(pid);
            printThreadNames(pid);
        }
    }

    std::printf("settings opened and closed %d times:\n", cycles);
    std::vector<long long> afterCycles;
    // Repeats one window many times, so that a small loss per opening adds up to something
    // visible. The shorter pause of 500 ms will do here, as memory is read only after closing.
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        const auto settings = activate();
        // These openings follow those of the rounds, so they join the later ones.
        settingsLater.add(settings ? settings->drawnMs : -1);
        screen.idle(500ms);
        if (settings)
            screen.close(settings->window, 10s);
        screen.idle(kLetGo);
        if (const auto r = Resident::of(pid))
            afterCycles.push_back(r->total);
    }
    // max_element on an empty list would give an iterator that must not be read. The list is empty
    // with zero cycles or if no reading succeeded.
    if (!afterCycles.empty())
        std::printf("  resident after closing: first cycle %.1f MB, last %.1f MB, most %.1f MB\n",
                    afterCycles.front() / 1024.0, afterCycles.back() / 1024.0,
                    *std::max_element(afterCycles.begin(), afterCycles.end()) / 1024.0);
    const auto end = printResident(pid, "after every cycle");

    std::printf("request to first frame:\n");
    menuFirst.print("menu, first opening");
    menuLater.print("menu, later openings");
    settingsFirst.print("settings, first opening");
    settingsLater.print("settings, later openings");
    printLoad();
    // Needs both readings. Private memory is compared because file pages in the resident total
    // come and go with the page cache.
    if (start && end)
        std::printf("private memory after closing minus before any window: %+.1f MB\n",
                    (end->anon - start->anon) / 1024.0);

    // The long wait comes before the last sample so that the program has gone idle by then;
    // sampling sooner would count its winding down as rest.
    screen.idle(restFor);
    printResident(pid, "at rest, every window long closed");
    printLargestMappings(pid);
    printThreadNames(pid);
    const RestFigures idle = rest(screen, pid, "after the idle pause, every window closed", sample);
    // 0.60 wake-ups/s at 0.015 % is "met"; exactly 1.0 wake-ups/s is "NOT met", while exactly 0.02
    // % still passes. The verdict is only printed and does not change the exit status.
    std::printf("  at rest after the idle pause: %.2f wake-ups/s (goal under %.0f), %.3f %% of a core (goal at most "
                "%.2f %%): %s\n",
                idle.wakeupsPerSecond, kRestWakeupsPerSecond, idle.percentOfCore, kRestPercentOfCore,
                idle.wakeupsPerSecond < kRestWakeupsPerSecond && idle.percentOfCore <= kRestPercentOfCore ? "met"
                                                                                                           : "NOT met");
    printLoad();
    const bool quit = program->quit();
    std::printf("quit cleanly: %s\n", quit ? "yes" : "NO");
    // As in the Wayland mode: 1 only if the program did not quit cleanly, while 2 was returned
    // earlier where the setup or a start failed.
    return quit ? 0 : 1;
}
