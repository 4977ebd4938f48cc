#pragma once

class QDBusContext;

namespace tacta {

// Whether the D-Bus call being served may go on: only processes of this user
// may steer this copy. The session bus is normally the user's own, but a
// shared or proxied bus is not. A call from anyone else (another user, or a
// caller the bus cannot name a user for) is answered with AccessDenied here,
// so the caller must not act on it. Main thread, inside a D-Bus call.
bool admitCaller(const QDBusContext& call);

}  // namespace tacta
