#pragma once

#include <QString>
#include <QStringList>

namespace tacta {

// Rules about the tray host an item meets. Pure functions.

// Whether `entry`, as a watcher lists or announces an item (a bus name, a bus
// name followed by an object path, or "<name>@<path>"), is one of the items
// published under `names`.
bool entryNamesItem(const QString& entry, const QStringList& names);

// Whether the host program (the watcher's executable, by file name) draws an
// item's label in place of its icon rather than beside it. No property tells,
// so this is a list of the hosts seen doing it: MATE's notification area.
bool hostDrawsLabelInPlaceOfIcon(const QString& hostProgram);

}  // namespace tacta
