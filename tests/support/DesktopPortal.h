#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace tacta::test {

class PrivateSessionBus;
class XvfbServer;

// The desktop portal (xdg-desktop-portal) with GTK's backend, as a GNOME
// session runs them, on a private session bus and X server: the file chooser,
// and the appearance settings, which the backend reads from the session's
// GSettings, kept in a key file of the portal's own. Ended with it.
class DesktopPortal {
public:
    DesktopPortal(const PrivateSessionBus& bus, const XvfbServer& x);
    ~DesktopPortal();
    DesktopPortal(const DesktopPortal&) = delete;
    DesktopPortal& operator=(const DesktopPortal&) = delete;

    // Starts the backend in `workingFolder` (where GTK's chooser opens), with
    // `settings` as the session's first GSettings (key-file groups such as
    // "[org/gnome/desktop/interface]\ncolor-scheme='prefer-dark'\n"), then the
    // portal, and waits until it answers; false, saying why in error(), when
    // a part did not come.
    bool start(const QByteArray& settings = {}, const QString& workingFolder = {});
    const QString& error() const { return m_error; }

    // Changes a setting of the session as its settings panel does
    // (`gsettings set`); the backend sees the change and tells the portal.
    bool set(const QString& schema, const QString& key, const QString& value) const;

private:
    bool fail(const QString& why);

    const PrivateSessionBus& m_bus;
    TempDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_backend;
    QProcess m_portal;
    QString m_error;
};

}  // namespace tacta::test
