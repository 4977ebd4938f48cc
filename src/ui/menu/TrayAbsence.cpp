/*
 * Picks one reason for the missing icon from what was seen of the tray, and words it for the log
 * and for the menu window. NoSessionBus does not come out of trayAbsence(): TrayController passes
 * it directly when the item cannot start.
 */
#include "ui/menu/TrayAbsence.h"

namespace tacta::menu {

TrayAbsence trayAbsence(const TrayAbsenceSight& sight)
{
    // A refusal or a missing answer settles the reason, whatever the other flags say. The
    // remaining states tell nothing about the cause, so they go on to the flags below.
    switch (sight.registration) {
    case SniRegistration::Refused:
        // The abandoned flag counts only together with a refusal.
        return sight.abandoned ? TrayAbsence::KeptDropping : TrayAbsence::Refused;
    case SniRegistration::Unanswered:
        return TrayAbsence::NotAnswering;
    case SniRegistration::Asked:
    case SniRegistration::Taken:
    case SniRegistration::None:
        break;
    }
    // Another user's watcher counts first: a tray of ours that went away may
    // have been followed by it.
    if (sight.anotherUsersWatcher)
        return TrayAbsence::AnotherUsersTray;
    // With registration None and trayWasThere set, the result is TrayGone; had anotherUsersWatcher
    // been set too, it would have been AnotherUsersTray.
    return sight.trayWasThere ? TrayAbsence::TrayGone : TrayAbsence::NoTray;
}

// The texts are clauses without capital or full stop, because TrayController puts them in brackets
// inside its log lines.
QString trayAbsenceLogText(TrayAbsence absence)
{
    switch (absence) {
    case TrayAbsence::NoSessionBus:
        return QStringLiteral("the session bus is not available");
    case TrayAbsence::NoTray:
        return QStringLiteral("no StatusNotifierWatcher is running");
    case TrayAbsence::AnotherUsersTray:
        return QStringLiteral("the StatusNotifierWatcher on the session bus is another user's");
    case TrayAbsence::TrayGone:
        return QStringLiteral("the tray went away");
    case TrayAbsence::NotAnswering:
        return QStringLiteral("the tray has not answered; the icon comes when it lists it");
    case TrayAbsence::Refused:
        return QStringLiteral("the tray did not take the icon");
    case TrayAbsence::KeptDropping:
        return QStringLiteral("the tray kept dropping the icon");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// Each reason continues the sentence begun below, so it starts in lower case and brings its own
// full stop; some add a second sentence.
QString trayAbsenceNotice(TrayAbsence absence)
{
    QString why;
    switch (absence) {
    case TrayAbsence::NoSessionBus:
        why = QStringLiteral("it cannot reach the session bus.");
        break;
    case TrayAbsence::NoTray:
        why = QStringLiteral("the desktop shows none.");
        break;
    case TrayAbsence::AnotherUsersTray:
        why = QStringLiteral("the tray on this session belongs to another user.");
        break;
    case TrayAbsence::TrayGone:
        why = QStringLiteral("the tray went away. The icon comes back with it.");
        break;
    case TrayAbsence::NotAnswering:
        why = QStringLiteral("the tray has not answered. The icon comes when it does.");
        break;
    case TrayAbsence::Refused:
        why = QStringLiteral("the tray did not take it.");
        break;
    case TrayAbsence::KeptDropping:
        why = QStringLiteral("the tray kept dropping it.");
        break;
    }
    return QStringLiteral("Tacta has no icon in the system tray because %1 Start Tacta again to bring this window back.")
        .arg(why);
}

}  // namespace tacta::menu
