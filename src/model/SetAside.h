#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tacta {

// Each time a stored document turns unreadable it is moved out of the way
// under a name of its own, so no version of the user's data goes without a
// trace: its name, the moment in UTC and ".corrupt", e.g.
// "stats.json.20261218T060316Z.corrupt", with "-2", "-3"... should that name
// be taken. The newest few of a document are kept.
inline constexpr int kKeptSetAsides = 5;

// The set-aside name for `name` at `now`; `taken` tells whether a name is in use.
QString setAsideName(const QString& name, const QDateTime& now, const std::function<bool(const QString&)>& taken);

// Of `entries` (names in one folder), the set-asides of `name`, newest first.
QStringList setAsidesOf(const QString& name, const QStringList& entries);
// The same, read from `folder`.
QStringList setAsidesIn(const QString& folder, const QString& name);

// Moves the entry at `path` to a set-aside of its own in the same folder and
// removes that document's set-asides past the newest `kKeptSetAsides`. Never
// acts through a link among the last `ownSteps` components (OwnEntry.h).
// True when the entry was moved.
bool setAside(const QString& path, int ownSteps = 1, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace tacta
