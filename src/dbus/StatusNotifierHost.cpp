#include "dbus/StatusNotifierHost.h"

namespace tacta {

bool entryNamesItem(const QString& entry, const QStringList& names)
{
    for (const QString& name : names) {
        if (name.isEmpty() || !entry.startsWith(name))
            continue;
        // ":1.2" must not match ":1.23".
        if (entry.size() == name.size() || entry.at(name.size()) == u'/' || entry.at(name.size()) == u'@')
            return true;
    }
    return false;
}

bool hostDrawsLabelInPlaceOfIcon(const QString& hostProgram)
{
    return hostProgram == QLatin1String("notification-area-applet");
}

}  // namespace tacta
