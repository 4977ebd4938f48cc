/*
 * Measures how the program's memory develops as its tray menu is opened and closed again and again
 * on a headless Wayland compositor. The icon is found by colour in a screenshot, and the same
 * point is then clicked for every opening and closing, with the compositor's list of views telling
 * whether the menu is there. After each closing a Resident reading goes into a list, from which
 * the growth per cycle is worked out. A result of 2 means the run could not begin, 1 that the
 * program did not quit cleanly, 0 that it did.
 */
#include "WaylandMenu.h"

#include "ProcessMemory.h"

#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/SwayServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace tacta::bench {

namespace {

// Waits without starving Qt's event loop, which a plain sleep would do. The real wait may be a
// little longer than `span`.
void pause(std::chrono::milliseconds span)
{
    const QDeadlineTimer until(span);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

bool waitFor(const std::function<bool()>& condition, std::chrono::seconds span)
{
    const QDeadlineTimer until(span);
    while (!until.hasExpired()) {
        if (condition())
            return true;
        pause(std::chrono::milliseconds(100));
    }
    // One last check after the deadline catches a condition that came true during the final pause.
    return condition();
}

// The logo's orange bar in waybar, at the top of the output.
QPoint trayIcon(const test::SwayServer& sway)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("output.png"));
    // A failed screenshot leaves an empty image, whose zero height skips the loops and gives the
    // null point. The image is fully loaded, so it doesn't matter that the folder goes away on
    // return.
    const QImage screen = sway.screenshot(file) ? QImage(file) : QImage();
    QRect orange;
    // Only the top 30 rows of the right half are searched, which keeps orange elsewhere on the
    // output from shifting the result.
    for (int y = 0; y < std::min(30, screen.height()); ++y)
        for (int x = screen.width() / 2; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            // Red 255, green 150, blue 0 passes; white fails on green and blue, pure red on green.
            if (qRed(pixel) > 200 && qGreen(pixel) > 100 && qGreen(pixel) < 180 && qBlue(pixel) < 100)
                orange |= QRect(x, y, 1, 1);
        }
    // `orange` is the box around all matching pixels, so a stray match would pull the centre away.
    // The null point can stand for "not found", as a match lies in the right half and never at
    // 0,0.
    return orange.isEmpty() ? QPoint() : orange.center();
}

std::optional<Resident> print(pid_t pid, const char* what)
{
    const auto r = Resident::of(pid);
    if (r)
        std::printf("  %-40s resident %6.1f MB  private %6.1f MB  shared files %6.1f MB  shmem %6.1f MB\n", what,
                    r->total / 1024.0, r->anon / 1024.0, r->file / 1024.0, r->shmem / 1024.0);
    std::fflush(stdout);
    return r;
}

}  // namespace

int waylandMenuMemory(int cycles)
{
    test::PrivateDesktop desktop({.display = test::PrivateDesktop::Display::Wayland});
    if (!desktop.ready())
        return 2;
    const test::SwayServer& sway = desktop.sway();
    QTemporaryDir data;
    // Written before the launch, so that the program starts as one whose onboarding is done.
    writeFileAtomically(data.filePath(QStringLiteral("settings.json")),
                        encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}}));
    test::TactaProcess program(desktop, data.path());
    // Without this variable Qt Quick chooses its renderer itself, and renderers differ in the
    // memory they take. The change must come before launch.
    program.environment().remove(QStringLiteral("QT_QUICK_BACKEND"));
    // BENCH_WRAP is split at spaces, so no single argument can contain one. Unset, it gives an
    // empty list.
    if (!program.launch(qEnvironmentVariable("BENCH_WRAP").split(' ', Qt::SkipEmptyParts))) {
        std::fprintf(stderr, "the program did not start\n");
        return 2;
    }
    QPoint icon;
    // The condition also stores its result: once it holds, `icon` is the point that every later
    // click uses, so the bar must not move during the run.
    if (!waitFor([&] { return !(icon = trayIcon(sway)).isNull(); }, std::chrono::seconds(120))) {
        program.readLog();
        std::fprintf(stderr, "waybar never drew the icon:\n%s\n", program.output().constData());
        return 2;
    }
    const pid_t pid = pid_t(program.pid());
    // Matching the pid as well as the name keeps another process's window from counting as the
    // menu.
    const auto menuShown = [&] {
        for (const QJsonObject& view : sway.views())
            if (view.value("pid").toInteger() == pid && view.value("name").toString() == "Tacta"
                && view.value("visible").toBool())
                return true;
        return false;
    };
    std::printf("Wayland (sway, waybar), the menu opened and closed by clicks on the icon:\n");
    pause(std::chrono::seconds(3));
    const auto before = print(pid, "before any window");
    printLargestMappings(pid);
    std::vector<Resident> closed;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        sway.click(icon.x(), icon.y());
        if (!waitFor(menuShown, std::chrono::seconds(30))) {
            std::printf("  opening %d: no menu window\n", cycle);
            break;
        }
        pause(std::chrono::milliseconds(700));
        // With a single cycle only the "first time" line is printed.
        if (cycle == 1 || cycle == cycles)
            print(pid, cycle == 1 ? "menu open, first time" : "menu open, last time");
        // The same click closes the menu while it is open, so each cycle has to see the menu
        // appear before clicking again; otherwise opening and closing would swap.
        sway.click(icon.x(), icon.y());
        if (!waitFor([&] { return !menuShown(); }, std::chrono::seconds(30))) {
            std::printf("  closing %d: the menu stayed\n", cycle);
            break;
        }
        pause(std::chrono::milliseconds(1500));
        // An ended process adds no reading, so the list may be shorter than the number of cycles.
        if (const auto r = Resident::of(pid))
            closed.push_back(*r);
    }
    if (!closed.empty()) {
        const auto total = [](const Resident& r) { return r.total; };
        const long long most = std::ranges::max(closed, {}, total).total;
        std::printf("  resident after closing: first %.1f MB, last %.1f MB, most %.1f MB (%zu cycles)\n",
                    closed.front().total / 1024.0, closed.back().total / 1024.0, most / 1024.0, closed.size());
        if (closed.size() > 1) {
            // The first closing is the baseline, which leaves the one-time cost of the first
            // opening out of the growth. Five readings from 100000 to 100400 KiB give 400 / 4 =
            // +100 per cycle.
            const double later = double(closed.size() - 1);
            std::printf("  growth per cycle after the first: resident %+.1f KB, private %+.1f KB\n",
                        (closed.back().total - closed.front().total) / later,
                        (closed.back().anon - closed.front().anon) / later);
        }
        // Whether it levels off or keeps climbing.
        std::printf("  resident after closing, by cycle:");
        std::size_t cycle = 1;
        // Prints cycles 1 to 5, then 10, 20, 40 and so on, stopping short of the last, which the
        // line after the loop adds. With 20 readings: 1, 2, 3, 4, 5, 10 and 20.
        for (; cycle < closed.size(); cycle = cycle < 5 ? cycle + 1 : cycle * 2)
            std::printf(" %zu: %.1f MB,", cycle, closed[cycle - 1].total / 1024.0);
        std::printf(" %zu: %.1f MB\n", closed.size(), closed.back().total / 1024.0);
    }
    const auto after = print(pid, "after every cycle");
    printLargestMappings(pid);
    if (before && after)
        std::printf("  private memory after the cycles minus before any window: %+.1f MB\n",
                    (after->anon - before->anon) / 1024.0);
    const bool quit = program.quit();
    std::printf("quit cleanly: %s\n", quit ? "yes" : "NO");
    return quit ? 0 : 1;
}

}  // namespace tacta::bench
