#pragma once

#include <QObject>

#include <functional>

namespace tacta {

class SessionWatcher;

// The session as the updater sees it, read at the moment of asking.
struct SessionLockState {
    bool screenLocked = false;
    bool displayAsleep = false;
    bool onConsole = true;  // false: another user's session is in front
};

// Tells the updater when nobody is looking: the screen locked, the displays
// asleep, or a switch to another user's session. Main thread.
class QuietMomentSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual SessionLockState lockState() const = 0;

Q_SIGNALS:
    void quietMoment();
};

// logind's lock and active state through the SessionWatcher; the display's
// sleep from `displayAsleep` (X11 DPMS), asked only when a state is read,
// since the display server sends no event for it.
class SessionQuietMoments final : public QuietMomentSource {
    Q_OBJECT
public:
    SessionQuietMoments(SessionWatcher& session, std::function<bool()> displayAsleep, QObject* parent = nullptr);
    SessionLockState lockState() const override;

private:
    SessionWatcher& m_session;
    std::function<bool()> m_displayAsleep;
};

}  // namespace tacta
