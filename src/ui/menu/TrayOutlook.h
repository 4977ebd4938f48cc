#pragma once

#include "dbus/StatusNotifierHost.h"

namespace tacta::menu {

// Rules for when Tacta's icon counts as out of the tray, and what then
// happens to the menu window. Pure functions.

// What the program knows of the tray.
struct TraySight {
    SniRegistration registration = SniRegistration::None;
    // A tray was there since the program started: it took the icon, or was
    // asked to.
    bool trayWasThere = false;
    // A tray that went away has had its time to come back.
    bool graceOver = false;
};

enum class TrayOutlook {
    InTray,   // the watcher took or lists the icon
    Waiting,  // a watcher is answering, or a tray that went away may come back
    Gone,     // no tray to be had: show Tacta another way
};

// A restarted panel is back within the grace; one that answers slowly after
// coming back is waited for, as is one that did not answer at once but may
// still list the icon (then shown another way meanwhile).
TrayOutlook trayOutlook(const TraySight& sight);

// Why the menu is open as an ordinary window.
enum class WindowCause {
    None,    // it is not
    NoTray,  // the program opened it because no tray showed the icon
    User,    // the user asked for it (started Tacta again)
};

enum class TrayStep {
    Nothing,
    ShowIcon,                // the icon is in the tray: no notice, no other icon
    ShowIconAndCloseWindow,  // ...and the window opened for want of a tray goes
    FallBack,                // show Tacta another way (XEmbed icon, else the window)
};

// What to do about `outlook` when Tacta is already shown another way
// (`fellBack`) and the menu is a window for `window`.
TrayStep trayStep(TrayOutlook outlook, bool fellBack, WindowCause window);

}  // namespace tacta::menu
