#include "DesktopPanel.h"

#include "support/ChildProcess.h"
#include "support/Eventually.h"
#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>

namespace tacta::test {

DesktopPanel::DesktopPanel(const XvfbServer& x, const PrivateSessionBus& bus, QString home)
    : m_x(x), m_bus(bus), m_home(std::move(home)), m_control(bus.connect(QStringLiteral("desktop-panel-control")))
{
    const QString runtime = m_home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(configHome());
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_x.display());
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_environment.remove(QStringLiteral("SESSION_MANAGER"));
    // A Qt panel draws on the test's X server, whatever platform the test itself uses.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    m_environment.insert(QStringLiteral("HOME"), m_home);
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/cache"));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/data"));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
}

DesktopPanel::~DesktopPanel()
{
    // The panel before the services it uses, the window manager last.
    for (auto it = m_programs.crbegin(); it != m_programs.crend(); ++it) {
        stopChild(**it);
        delete *it;
    }
}

bool DesktopPanel::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool DesktopPanel::shareEnvironmentWithBus()
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QMap<QString, QString> shared;
    for (const char* name : {"DISPLAY", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"}) {
        const QString key = QLatin1String(name);
        if (m_environment.contains(key))
            shared.insert(key, m_environment.value(key));
    }
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    update << QVariant::fromValue(shared);
    const QDBusMessage updated = m_control.call(update);
    return updated.type() == QDBusMessage::ReplyMessage
           || fail(QStringLiteral("the bus kept its activation environment: ") + updated.errorMessage());
}

bool DesktopPanel::startProgram(const QString& program, const QStringList& arguments)
{
    auto* process = new QProcess;
    m_programs << process;
    process->setProcessEnvironment(m_environment);
    process->setWorkingDirectory(m_home);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    return startChild(*process, program, arguments) || fail(program + QStringLiteral(" did not start"));
}

bool DesktopPanel::startWindowManager()
{
    if (!m_x.isRunning() || !m_bus.isRunning())
        return fail(QStringLiteral("no X server or session bus"));
    if (!startProgram(QStringLiteral("openbox")))
        return false;
    // The window manager owns the screen before the panel asks it for a place.
    return eventually([&] {
               return m_x.query(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                   .contains(QLatin1String("window id"));
           })
           || fail(QStringLiteral("openbox never took the screen"));
}

bool DesktopPanel::waitForPanel(const QString& windowClass, int maxHeight)
{
    const auto geometryOf = [&](const QString& window) {
        int px = 0, py = 0, width = 0, height = 0;
        for (const QString& line : m_x.query(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                                         QStringLiteral("--shell"), window})
                                       .split(u'\n')) {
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
        return QRect(px, py, width, height);
    };
    // Generous: a whole desktop shell starts on a busy machine.
    const bool shown = eventually(
        [&] {
            for (const QString& window :
                 m_x.query(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), windowClass})
                     .split(u'\n', Qt::SkipEmptyParts)) {
                const QRect place = geometryOf(window);
                if (!place.isEmpty() && place.height() <= maxHeight && place.width() >= 400) {
                    m_geometry = place;
                    return true;
                }
            }
            return false;
        },
        180000);
    return shown || fail(QStringLiteral("the panel never showed"));
}

bool DesktopPanel::waitForWatcher()
{
    return eventually([&] {
               return m_control.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
           })
           || fail(QStringLiteral("the panel's tray never took the watcher's name"));
}

}  // namespace tacta::test
