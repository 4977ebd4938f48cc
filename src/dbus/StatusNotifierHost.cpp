/*
 * Compares names and error codes to settle how an item deals with its tray host, keeping no state
 * between calls.
 */
#include "dbus/StatusNotifierHost.h"

namespace tacta {

bool entryNamesItem(const QString& entry, const QStringList& names)
{
    for (const QString& name : names) {
        // An empty name is a prefix of every entry and would match them all.
        if (name.isEmpty() || !entry.startsWith(name))
            continue;
        // ":1.2" must not match ":1.23".
        if (entry.size() == name.size() || entry.at(name.size()) == u'/' || entry.at(name.size()) == u'@')
            return true;
    }
    return false;
}

bool registrationUnanswered(QDBusError::ErrorType error)
{
    // NoReply is what QtDBus gives when its own timeout ends the wait.
    return error == QDBusError::NoReply || error == QDBusError::Timeout || error == QDBusError::TimedOut;
}

LabelOffer labelOfferFor(const QString& hostProgram)
{
    if (hostProgram == QLatin1String("notification-area-applet"))
        return LabelOffer::Never;
    if (hostProgram == QLatin1String("gnome-shell"))
        return LabelOffer::Always;
    // Also reached with an empty program name, which the caller passes when the watcher's process
    // could not be read.
    return LabelOffer::WhenItHasText;
}

bool takesSymbolicIcon(const QString& hostProgram)
{
    return hostProgram == QLatin1String("gnome-shell");
}

}  // namespace tacta
