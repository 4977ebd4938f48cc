#pragma once

#include "support/PrivateSessionBus.h"
#include "support/pulse/PulseServer.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <memory>

namespace tacta::test {

class DesktopPanel;
class FakeStatusNotifierWatcher;
class GnomeShellTray;
class SwayServer;

// A desktop of a test's own, for the real program: a display server, a
// session bus, a sound server with its null sinks and, on request, a tray.
// TactaProcess runs the program on it. start() brings the parts up in the
// order a session does; each is ended again with the desktop.
class PrivateDesktop {
public:
    enum class Display {
        X11,      // Xvfb, no window manager unless the tray brings one
        Wayland,  // a headless sway with waybar, whose tray hosts status icons
    };
    enum class Tray {
        None,       // no tray: the program shows its menu as a window of its own
        Watcher,    // a status-notifier watcher the test reads, on the test's thread
        XfcePanel,  // openbox and xfce4-panel's tray: a real desktop's panel (X11)
        XEmbed,     // trayer, a tray of the older XEmbed kind (X11)
        Plasma,     // KDE Plasma's shell under openbox, its panel at the bottom (X11)
        LxqtPanel,  // LXQt's panel under openbox, at the top (X11)
        GnomeShell,  // GNOME Shell with the AppIndicator extension: items in its top bar (X11)
        MatePanel,   // openbox and mate-panel's notification area (X11)
    };
    struct Parts {
        Display display = Display::X11;
        Tray tray = Tray::None;
        // The sound server also logs the buffers each stream asks for (PulseServer::log()).
        bool soundServerLog = false;
        // The X server's screen, in pixels.
        QSize screen{1280, 800};
        // The tray is left for startTray(), as at a login where the program
        // starts before the desktop's panel.
        bool trayLater = false;
        // The session bus lets other users in (each known by the bus), so a
        // test can put another user's program on it.
        bool othersOnTheBus = false;
    };

    PrivateDesktop();
    explicit PrivateDesktop(Parts parts);
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // The session bus runs from here on, so a test may connect before start().
    // Brings every other part up; false, saying why in error(), when one did not come.
    bool start();
    const QString& error() const { return m_error; }
    // start(), saying on standard error what did not come: for benches.
    bool ready();

    const Parts& parts() const { return m_parts; }
    PulseServer& pulse() { return m_pulse; }
    const PulseServer& pulse() const { return m_pulse; }
    const PrivateSessionBus& bus() const { return *m_bus; }
    // The X server; only on an X11 desktop.
    const XvfbServer& x() const { return *m_x; }
    // The compositor; only on a Wayland desktop.
    const SwayServer& sway() const { return *m_sway; }
    // The tray's watcher; only with Tray::Watcher.
    FakeStatusNotifierWatcher& watcher() { return *m_watcher; }
    // The panel; only with a real desktop's panel (XfcePanel, Plasma, LxqtPanel, MatePanel).
    const DesktopPanel& panel() const { return *m_panel; }
    // The shell; only with Tray::GnomeShell.
    GnomeShellTray& gnomeShell() { return *m_gnomeShell; }

    // Brings the tray up (done by start() unless the parts ask for it later).
    bool startTray();
    // The real tray's programs crash and start again `away` later; true once
    // its watcher is back. Only with a real desktop's panel or GNOME Shell.
    bool restartTray(std::chrono::milliseconds away);

    // What the program sees on this desktop, with `dataFolder` as its data
    // folder and `dataFolder`/config as its configuration.
    QProcessEnvironment programEnvironment(const QString& dataFolder) const;

private:
    bool fail(const QString& why);
    bool startPanel(std::unique_ptr<DesktopPanel> panel);
    bool startGnomeShell();

    Parts m_parts;
    TempDir m_own;  // the panel's configuration, the program's runtime folder
    PulseServer m_pulse;
    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<XvfbServer> m_x;
    std::unique_ptr<SwayServer> m_sway;
    std::unique_ptr<FakeStatusNotifierWatcher> m_watcher;
    std::unique_ptr<DesktopPanel> m_panel;
    std::unique_ptr<GnomeShellTray> m_gnomeShell;
    QProcess m_trayer;
    QString m_error;
};

// Points TactaProcess at `buildTree`'s program unless TACTA_BINARY_DIR says
// otherwise: for benches, which have no test main to set it.
void useProgramOf(const char* buildTree);

}  // namespace tacta::test
