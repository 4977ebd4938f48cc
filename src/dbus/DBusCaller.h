#pragma once

#include <QString>

#include <optional>

class QDBusConnection;
class QDBusContext;
class QDBusMessage;

namespace tacta {

// Whether the D-Bus call being served may go on: only processes of this user
// may steer this copy. The session bus is normally the user's own, but a
// shared or proxied bus is not. A call from anyone else (another user, or a
// caller the bus cannot name a user for) is answered with AccessDenied here,
// so the caller must not act on it. Main thread, inside a D-Bus call.
bool admitCaller(const QDBusContext& call);
// The same for a message an object handles itself (a virtual object).
bool admitCaller(const QDBusMessage& message, const QDBusConnection& connection);

// Whether the bus says `name` belongs to a process of this user.
bool isThisUsersName(const QDBusConnection& connection, const QString& name);

// The unique name of the process that owns the well-known `name`, when it is
// a process of this user; none when no one, another user, or a caller the bus
// cannot name a user for owns it. Calls go to the unique name: a new owner of
// `name` after the check must not get them.
std::optional<QString> thisUsersOwner(const QDBusConnection& connection, const QString& name);

}  // namespace tacta
