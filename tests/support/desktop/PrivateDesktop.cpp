/*
 * Assembles a whole desktop for one test: session bus, sound server, a display (sway or Xvfb) and
 * a tray of the chosen kind. The bus exists from construction; start() adds the rest in order of
 * dependence, and the tray comes last because it needs both display and bus. On Wayland the tray
 * comes with sway, so only X11 goes through startTray(). programEnvironment() then describes the
 * running parts to the program under test, so it has to be called after start(). Failures put
 * their reason in m_error and return false.
 */
#include "PrivateDesktop.h"

#include "support/ChildProcess.h"
#include "support/Eventually.h"
#include "support/FakeStatusNotifierWatcher.h"
#include "support/desktop/GnomeShellTray.h"
#include "support/SwayServer.h"
#include "support/x11/LxqtPanel.h"
#include "support/x11/MatePanel.h"
#include "support/x11/PlasmaPanel.h"
#include "support/x11/TrayPanel.h"
#include "support/x11/XClient.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <iostream>

namespace tacta::test {

PrivateDesktop::PrivateDesktop() : PrivateDesktop(Parts{}) {}

// Reads the parameter rather than m_parts, so the choice does not hang on the order of members.
// X11 without othersOnTheBus gives a bus for this user only; Wayland opens it to any user.
PrivateDesktop::PrivateDesktop(Parts parts)
    : m_parts(parts),
      // sway runs waybar as a user of its own when the test runs as root; that
      // user's tray must reach the bus too.
      m_bus(std::make_unique<PrivateSessionBus>(parts.display == Display::Wayland || parts.othersOnTheBus
                                                    ? PrivateSessionBus::Admits::AnyUser
                                                    : PrivateSessionBus::Admits::ThisUser))
{
}

PrivateDesktop::~PrivateDesktop()
{
    // The tray goes before the display and the bus it lives on.
    stopChild(m_trayer);
    // m_bus is not reset here: as a member it is destroyed after this body, so each tray still has
    // its bus while stopping. The panels and the shell were also given the X server by reference,
    // so m_x goes last.
    m_gnomeShell.reset();
    m_panel.reset();
    m_watcher.reset();
    m_sway.reset();
    m_x.reset();
}

// Returning false lets callers write "step || fail(reason)", which records a reason only when the
// step failed.
bool PrivateDesktop::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool PrivateDesktop::start()
{
    if (!m_bus->isRunning())
        return fail(QStringLiteral("the session bus did not start"));
    // Has to be asked for before the server starts below.
    if (m_parts.soundServerLog)
        m_pulse.keepLog();
    if (!m_pulse.start())
        return fail(QStringLiteral("PulseAudio did not start: ") + m_pulse.error());
    if (m_parts.display == Display::Wayland) {
        // Any explicit tray is refused here, since a second one would compete with waybar's for
        // the watcher's name.
        if (m_parts.tray != Tray::None)
            return fail(QStringLiteral("on Wayland the tray is waybar's"));
        m_sway = std::make_unique<SwayServer>(m_bus->address());
        if (!m_sway->isRunning())
            return fail(QStringLiteral("sway did not start: ") + m_sway->error());
        // waybar's tray is up before the program looks for one, as at a desktop's start.
        QDBusConnection control = m_bus->connect(QStringLiteral("desktop-control"));
        return eventually([&] {
                   return control.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
               })
               || fail(QStringLiteral("waybar's tray never took the watcher's name"));
    }
    m_x = std::make_unique<XvfbServer>(m_parts.screen);
    if (!m_x->isRunning())
        return fail(QStringLiteral("Xvfb did not start"));
    // With trayLater this succeeds with no tray running, and the test calls startTray() itself
    // when it wants one.
    return m_parts.trayLater || startTray();
}

bool PrivateDesktop::restartTray(std::chrono::milliseconds away)
{
    // At most one of m_panel and m_gnomeShell is set, as startTray() picks a single kind. The fake
    // watcher and trayer set neither, so they end in the failure below.
    if (m_panel)
        return m_panel->restart(away) || fail(m_panel->error());
    if (m_gnomeShell)
        return m_gnomeShell->restart(away) || fail(m_gnomeShell->error());
    return fail(QStringLiteral("no real tray to restart"));
}

// Wraps start() for callers that only check a bool: the reason goes to standard error, so it shows
// up in the test's output.
bool PrivateDesktop::ready()
{
    if (start())
        return true;
    std::cerr << "the private desktop did not come up: " << m_error.toStdString() << "\n";
    return false;
}

bool PrivateDesktop::startTray()
{
    // Without a default label, compilers can warn when a new kind of tray has no case; a value
    // outside the enum falls through to the failure at the end.
    switch (m_parts.tray) {
    case Tray::None:
        return true;
    case Tray::Watcher:
        m_watcher = std::make_unique<FakeStatusNotifierWatcher>(m_bus->connect(QStringLiteral("watcher")));
        return m_watcher->start() || fail(QStringLiteral("the tray's watcher could not take its name"));
    case Tray::XfcePanel:
        return startPanel(std::make_unique<TrayPanel>(*m_x, *m_bus, m_own.file(QStringLiteral("panel"))));
    case Tray::Plasma:
        return startPanel(std::make_unique<PlasmaPanel>(*m_x, *m_bus, m_own.file(QStringLiteral("panel"))));
    case Tray::LxqtPanel:
        return startPanel(std::make_unique<LxqtPanel>(*m_x, *m_bus, m_own.file(QStringLiteral("panel"))));
    case Tray::XEmbed: {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_x->display());
        m_trayer.setProcessEnvironment(env);
        m_trayer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_trayer.setStandardOutputFile(QProcess::nullDevice());
        if (!startChild(m_trayer, QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                         QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request")}))
            return fail(QStringLiteral("trayer did not start"));
        // A program started before the tray holds its selection finds no tray.
        XClient client(m_x->display());
        // Under XEmbed a tray announces itself by owning this selection; the suffix 0 is the
        // screen number. A started trayer process alone does not prove that, so the owner is
        // polled until it is no longer XCB_NONE.
        return (client.ok() && eventually([&] { return client.selectionOwner("_NET_SYSTEM_TRAY_S0") != XCB_NONE; }))
               || fail(QStringLiteral("trayer never took the tray's selection"));
    }
    case Tray::GnomeShell:
        return startGnomeShell();
    case Tray::MatePanel:
        return startPanel(std::make_unique<MatePanel>(*m_x, *m_bus, m_own.file(QStringLiteral("panel"))));
    }
    return fail(QStringLiteral("no such tray"));
}

bool PrivateDesktop::startPanel(std::unique_ptr<DesktopPanel> panel)
{
    // Stored before starting, so that a panel that fails halfway is still stopped by the
    // destructor and its error can still be read.
    m_panel = std::move(panel);
    return m_panel->start() || fail(m_panel->error());
}

bool PrivateDesktop::startGnomeShell()
{
    m_gnomeShell = std::make_unique<GnomeShellTray>(*m_x, *m_bus, m_own.file(QStringLiteral("gnome")));
    return m_gnomeShell->start() || fail(m_gnomeShell->error());
}

// The program inherits the sound server's environment, and the later inserts override it. Settings
// that hold for both displays come first, then those of the one that runs; before start() neither
// exists, and the program gets no display at all.
QProcessEnvironment PrivateDesktop::programEnvironment(const QString& dataFolder) const
{
    // The sound server's environment gives the program a home of its own.
    QProcessEnvironment env = m_pulse.environment();
    // Both are dropped first, so that the program cannot open a window on the developer's own
    // desktop: under Xvfb a leftover WAYLAND_DISPLAY would still point there.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address());
    env.insert(QStringLiteral("CLAVION_SUPPORT_DIR"), dataFolder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataFolder + QStringLiteral("/config"));
    // Counts and texts read the same on every machine.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // LC_ALL wins over LANG in the C library, so C.UTF-8 decides there; LANG matters only to code
    // that reads it directly.
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    if (m_sway) {
        // The compositor's user runs the program, as a desktop's user runs
        // both: its bar's clicks then come from the program's own user.
        env.insert(QStringLiteral("HOME"), dataFolder);
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_sway->waylandDisplay());
        // The runtime folder belongs to the compositor's user, so the program must run under that
        // uid to use it.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_sway->runtimeDirectory());
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    } else if (m_x) {
        env.insert(QStringLiteral("DISPLAY"), m_x->display());
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        // Names the Qt platform outright, so a Qt program does not choose one from the session it
        // finds.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    return env;
}

void useProgramOf(const char* buildTree)
{
    // A value already set from outside wins, and an empty one counts as unset. qputenv() changes
    // this process's own environment, so processes started later with the inherited environment
    // see it too.
    if (qEnvironmentVariableIsEmpty("TACTA_BINARY_DIR"))
        qputenv("TACTA_BINARY_DIR", buildTree);
}

}  // namespace tacta::test
