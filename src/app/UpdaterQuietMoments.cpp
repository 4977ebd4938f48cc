/*
 * Merges two session signals, the lock and the loss of the active state, into one quietMoment
 * signal, and reads the session afresh for each lockState call.
 */
#include "app/UpdaterQuietMoments.h"

#include "dbus/SessionWatcher.h"

namespace tacta {

SessionQuietMoments::SessionQuietMoments(SessionWatcher& session, std::function<bool()> displayAsleep,
                                         QObject* parent)
    : QuietMomentSource(parent), m_session(session), m_displayAsleep(std::move(displayAsleep))
{
    connect(&session, &SessionWatcher::locked, this, &QuietMomentSource::quietMoment);
    connect(&session, &SessionWatcher::becameInactive, this, &QuietMomentSource::quietMoment);
}

SessionLockState SessionQuietMoments::lockState() const
{
    // An empty displayAsleep function counts as an awake display.
    return {m_session.isLocked(), m_displayAsleep && m_displayAsleep(), m_session.isActive()};
}

}  // namespace tacta
