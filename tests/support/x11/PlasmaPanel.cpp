/*
 * Marks the session as KDE Plasma 5, shares that with the bus, then starts the desktop's programs
 * one by one, stopping at the first failure.
 */
#include "PlasmaPanel.h"

namespace tacta::test {

bool PlasmaPanel::start()
{
    setEnvironment(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    setEnvironment(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    setEnvironment(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    setEnvironment(QStringLiteral("DESKTOP_SESSION"), QStringLiteral("plasma"));
    // plasmashell starts only after waitForWatcher() has succeeded, so its tray finds the watcher
    // that kded5 brings.
    return shareEnvironmentWithBus() && startWindowManager()
           && startProgram(QStringLiteral("/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd"))
           && startProgram(QStringLiteral("kded5"), {}, true) && waitForWatcher()
           && startProgram(QStringLiteral("plasmashell"), {QStringLiteral("--no-respawn")}, true)
           && waitForPanel(QStringLiteral("^plasmashell$"));
}

}  // namespace tacta::test
