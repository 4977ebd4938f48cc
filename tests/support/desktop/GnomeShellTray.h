#pragma once

#include <QProcess>
#include <QString>

#include <chrono>
#include <memory>

namespace tacta::test {

class PrivateSessionBus;
class XvfbServer;

// GNOME Shell on a test's X server and session bus, with the AppIndicator
// extension, whose StatusNotifierWatcher puts items in the top bar. The shell
// asks logind on the system bus: it gets a private bus of its own for that.
// Its home, settings and log live in a folder of the test's own.
class GnomeShellTray {
public:
    static inline const char* kExtension = "ubuntu-appindicators@ubuntu.com";

    GnomeShellTray(const XvfbServer& x, const PrivateSessionBus& bus, QString home);
    ~GnomeShellTray();
    GnomeShellTray(const GnomeShellTray&) = delete;
    GnomeShellTray& operator=(const GnomeShellTray&) = delete;

    // Starts the shell and waits until the extension's watcher is on the bus;
    // false, saying why in error(), when not.
    bool start();
    QString error() const { return m_error; }
    // What the shell and its extensions logged so far.
    QString log() const;
    // Turns the extension off or on again, as the user can in Extensions.
    bool setExtensionEnabled(bool enabled);
    // The shell crashes (SIGKILL) and starts again `away` later; waits until
    // the extension's watcher is back.
    bool restart(std::chrono::milliseconds away);
    // The shell's process id, while it runs.
    qint64 pid() const { return m_shell.processId(); }

private:
    bool fail(const QString& why);
    bool gsettings(const QStringList& arguments);
    // Runs the shell and waits for the extension's watcher.
    bool launch();

    const XvfbServer& m_x;
    const PrivateSessionBus& m_bus;
    QString m_home;
    std::unique_ptr<PrivateSessionBus> m_systemBus;
    QProcessEnvironment m_environment;
    QProcess m_shell;
    QString m_error;
};

}  // namespace tacta::test
