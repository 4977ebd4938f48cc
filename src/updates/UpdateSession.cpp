/*
 * Keeps the update window's state and passes messages both ways. A button's request is emitted
 * only in the state that offers it, so a click that comes too late does nothing; the show methods
 * move the state on and notify the window through changed() and progressChanged().
 */
#include "updates/UpdateSession.h"

namespace tacta {

void UpdateSession::install()
{
    if (m_state == Found)
        Q_EMIT installRequested();
}

void UpdateSession::skipThisVersion()
{
    if (m_state != Found)
        return;
    // The request goes out before the window closes, so directly connected listeners still see it
    // wanted.
    Q_EMIT skipRequested();
    setWindowWanted(false);
}

void UpdateSession::remindLater()
{
    if (m_state != Found)
        return;
    Q_EMIT remindLaterRequested();
    setWindowWanted(false);
}

void UpdateSession::cancel()
{
    if (m_state == Downloading)
        Q_EMIT cancelRequested();
}

void UpdateSession::installAndRelaunch()
{
    if (m_state == Ready)
        Q_EMIT installAndRelaunchRequested();
}

void UpdateSession::dismiss() { setWindowWanted(false); }

void UpdateSession::showFound(const QString& version, const QString& build, const QString& releaseNotes)
{
    // All fields are set before the first signal, so a listener never reads a new version beside
    // old progress.
    m_version = version;
    m_build = build;
    m_releaseNotes = releaseNotes;
    m_errorText.clear();
    m_bytesReceived = 0;
    m_bytesTotal = 0;
    m_state = Found;
    Q_EMIT changed();
    Q_EMIT progressChanged();
}

void UpdateSession::showDownloading(qint64 received, qint64 total)
{
    setState(Downloading);
    if (received == m_bytesReceived && total == m_bytesTotal)
        return;
    m_bytesReceived = received;
    m_bytesTotal = total;
    Q_EMIT progressChanged();
}

void UpdateSession::showReady() { setState(Ready); }

void UpdateSession::showFailed(const QString& errorText)
{
    // Sets the state directly, since setState() would stay silent if a second failure only changed
    // the text.
    m_errorText = errorText;
    m_state = Failed;
    Q_EMIT changed();
}

void UpdateSession::reset()
{
    m_version.clear();
    m_build.clear();
    m_releaseNotes.clear();
    m_errorText.clear();
    m_bytesReceived = 0;
    m_bytesTotal = 0;
    m_state = Idle;
    Q_EMIT changed();
    Q_EMIT progressChanged();
}

void UpdateSession::setWindowWanted(bool wanted)
{
    if (wanted == m_windowWanted)
        return;
    m_windowWanted = wanted;
    Q_EMIT windowWantedChanged();
}

void UpdateSession::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}

}  // namespace tacta
