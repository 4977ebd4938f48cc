/*
 * Writes a fixed panel.conf into the test's configuration folder, then brings up the window
 * manager and the panel. The file must be complete before lxqt-panel starts and reads it.
 */
#include "LxqtPanel.h"

#include <QDir>
#include <QFile>

namespace tacta::test {

namespace {

const char kPanelConfig[] = R"([General]
__userfile__=true

[panel1]
plugins=mainmenu, taskbar, statusnotifier, tray
position=Top
alignment=-1
panelSize=32
iconSize=22
lineCount=1
hidable=false
width=100
width-percent=true

[mainmenu]
type=mainmenu

[taskbar]
type=taskbar

[statusnotifier]
type=statusnotifier

[tray]
type=tray
)";

}  // namespace

bool LxqtPanel::start()
{
    const QString folder = configHome() + QStringLiteral("/lxqt");
    QFile config(folder + QStringLiteral("/panel.conf"));
    // The "- 1" leaves out the literal's terminating NUL, which write() does not send. Flushing
    // here brings out errors that buffering would hide.
    if (!QDir().mkpath(folder) || !config.open(QIODevice::WriteOnly)
        || config.write(kPanelConfig) != qint64(sizeof(kPanelConfig) - 1) || !config.flush())
        return fail(QStringLiteral("could not write the panel's configuration"));
    config.close();
    setEnvironment(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("LXQt"));
    // The first step that fails ends the chain and makes start() return false.
    return shareEnvironmentWithBus() && startWindowManager() && startProgram(QStringLiteral("lxqt-panel"), {}, true)
           && waitForPanel(QStringLiteral("^lxqt-panel$")) && waitForWatcher();
}

}  // namespace tacta::test
