#pragma once

#include "dbus/StatusNotifierHost.h"

#include <QString>

namespace tacta::menu {

// Why Tacta's icon is in no StatusNotifier tray, and how that is said. Pure functions.
enum class TrayAbsence {
    NoSessionBus,      // the session bus cannot be reached
    NoTray,            // no tray watcher on the bus
    AnotherUsersTray,  // the watcher on the bus belongs to another user
    TrayGone,          // the tray that had the icon, or was asked to take it, went away
    NotAnswering,      // the tray has not answered; it may still take the icon
    Refused,           // the tray answered that it does not take the icon
    KeptDropping,      // the tray took the icon and dropped it again, time after time
};

struct TrayAbsenceSight {
    SniRegistration registration = SniRegistration::None;
    // The item stopped asking a watcher that kept dropping it.
    bool abandoned = false;
    // A watcher is on the bus, but another user's.
    bool anotherUsersWatcher = false;
    // A tray took the icon, or was asked to, since the start.
    bool trayWasThere = false;
};

TrayAbsence trayAbsence(const TrayAbsenceSight& sight);
// The reason as the log gives it.
QString trayAbsenceLogText(TrayAbsence absence);
// The menu window's notice while it opens for want of a tray.
QString trayAbsenceNotice(TrayAbsence absence);

}  // namespace tacta::menu
