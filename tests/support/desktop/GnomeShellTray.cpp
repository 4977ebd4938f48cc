/*
 * Brings up GNOME Shell with its tray extension on a borrowed X server and session bus, and can
 * crash and relaunch it. start() prepares the environment, shares it with the bus, writes the
 * settings and only then launches, since the shell reads those settings as it comes up. The
 * environment is kept, so restart() launches the same way. Readiness is judged by the watcher's
 * name on the session bus, and failures leave their reason in m_error.
 */
#include "GnomeShellTray.h"

#include "support/x11/HostSession.h"

#include "support/ChildProcess.h"
#include "support/Eventually.h"
#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"

#include <QFile>
#include <QThread>

#include <csignal>

#include <signal.h>

namespace tacta::test {

namespace {
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
}  // namespace

GnomeShellTray::GnomeShellTray(const XvfbServer& x, const PrivateSessionBus& bus, QString home)
    : m_x(x), m_bus(bus), m_home(std::move(home))
{
}

GnomeShellTray::~GnomeShellTray()
{
    // The shell stops first, while the system bus it talks to still exists.
    stopChild(m_shell);
    m_systemBus.reset();
}

bool GnomeShellTray::fail(const QString& why)
{
    m_error = why;
    return false;
}

QString GnomeShellTray::log() const
{
    QFile file(m_home + QStringLiteral("/shell.log"));
    // Before the first launch there is no log file, which reads as an empty log.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool GnomeShellTray::gsettings(const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment env = hostEnvironment(m_x, m_bus, m_home);
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral("gsettings"), arguments);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool GnomeShellTray::setExtensionEnabled(bool enabled)
{
    // "@as []" is GVariant text for an empty array of strings, so disabling clears the whole list.
    return gsettings({QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"),
                      enabled ? QStringLiteral("['%1']").arg(QLatin1String(kExtension)) : QStringLiteral("@as []")});
}

bool GnomeShellTray::start()
{
    if (!m_x.isRunning() || !m_bus.isRunning())
        return fail(QStringLiteral("no X server or session bus"));
    QProcessEnvironment env = hostEnvironment(m_x, m_bus, m_home);
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    // The settings live in dconf, which the bus starts: it must use our folders.
    const QString shared = shareActivationEnvironment(m_bus, env);
    // An empty string means success here; anything else is the reason for failure.
    if (!shared.isEmpty())
        return fail(shared);
    if (!gsettings({QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("disable-user-extensions"),
                    QStringLiteral("false")})
        || !setExtensionEnabled(true)
        || !gsettings({QStringLiteral("set"), QStringLiteral("org.gnome.shell"),
                       QStringLiteral("welcome-dialog-last-shown-version"), QStringLiteral("'999'")}))
        return fail(QStringLiteral("gsettings could not set up the shell (is gnome-shell installed?)"));

    // logind and friends are asked for on the system bus: a private one answers "not here".
    m_systemBus = std::make_unique<PrivateSessionBus>();
    if (!m_systemBus->isRunning())
        return fail(QStringLiteral("the shell's system bus did not start"));
    // Added after the gsettings calls, so only the shell gets this address.
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemBus->address());
    m_environment = env;
    return launch();
}

bool GnomeShellTray::restart(std::chrono::milliseconds away)
{
    // processId() is 0 when nothing runs, and kill(0, SIGKILL) would hit the test's own process
    // group.
    if (m_shell.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_shell.processId()), SIGKILL);
        m_shell.waitForFinished(30000);
    }
    // The old name must be gone first, or launch() could take it for the new shell's watcher and
    // return too early.
    if (!eventually([&] { return !nameOnBus(m_bus, QStringLiteral("gnome-shell-probe"), kWatcher); }))
        return fail(QStringLiteral("the extension's watcher outlived the shell"));
    // The session's pause before it starts the shell again, not a wait for a result.
    QThread::msleep(static_cast<unsigned long>(away.count()));
    return launch();
}

bool GnomeShellTray::launch()
{
    m_shell.setProcessEnvironment(m_environment);
    // Appending keeps the output from before a restart in the same log.
    m_shell.setStandardOutputFile(m_home + QStringLiteral("/shell.log"), QIODevice::Append);
    m_shell.setStandardErrorFile(m_home + QStringLiteral("/shell.log"), QIODevice::Append);
    if (!startChild(m_shell, QStringLiteral("gnome-shell"),
                    {QStringLiteral("--x11"), QStringLiteral("--replace"), QStringLiteral("--sm-disable")}))
        return fail(QStringLiteral("gnome-shell did not start"));
    // Allows three minutes for the shell and its extension to load; on timeout the error carries
    // the last 2000 characters of the log.
    if (!eventually([&] { return nameOnBus(m_bus, QStringLiteral("gnome-shell-probe"), kWatcher); }, 180000))
        return fail(QStringLiteral("the AppIndicator extension's watcher never came (is "
                                   "gnome-shell-extension-appindicator installed?): ") + log().right(2000));
    return true;
}

}  // namespace tacta::test
