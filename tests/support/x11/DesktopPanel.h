#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include <chrono>

namespace tacta::test {

class PrivateSessionBus;
class XvfbServer;

// A real desktop's panel with a status-notifier tray, on a test's X server
// and session bus, with its configuration, data and runtime folders in a
// folder of the test's own. Each kind starts its own programs; what they
// share (the window manager, waiting for the panel and the tray's watcher)
// is here.
class DesktopPanel {
public:
    DesktopPanel(const XvfbServer& x, const PrivateSessionBus& bus, QString home);
    virtual ~DesktopPanel();
    DesktopPanel(const DesktopPanel&) = delete;
    DesktopPanel& operator=(const DesktopPanel&) = delete;

    // Starts the panel and waits until it is on the screen and its tray
    // takes items; false, saying why in error(), when not.
    virtual bool start() = 0;
    QString error() const { return m_error; }
    // The tray's programs crash (SIGKILL, the watcher's owner too) and start
    // again `away` later, as a session manager restarts them; waits until
    // the tray's watcher is back. False, saying why in error(), when not.
    bool restart(std::chrono::milliseconds away);
    // The panel on the screen; empty before start().
    QRect geometry() const { return m_geometry; }

protected:
    bool fail(const QString& why);
    // What the panel's programs see: the display, the bus, and the test's
    // folder as home, configuration, cache, data and runtime folder.
    QProcessEnvironment environment() const { return m_environment; }
    void setEnvironment(const QString& name, const QString& value) { m_environment.insert(name, value); }
    QString configHome() const { return m_home + QStringLiteral("/config"); }
    // Services the bus starts on demand see the same folders.
    bool shareEnvironmentWithBus();
    // openbox, once it owns the screen.
    bool startWindowManager();
    // Starts one of the panel's programs, ended with the panel; one that
    // `holdsTray` crashes and starts again in restart().
    bool startProgram(const QString& program, const QStringList& arguments = {}, bool holdsTray = false);
    // Waits until a visible window of `windowClass` (a regular expression)
    // lower than `maxHeight` is on the screen and takes the topmost such as
    // the panel.
    bool waitForPanel(const QString& windowClass, int maxHeight = 100);
    bool waitForWatcher();

    const XvfbServer& m_x;
    const PrivateSessionBus& m_bus;

private:
    QString m_home;
    QProcessEnvironment m_environment;
    struct Program {
        QProcess* process;
        QString name;
        QStringList arguments;
        bool holdsTray;
    };
    QList<Program> m_programs;  // ended in reverse order
    QDBusConnection m_control;
    QRect m_geometry;
    QString m_error;
};

}  // namespace tacta::test
