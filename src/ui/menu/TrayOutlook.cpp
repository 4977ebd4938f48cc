#include "ui/menu/TrayOutlook.h"

namespace tacta::menu {

TrayOutlook trayOutlook(const TraySight& sight)
{
    switch (sight.registration) {
    case SniRegistration::Taken:
        return TrayOutlook::InTray;
    case SniRegistration::Asked:
        return TrayOutlook::Waiting;
    case SniRegistration::Refused:
    case SniRegistration::Unanswered:
        return TrayOutlook::Gone;
    case SniRegistration::None:
        break;
    }
    // No watcher: at the start there is none to wait for; after a tray went
    // away, a restarting panel gets its time.
    return sight.trayWasThere && !sight.graceOver ? TrayOutlook::Waiting : TrayOutlook::Gone;
}

TrayStep trayStep(TrayOutlook outlook, bool fellBack, WindowCause window)
{
    switch (outlook) {
    case TrayOutlook::InTray:
        return window == WindowCause::NoTray ? TrayStep::ShowIconAndCloseWindow : TrayStep::ShowIcon;
    case TrayOutlook::Waiting:
        return TrayStep::Nothing;
    case TrayOutlook::Gone:
        return fellBack ? TrayStep::Nothing : TrayStep::FallBack;
    }
    return TrayStep::Nothing;
}

}  // namespace tacta::menu
