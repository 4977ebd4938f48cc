// Prints resident memory before any window, with the settings window open and
// after every window has closed, and the time from the request to the
// settings window's first frame (first and second opening).
#include "app/AppState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "ui/shell/WindowManager.h"

#include "../support/BenchOptions.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace tacta;

namespace {

// Gives -1 when the file can't be opened or parsed. The second statm field counts resident pages,
// so 25600 pages of 4096 bytes come out as 100.0 MiB.
double residentMiB()
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

// Runs the event loop until `done` fires or 60 s pass.
template <typename Sender, typename Signal>
bool waitFor(Sender* sender, Signal signal)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    // The exit code tells the two endings apart: quit() makes exec() return 0, the timeout makes
    // it return 1. With the loop as context object, the timer's callback can't run once the loop
    // is gone.
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// Each pass handles what is queued and returns early when nothing is, so this takes about 200 ms
// at most rather than a fixed time.
void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Opens settings; milliseconds from the request to its first frame.
double openSettings(WindowManager& windows)
{
    QElapsedTimer clock;
    // Started before openWindow, so building the window counts towards the result as well as
    // drawing it.
    clock.start();
    windows.openWindow(QStringLiteral("settings"));
    QQuickWindow* window = windows.window(QStringLiteral("settings"));
    if (!window || !waitFor(window, &QQuickWindow::frameSwapped))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable has to
    // be set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    tacta::bench::readOptions(options, app,
                              QStringLiteral("Prints resident memory before any window, with the settings window "
                                             "open and after every window has closed, and the time from the "
                                             "request to the settings window's first frame (first and second "
                                             "opening)."));
    PackCatalog catalog(resourceDirectory());
    AppState state;
    state.lookUpPacksIn(catalog);
    ViewContext context(catalog);
    // The context keeps a plain pointer to this local. The state is declared before the context
    // and the windows, so it is destroyed after both.
    context.state = &state;
    auto windows = std::make_shared<WindowManager>(context);
    settle();

    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-44s %8.1f MiB\n", "resident, no window yet", residentMiB());
    const double first = openSettings(*windows);
    settle();
    std::printf("%-44s %8.1f MiB\n", "resident, settings open", residentMiB());
    std::printf("%-44s %8.1f ms\n", "request to first frame (first opening)", first);

    windows->window(QStringLiteral("settings"))->close();
    // waitFor can't see a signal emitted before it connects. With no engine left to wait for, it
    // could sit out its full 60 s.
    if (windows->hasEngine())
        waitFor(windows.get(), &WindowManager::allWindowsClosed);
    settle();
    std::printf("%-44s %8.1f MiB\n", "resident, all windows closed", residentMiB());

    const double again = openSettings(*windows);
    std::printf("%-44s %8.1f ms\n", "request to first frame (opened again)", again);
    windows->window(QStringLiteral("settings"))->close();
    settle();
    // A failed opening is reported as -1, so either one turns the exit code into 1.
    return first < 0 || again < 0 ? 1 : 0;
}
