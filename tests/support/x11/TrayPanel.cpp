/*
 * Puts a ready-made xfce4-panel channel file where xfconfd looks for it, then starts the window
 * manager and the panel and waits for its window and the tray's watcher. The file comes first,
 * because xfconfd may load the channel as soon as the panel asks for it.
 */
#include "TrayPanel.h"

#include <QDir>
#include <QFile>

namespace tacta::test {

namespace {

// A task list, a stretch, and the tray at the right end.
const char kXfcePanelConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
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

bool TrayPanel::start()
{
    // xfconfd keeps one XML file per channel in this folder under XDG_CONFIG_HOME, named after the
    // channel, so the file name below must match the channel name in the XML.
    const QString channels = configHome() + QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml");
    QFile config(channels + QStringLiteral("/xfce4-panel.xml"));
    // Each step runs only if the one before it succeeded. The size compared is that of the text
    // without its final NUL, so a partial write counts as a failure too.
    if (!QDir().mkpath(channels) || !config.open(QIODevice::WriteOnly)
        || config.write(kXfcePanelConfig) != qint64(sizeof(kXfcePanelConfig) - 1) || !config.flush())
        return fail(QStringLiteral("could not write the panel's configuration"));
    config.close();
    // The panel reads its configuration through xfconfd, which the bus
    // starts: it must look in the same folder.
    return shareEnvironmentWithBus() && startWindowManager() && startProgram(QStringLiteral("xfce4-panel"), {}, true)
           && waitForPanel(QStringLiteral("^xfce4-panel$")) && waitForWatcher();
}

}  // namespace tacta::test
