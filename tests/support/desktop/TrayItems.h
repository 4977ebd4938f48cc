#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace tacta::test {

class PrivateSessionBus;

// What a test asks a real tray about, from outside: the items its watcher
// lists, and where on the screen something new was drawn.

// The watcher's RegisteredStatusNotifierItems; empty when it cannot say.
QStringList registeredItems(const PrivateSessionBus& bus);
// Whether one of those entries belongs to the process `pid`.
bool listsItemOf(const PrivateSessionBus& bus, qint64 pid);
// The item's bus name the process `pid` holds on `connection`'s bus
// (org.kde.StatusNotifierItem-<pid>-<n>); empty while it holds none.
QString itemServiceOf(const QDBusConnection& connection, qint64 pid);

// The bounding box of the pixels inside `area` that differ clearly between
// two pictures of the same screen; empty when none do.
QRect changedArea(const QImage& before, const QImage& after, const QRect& area);

}  // namespace tacta::test
