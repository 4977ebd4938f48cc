/*
 * Starts openbox and then the MATE panel on a borrowed X server and session bus, and finds out
 * where the top panel sits. Each step waits for visible proof of the one before: the window
 * manager's mark on the root window, then the watcher's name on the bus. Only after that are the
 * panel's windows measured with xdotool, and the result kept in m_geometry. A failing step ends
 * start() with its reason in m_error.
 */
#include "MatePanelTray.h"

#include "HostSession.h"

#include "support/ChildProcess.h"
#include "support/Eventually.h"
#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"

namespace tacta::test {

MatePanelTray::MatePanelTray(const XvfbServer& x, const PrivateSessionBus& bus, QString home)
    : m_x(x), m_bus(bus), m_home(std::move(home))
{
}

MatePanelTray::~MatePanelTray()
{
    // Reverse of the starting order, so the panel has a window manager until it ends.
    stopChild(m_panel);
    stopChild(m_windowManager);
}

bool MatePanelTray::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool MatePanelTray::start()
{
    if (!m_x.isRunning() || !m_bus.isRunning())
        return fail(QStringLiteral("no X server or session bus"));
    QProcessEnvironment env = hostEnvironment(m_x, m_bus, m_home);
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("MATE"));
    // The applets and dconf are started by the bus: they must see our display and folders.
    const QString shared = shareActivationEnvironment(m_bus, env);
    // An empty string means the bus took the environment; otherwise it holds the reason.
    if (!shared.isEmpty())
        return fail(shared);
    m_windowManager.setProcessEnvironment(env);
    m_panel.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_panel.setStandardOutputFile(QProcess::nullDevice());
    if (!startChild(m_windowManager, QStringLiteral("openbox"), {}))
        return fail(QStringLiteral("openbox did not start"));
    // A running process is not yet managing windows. A window manager sets this root property once
    // it is in charge, and xprop prints "window id" only when the property exists; a failed query
    // gives an empty string, so polling goes on.
    if (!eventually([&] {
            return m_x.query(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        }))
        return fail(QStringLiteral("openbox never took the screen"));
    if (!startChild(m_panel, QStringLiteral("mate-panel"), {}))
        return fail(QStringLiteral("mate-panel did not start (is mate-panel installed?)"));
    // The watcher comes from an applet the bus starts, later than the panel process itself, hence
    // the long limit of two minutes.
    if (!eventually([&] { return nameOnBus(m_bus, QStringLiteral("mate-panel-probe"),
                                           QStringLiteral("org.kde.StatusNotifierWatcher")); }, 120000))
        return fail(QStringLiteral("the notification area's watcher never came"));

    // The top panel: the topmost of the panel's windows that spans the screen.
    const QStringList windows = m_x.query(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                      QStringLiteral("--class"), QStringLiteral("^mate-panel$")})
                                    .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& window : windows) {
        int px = 0, py = 0, width = 0, height = 0;
        for (const QString& line : m_x.query(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                                         QStringLiteral("--shell"), window})
                                       .split(u'\n')) {
            // "WIDTH=1280" gives 1280. Lines without "=" give 0, but match no prefix below and
            // change nothing.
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
        const QRect panel(px, py, width, height);
        // The size limits leave out small helper windows and tall ones such as a desktop-sized
        // window. With panels of 1280x28 at y 772 and y 0, the first is taken because m_geometry
        // is still empty, then replaced because 0 is less than 772.
        if (width > 400 && height < 60 && (m_geometry.isEmpty() || panel.top() < m_geometry.top()))
            m_geometry = panel;
    }
    if (m_geometry.isEmpty())
        return fail(QStringLiteral("the panel never showed"));
    return true;
}

}  // namespace tacta::test
