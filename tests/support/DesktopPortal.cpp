/*
 * Brings up the portal and its GTK backend as two child processes that share one environment,
 * built in the constructor from the private bus, the X display and a temporary home. start()
 * writes the settings, then launches the backend and the portal in turn, waiting for each one's
 * bus name before going on. set() later changes the same settings through the gsettings command.
 * The bus is held by reference, so it must outlive this object.
 */
#include "DesktopPortal.h"

#include "ChildProcess.h"
#include "PrivateSessionBus.h"
#include "XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QTest>

namespace tacta::test {

namespace {

const QString kBackend = QStringLiteral("/usr/libexec/xdg-desktop-portal-gtk");
const QString kPortal = QStringLiteral("/usr/libexec/xdg-desktop-portal");

}  // namespace

DesktopPortal::DesktopPortal(const PrivateSessionBus& bus, const XvfbServer& x) : m_bus(bus)
{
    m_environment = QProcessEnvironment::systemEnvironment();
    // A Wayland display inherited from the developer's session would otherwise be open to GTK,
    // which could then put its windows there instead of on the test's X server.
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_environment.insert(QStringLiteral("DISPLAY"), x.display());
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    // The portal picks the backends a GNOME session uses.
    m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    // Home and the XDG folders all lie in the temporary folder, so the user's own settings are
    // neither read nor changed.
    m_environment.insert(QStringLiteral("HOME"), m_home.path());
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.file(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.file(QStringLiteral("data")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.file(QStringLiteral("cache")));
    m_environment.insert(QStringLiteral("GTK_A11Y"), QStringLiteral("none"));
    // GSettings in a key file, which the backend watches for changes.
    m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    for (QProcess* process : {&m_backend, &m_portal}) {
        process->setProcessEnvironment(m_environment);
        // Nothing reads these programs' output, so it is discarded instead of piling up in the
        // QProcess buffers.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
    }
}

DesktopPortal::~DesktopPortal()
{
    // The reverse of the starting order, so the portal does not lose its backend while still
    // running.
    stopChild(m_portal);
    stopChild(m_backend);
}

bool DesktopPortal::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool DesktopPortal::start(const QByteArray& settings, const QString& workingFolder)
{
    for (const QString& program : {kPortal, kBackend}) {
        if (!QFile::exists(program))
            return fail(program + QStringLiteral(": scripts/install-deps.sh installs it"));
    }
    if (!m_bus.isRunning())
        return fail(QStringLiteral("no session bus"));
    // Must match XDG_CONFIG_HOME above: GSettings' keyfile backend looks for
    // glib-2.0/settings/keyfile under that folder.
    const QString settingsFolder = m_home.file(QStringLiteral("config/glib-2.0/settings"));
    QFile keyFile(settingsFolder + QStringLiteral("/keyfile"));
    if (!QDir().mkpath(settingsFolder) || !keyFile.open(QIODevice::WriteOnly) || keyFile.write(settings) != settings.size())
        return fail(QStringLiteral("could not write the settings' key file"));
    // Flushes the settings to disk before the backend starts and reads them.
    keyFile.close();

    QDBusConnection connection = m_bus.connect(QStringLiteral("desktop-portal-fixture"));
    const auto runs = [&connection](const QString& name) {
        // A failed query yields false, which the waits below treat as not there yet and ask again.
        return connection.interface()->isServiceRegistered(name).value();
    };
    // The backend first: the portal looks for it when it starts.
    if (!workingFolder.isEmpty())
        m_backend.setWorkingDirectory(workingFolder);
    if (!startChild(m_backend, kBackend, {}))
        return fail(QStringLiteral("the GTK backend did not start"));
    // A started process may not have claimed its name yet, so the bus is asked for up to 30 s
    // while this thread's events keep running.
    if (!QTest::qWaitFor([&] { return runs(QStringLiteral("org.freedesktop.impl.portal.desktop.gtk")); }, 30000))
        return fail(QStringLiteral("the GTK backend never came on the bus"));
    if (!startChild(m_portal, kPortal, {}))
        return fail(QStringLiteral("the portal did not start"));
    if (!QTest::qWaitFor([&] { return runs(QStringLiteral("org.freedesktop.portal.Desktop")); }, 30000))
        return fail(QStringLiteral("the portal never came on the bus"));
    return true;
}

bool DesktopPortal::set(const QString& schema, const QString& key, const QString& value) const
{
    QProcess gsettings;
    // With the same environment, gsettings writes to the key file that the backend reads, over the
    // same private bus.
    gsettings.setProcessEnvironment(m_environment);
    gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("set"), schema, key, value});
    return gsettings.waitForFinished(30000) && gsettings.exitStatus() == QProcess::NormalExit
           && gsettings.exitCode() == 0;
}

}  // namespace tacta::test
