#pragma once

#include "platform/GlobalShortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QList>
#include <QVariantMap>

namespace tacta {

// One entry of the desktop portal's shortcut list: an id and its properties.
struct PortalShortcutEntry {
    QString id;
    QVariantMap properties;
};
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry);

// "Shift+Super+K" in the portal's trigger notation: "SHIFT+LOGO+k".
QString portalTrigger(const ShortcutBinding& binding);

// The desktop portal's global shortcuts on `bus`; none when the desktop has no
// such portal. Binding is asynchronous: the desktop may ask the user first.
std::unique_ptr<GlobalShortcut> makePortalShortcut(const QDBusConnection& bus, const ShortcutBinding& binding);

}  // namespace tacta

Q_DECLARE_METATYPE(tacta::PortalShortcutEntry)
