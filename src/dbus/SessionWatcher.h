#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace tacta {

class SecureInputFlag;

// Our login session as logind on the system bus sees it: going to sleep and
// waking (PrepareForSleep), the screen lock (LockedHint) and whether the
// session is the active one (Active, false after a switch to another user).
// The ScreenSaver's ActiveChanged on the session bus also counts as a lock,
// for desktops that do not set the hint. Secure input (keys must not be
// heard) is on while locked or inactive. Only signals from the services'
// own bus names are taken. While awake it holds a logind delay inhibitor, so
// that sleep waits for what aboutToSleep's receivers do (they run before it
// is let go). Main thread.
class SessionWatcher final : public QObject {
    Q_OBJECT
public:
    // `sessionId`: logind's id of our session; "auto" lets logind pick the caller's.
    SessionWatcher(QDBusConnection systemBus, QDBusConnection sessionBus, QString sessionId,
                   SecureInputFlag& flag, QObject* parent = nullptr);
    // The buses of this process and XDG_SESSION_ID (else "auto").
    explicit SessionWatcher(SecureInputFlag& flag, QObject* parent = nullptr);
    ~SessionWatcher() override;

    // Subscribes and asks logind for the session; answers arrive later.
    void start();

    bool isLocked() const { return m_lockedHint || m_screenSaverActive; }
    bool isActive() const { return m_active; }
    bool secureInput() const { return isLocked() || !m_active; }
    // True once logind told us which object our session is.
    bool hasSession() const { return !m_sessionPath.isEmpty(); }
    // True while logind's sleep delay is held.
    bool holdsSleepDelay() const { return m_sleepDelay.isValid(); }

Q_SIGNALS:
    void aboutToSleep();
    void woke();
    void locked();
    void unlocked();
    void becameInactive();
    void becameActive();
    void secureInputChanged(bool on);
    void sessionFound();

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);
    void onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated);
    void onScreenSaverActiveChanged(bool active);

private:
    void takeSleepDelay();
    void useSession(const QString& path);
    void readSessionProperties();
    void update(bool lockedHint, bool active, bool screenSaverActive);

    QDBusConnection m_system;
    QDBusConnection m_session;
    QString m_sessionId;
    SecureInputFlag& m_flag;
    QString m_sessionPath;
    QDBusUnixFileDescriptor m_sleepDelay;
    quint64 m_changesSeen = 0;  // the session's change signals so far
    bool m_goingToSleep = false;
    bool m_lockedHint = false;
    bool m_active = true;
    bool m_screenSaverActive = false;
};

}  // namespace tacta
