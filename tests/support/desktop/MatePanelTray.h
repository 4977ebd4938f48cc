#pragma once

#include <QProcess>
#include <QRect>
#include <QString>

namespace tacta::test {

class PrivateSessionBus;
class XvfbServer;

// MATE's panel on a test's X server and session bus, under openbox: its
// default layout holds the notification area (an applet the bus starts),
// which hosts status-notifier items. Home and settings live in a folder of
// the test's own.
class MatePanelTray {
public:
    MatePanelTray(const XvfbServer& x, const PrivateSessionBus& bus, QString home);
    ~MatePanelTray();
    MatePanelTray(const MatePanelTray&) = delete;
    MatePanelTray& operator=(const MatePanelTray&) = delete;

    // Starts both and waits until the notification area's watcher is on the
    // bus; false, saying why in error(), when not.
    bool start();
    QString error() const { return m_error; }
    // The top panel, where the notification area sits.
    QRect geometry() const { return m_geometry; }

private:
    bool fail(const QString& why);

    const XvfbServer& m_x;
    const PrivateSessionBus& m_bus;
    QString m_home;
    QProcess m_windowManager;
    QProcess m_panel;
    QRect m_geometry;
    QString m_error;
};

}  // namespace tacta::test
