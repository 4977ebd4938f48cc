/*
 * Checks or starts the private servers a bench needs, and picks the build tree its program comes
 * from.
 */
#include "PrivateDesktop.h"

#include <QtGlobal>

#include <iostream>

namespace tacta::test {

bool PrivateDesktop::ready()
{
    if (!x.isRunning() || !bus.isRunning()) {
        std::cerr << "could not start Xvfb or the session bus\n";
        return false;
    }
    if (!pulse.start()) {
        std::cerr << "could not start PulseAudio: " << pulse.error().toStdString() << "\n";
        return false;
    }
    return true;
}

void useProgramOf(const char* buildTree)
{
    // An empty value counts as unset; one already there wins.
    if (qEnvironmentVariableIsEmpty("TACTA_BINARY_DIR"))
        qputenv("TACTA_BINARY_DIR", buildTree);
}

}  // namespace tacta::test
