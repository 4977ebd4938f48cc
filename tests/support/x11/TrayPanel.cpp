#include "TrayPanel.h"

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

namespace {

// A task list, a stretch, and the tray at the right end.
const char kPanelConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/><value type="int" value="2"/><value type="int" value="3"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
    </property>
    <property name="plugin-3" type="string" value="systray"/>
  </property>
</channel>
)";

}  // namespace

TrayPanel::TrayPanel(const XvfbServer& x, const PrivateSessionBus& bus, QString configHome)
    : m_x(x), m_bus(bus), m_configHome(std::move(configHome))
{
}

TrayPanel::~TrayPanel()
{
    stopChild(m_panel);
    stopChild(m_windowManager);
}

bool TrayPanel::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool TrayPanel::start()
{
    if (!m_x.isRunning() || !m_bus.isRunning())
        return fail(QStringLiteral("no X server or session bus"));
    const QString channels = m_configHome + QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml");
    QFile config(channels + QStringLiteral("/xfce4-panel.xml"));
    if (!QDir().mkpath(channels) || !config.open(QIODevice::WriteOnly)
        || config.write(kPanelConfig) != qint64(sizeof(kPanelConfig) - 1) || !config.flush())
        return fail(QStringLiteral("could not write the panel's configuration"));
    config.close();

    // The panel reads its configuration through xfconfd, which the bus
    // starts: it must look in the same folder.
    QDBusConnection control = m_bus.connect(QStringLiteral("tray-panel-control"));
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    update << QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("XDG_CONFIG_HOME"), m_configHome},
                                                         {QStringLiteral("DISPLAY"), m_x.display()}});
    const QDBusMessage updated = control.call(update);
    if (updated.type() != QDBusMessage::ReplyMessage)
        return fail(QStringLiteral("the bus kept its activation environment: ") + updated.errorMessage());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("SESSION_MANAGER"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_configHome + QStringLiteral("/cache"));
    m_windowManager.setProcessEnvironment(env);
    m_panel.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    if (!startChild(m_windowManager, QStringLiteral("openbox"), {}))
        return fail(QStringLiteral("openbox did not start"));
    // The window manager owns the screen before the panel asks it for a place.
    if (!eventually([&] {
            return m_x.query(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        }))
        return fail(QStringLiteral("openbox never took the screen"));
    if (!startChild(m_panel, QStringLiteral("xfce4-panel"), {}))
        return fail(QStringLiteral("xfce4-panel did not start"));

    QString window;
    if (!eventually([&] {
            window = m_x.query(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                           QStringLiteral("--class"), QStringLiteral("^xfce4-panel$")})
                         .section(u'\n', 0, 0);
            return !window.isEmpty();
        }))
        return fail(QStringLiteral("the panel never showed"));
    if (!eventually([&] {
            return control.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
        }))
        return fail(QStringLiteral("the panel's tray never took the watcher's name"));

    int px = 0, py = 0, width = 0, height = 0;
    for (const QString& line : m_x.query(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                                     QStringLiteral("--shell"), window})
                                   .split(u'\n')) {
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QLatin1String("X=")))
            px = value.toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            py = value.toInt();
        else if (line.startsWith(QLatin1String("WIDTH=")))
            width = value.toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            height = value.toInt();
    }
    m_geometry = QRect(px, py, width, height);
    if (m_geometry.isEmpty())
        return fail(QStringLiteral("the panel has no size"));
    return true;
}

}  // namespace tacta::test
