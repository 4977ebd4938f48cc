/*
 * Runs a desktop panel and its helpers as child processes on a test's X server and session bus,
 * and watches from outside until they are usable. Derived classes build their start() from the
 * protected steps, with the window manager ahead of the panel. Programs started here are kept in
 * m_programs, from which restart() crashes and relaunches the tray's holders and the destructor
 * ends them all. Windows are looked up through xprop and xdotool, the tray through a bus
 * connection of its own.
 */
#include "DesktopPanel.h"

#include "HostSession.h"

#include "support/ChildProcess.h"
#include "support/Eventually.h"
#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QThread>
#include <QDir>

#include <csignal>

#include <signal.h>

namespace tacta::test {

// The X server and the bus are kept by reference and have to outlive the panel.
DesktopPanel::DesktopPanel(const XvfbServer& x, const PrivateSessionBus& bus, QString home)
    : m_x(x), m_bus(bus), m_home(std::move(home)), m_control(bus.connect(QStringLiteral("desktop-panel-control")))
{
    QDir().mkpath(configHome());
    m_environment = hostEnvironment(m_x, m_bus, m_home);
    // A Qt panel draws on the test's X server, whatever platform the test itself uses.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A Qt Quick backend named in the environment is not passed on to the panel's programs.
    m_environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
}

DesktopPanel::~DesktopPanel()
{
    // The panel before the services it uses, the window manager last.
    for (auto it = m_programs.crbegin(); it != m_programs.crend(); ++it) {
        // Program holds a plain pointer that copies of the struct share, so the process is deleted
        // here and nowhere else.
        stopChild(*it->process);
        delete it->process;
    }
}

// Always false, so that a step can end in `condition || fail(reason)`.
bool DesktopPanel::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool DesktopPanel::shareEnvironmentWithBus()
{
    const QString why = shareActivationEnvironment(m_bus, m_environment);
    // An empty string means success; otherwise it is the reason.
    return why.isEmpty() || fail(why);
}

bool DesktopPanel::startProgram(const QString& program, const QStringList& arguments, bool holdsTray)
{
    auto* process = new QProcess;
    // Listed before it starts, so the destructor frees the process even when the start fails.
    m_programs << Program{process, program, arguments, holdsTray};
    process->setProcessEnvironment(m_environment);
    process->setWorkingDirectory(m_home);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    return startChild(*process, program, arguments) || fail(program + QStringLiteral(" did not start"));
}

bool DesktopPanel::restart(std::chrono::milliseconds away)
{
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    for (const Program& program : std::as_const(m_programs)) {
        if (program.holdsTray && program.process->state() != QProcess::NotRunning) {
            ::kill(pid_t(program.process->processId()), SIGKILL);
            // Until the exit has been seen, the QProcess counts as running and could not be
            // started again below.
            program.process->waitForFinished(30000);
        }
    }
    // An applet that hosts the watcher in a process of its own goes with the panel.
    const QDBusReply<uint> owner = m_control.interface()->servicePid(watcher);
    // The name may already have gone with the programs killed above. A process id of 0 must not
    // get through, as kill() would then signal the test's own process group.
    if (owner.isValid() && owner.value() != 0)
        ::kill(pid_t(owner.value()), SIGKILL);
    // If the old registration were still there, waitForWatcher() would accept it at once and
    // report a tray that is about to vanish.
    if (!eventually([&] { return !m_control.interface()->isServiceRegistered(watcher).value(); }))
        return fail(QStringLiteral("the tray's watcher outlived its panel"));
    // The session manager's pause before it starts the panel again, not a wait for a result.
    QThread::msleep(static_cast<unsigned long>(away.count()));
    for (const Program& program : std::as_const(m_programs)) {
        // The same QProcess objects start again, with the environment and folder set in
        // startProgram(). Programs that do not hold the tray, such as openbox, have kept running.
        if (program.holdsTray && !startChild(*program.process, program.name, program.arguments))
            return fail(program.name + QStringLiteral(" did not start again"));
    }
    return waitForWatcher();
}

bool DesktopPanel::startWindowManager()
{
    if (!m_x.isRunning() || !m_bus.isRunning())
        return fail(QStringLiteral("no X server or session bus"));
    if (!startProgram(QStringLiteral("openbox")))
        return false;
    // The window manager owns the screen before the panel asks it for a place.
    return eventually([&] {
               // A window manager that follows EWMH sets this property on the root window, and
               // xprop then prints a window id for it.
               return m_x.query(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                   .contains(QLatin1String("window id"));
           })
           || fail(QStringLiteral("openbox never took the screen"));
}

bool DesktopPanel::waitForPanel(const QString& windowClass, int maxHeight)
{
    // xdotool prints lines such as "HEIGHT=28", of which the part after the sign is read. A window
    // that vanished since the search yields no such lines, so its rectangle stays empty and is
    // passed over below.
    const auto geometryOf = [&](const QString& window) {
        int px = 0, py = 0, width = 0, height = 0;
        for (const QString& line : m_x.query(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                                         QStringLiteral("--shell"), window})
                                       .split(u'\n')) {
            const int value = line.section(u'=', 1).toInt();
            if (line.startsWith(QLatin1String("X=")))
                px = value;
            else if (line.startsWith(QLatin1String("Y=")))
                py = value;
            else if (line.startsWith(QLatin1String("WIDTH=")))
                width = value;
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                height = value;
        }
        return QRect(px, py, width, height);
    };
    // Generous: a whole desktop shell starts on a busy machine. Of several
    // panels (MATE has two), the topmost.
    const bool shown = eventually(
        [&] {
            for (const QString& window :
                 m_x.query(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), windowClass})
                     .split(u'\n', Qt::SkipEmptyParts)) {
                const QRect place = geometryOf(window);
                // The limits on height and width leave out desktop-sized windows and small popups
                // of the same class. Of two bars 28 high at tops 0 and 692, the one at 0 is kept,
                // in whichever order they are listed.
                if (!place.isEmpty() && place.height() <= maxHeight && place.width() >= 400
                    && (m_geometry.isEmpty() || place.top() < m_geometry.top()))
                    m_geometry = place;
            }
            // The first poll that finds a fitting window ends the wait, so the topmost is chosen
            // among those visible by then.
            return !m_geometry.isEmpty();
        },
        180000);
    return shown || fail(QStringLiteral("the panel never showed"));
}

// Allows two minutes. It shows that some process owns the watcher's name, not which one, so
// restart() makes sure the old owner is gone first.
bool DesktopPanel::waitForWatcher()
{
    // Some trays are applets the panel starts after itself.
    return eventually([&] {
               return m_control.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
           }, 120000)
           || fail(QStringLiteral("the panel's tray never took the watcher's name"));
}

}  // namespace tacta::test
