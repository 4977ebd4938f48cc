#include "MatePanel.h"

namespace tacta::test {

bool MatePanel::start()
{
    setEnvironment(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("MATE"));
    // The applets and dconf are started by the bus: they must see our display
    // and folders. Both panels are up once the notification area's watcher is.
    return shareEnvironmentWithBus() && startWindowManager() && startProgram(QStringLiteral("mate-panel"), {}, true)
           && waitForWatcher() && waitForPanel(QStringLiteral("^mate-panel$"), 60);
}

}  // namespace tacta::test
