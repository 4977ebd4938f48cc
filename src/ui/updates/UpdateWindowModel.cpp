/*
 * Feeds the update window from an update session it does not own. Each getter reads the session
 * afresh and passes its values to the text functions, so nothing is cached here. The session's two
 * signals are forwarded as this model's own, which makes bound properties read again.
 */
#include "UpdateWindowModel.h"

#include "UpdateWindowTexts.h"
#include "UpdatesTexts.h"
#include "app/AppInfo.h"

namespace tacta {

UpdateWindowModel::UpdateWindowModel(QObject* parent) : UpdateWindowModel(appVersion(), parent) {}

UpdateWindowModel::UpdateWindowModel(const QString& currentVersion, QObject* parent)
    : QObject(parent), m_current(currentVersion)
{
}

void UpdateWindowModel::setSession(UpdateSession* session)
{
    // Setting the same session again must not connect its signals twice.
    if (session == m_session)
        return;
    // Without this the former session would keep triggering refreshes.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (session) {
        connect(session, &UpdateSession::changed, this, &UpdateWindowModel::changed);
        connect(session, &UpdateSession::progressChanged, this, &UpdateWindowModel::progressChanged);
    }
    // Both groups of properties depend on the session, so both are announced, also when it becomes
    // null.
    Q_EMIT changed();
    Q_EMIT progressChanged();
}

QString UpdateWindowModel::title() const
{
    if (!m_session)
        return {};
    return updates::windowTexts(m_session->state(), m_session->version(), m_current, m_session->errorText()).title;
}

QString UpdateWindowModel::message() const
{
    if (!m_session)
        return {};
    return updates::windowTexts(m_session->state(), m_session->version(), m_current, m_session->errorText()).message;
}

QString UpdateWindowModel::progressText() const
{
    return m_session ? updates::progressText(m_session->bytesReceived(), m_session->bytesTotal()) : QString();
}

double UpdateWindowModel::progress() const
{
    // Without a session the size counts as unknown, hence -1.
    return m_session ? updates::progressFraction(m_session->bytesReceived(), m_session->bytesTotal()) : -1;
}

}  // namespace tacta
