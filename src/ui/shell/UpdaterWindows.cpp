/*
 * Ties the updater's two change signals to opening windows; each handler reads the current state
 * again, so a change to "not wanted" opens nothing.
 */
#include "UpdaterWindows.h"

#include "WindowManager.h"
#include "app/Updater.h"
#include "app/WindowOpener.h"

namespace tacta {

void followUpdater(WindowManager& windows, Updater* updater)
{
    if (!updater)
        return;
    UpdateSession* session = updater->session();
    const auto showSession = [&windows, session] {
        if (session->windowWanted())
            windows.openWindow(window::kUpdate);
    };
    // A replacing notice comes forward again.
    const auto showNotice = [&windows, updater] {
        if (updater->noticeOpen())
            windows.openWindow(window::kUpdateNotice);
    };
    QObject::connect(session, &UpdateSession::windowWantedChanged, &windows, showSession);
    QObject::connect(updater, &Updater::noticeChanged, &windows, showNotice);
    // The signals report only later changes; these calls open what was already wanted before
    // connecting.
    showSession();
    showNotice();
}

}  // namespace tacta
