#pragma once

#include <QProcess>
#include <QRect>
#include <QString>

namespace tacta::test {

class PrivateSessionBus;
class XvfbServer;

// A real desktop's panel with its system tray, for tests that meet a real
// status-notifier host: openbox, then xfce4-panel with a task list and the
// tray plugin across the top of the screen, on a test's X server and session
// bus. Its configuration lives in a folder of the test's own.
class TrayPanel {
public:
    TrayPanel(const XvfbServer& x, const PrivateSessionBus& bus, QString configHome);
    ~TrayPanel();
    TrayPanel(const TrayPanel&) = delete;
    TrayPanel& operator=(const TrayPanel&) = delete;

    // Starts both and waits until the panel is on the screen and its tray
    // takes items; false, saying why in error(), when not.
    bool start();
    QString error() const { return m_error; }
    // The panel on the screen; empty before start().
    QRect geometry() const { return m_geometry; }

private:
    bool fail(const QString& why);

    const XvfbServer& m_x;
    const PrivateSessionBus& m_bus;
    QString m_configHome;
    QProcess m_windowManager;
    QProcess m_panel;
    QRect m_geometry;
    QString m_error;
};

}  // namespace tacta::test
