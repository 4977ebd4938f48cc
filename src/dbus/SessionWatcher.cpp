/*
 * Turns D-Bus signals and replies into one lock and activity state and passes each change on as Qt
 * signals. start() subscribes and sends asynchronous questions; the session's object path arrives
 * later and leads through useSession to the first full read of its properties. Property reads,
 * property signals and the screen saver all end in update(), the one place that writes the three
 * state fields and the shared flag. Sleep runs beside this on its own path, where a file
 * descriptor from logind is held while awake and given up after aboutToSleep.
 */
#include "dbus/SessionWatcher.h"

#include "platform/Log.h"
#include "platform/SecureInput.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tacta {

namespace {
const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
}  // namespace

SessionWatcher::SessionWatcher(QDBusConnection systemBus, QDBusConnection sessionBus, QString sessionId,
                               SecureInputFlag& flag, QObject* parent)
    : QObject(parent)
    , m_system(std::move(systemBus))
    , m_session(std::move(sessionBus))
    , m_sessionId(std::move(sessionId))
    , m_flag(flag)
{
}

SessionWatcher::SessionWatcher(SecureInputFlag& flag, QObject* parent)
    : SessionWatcher(QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
                     qEnvironmentVariable("XDG_SESSION_ID", QStringLiteral("auto")), flag, parent)
{
}

// Destroying m_sleepDelay closes its descriptor, which gives the delay back to logind.
SessionWatcher::~SessionWatcher() = default;

void SessionWatcher::start()
{
    // Naming the service makes the bus library drop look-alike signals of other senders.
    if (m_system.isConnected()) {
        // Sleep signals come from the manager, not the session, so they are heard even when the
        // session lookup below fails.
        m_system.connect(kLogin1, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), this,
                         SLOT(onPrepareForSleep(bool)));
        takeSleepDelay();
        QDBusMessage ask = QDBusMessage::createMethodCall(kLogin1, kManagerPath, kManager, QStringLiteral("GetSession"));
        ask << m_sessionId;
        // As a child of this object the pending call dies with it, so the lambda never runs on a
        // destroyed watcher.
        auto* watch = new QDBusPendingCallWatcher(m_system.asyncCall(ask), this);
        connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            QDBusPendingReply<QDBusObjectPath> reply = *call;
            if (reply.isError()) {
                qCWarning(lcApp, "No login session found; screen lock and user switches are not seen");
                return;
            }
            useSession(reply.value().path());
        });
    }
    // Independent of logind: without a system bus the screen saver alone still reports locks.
    if (m_session.isConnected())
        m_session.connect(kScreenSaver, kScreenSaverPath, kScreenSaver, QStringLiteral("ActiveChanged"), this,
                          SLOT(onScreenSaverActiveChanged(bool)));
}

void SessionWatcher::takeSleepDelay()
{
    // The delay is handed over as a file descriptor, so a bus that cannot pass one makes the
    // request pointless. A delay already held is kept.
    if (m_sleepDelay.isValid() || !(m_system.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return;
    QDBusMessage ask = QDBusMessage::createMethodCall(kLogin1, kManagerPath, kManager, QStringLiteral("Inhibit"));
    ask << QStringLiteral("sleep") << QStringLiteral("Tacta") << QStringLiteral("Saving typing statistics")
        << QStringLiteral("delay");
    auto* watch = new QDBusPendingCallWatcher(m_system.asyncCall(ask), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
        if (reply.isError()) {
            qCWarning(lcApp, "Sleep does not wait for the last counts to be saved (%s)",
                      qUtf8Printable(reply.error().name()));
            return;
        }
        // An answer that arrives once sleep is under way is dropped at once.
        if (!m_goingToSleep)
            m_sleepDelay = reply.value();
    });
}

void SessionWatcher::useSession(const QString& path)
{
    // From here hasSession() is true, although the lock and active values are still the defaults
    // until the first read is answered.
    m_sessionPath = path;
    m_system.connect(kLogin1, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
    // Read only after subscribing: a change between the two steps then arrives as a signal instead
    // of being lost.
    readSessionProperties();
}

void SessionWatcher::readSessionProperties()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(kLogin1, m_sessionPath, kProperties, QStringLiteral("GetAll"));
    ask << kSession;
    auto* watch = new QDBusPendingCallWatcher(m_system.asyncCall(ask), this);
    // Asked at count 3 and answered at count 4, the reply is discarded and a new read starts with
    // 4 as its mark.
    const quint64 changesBefore = m_changesSeen;
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this, changesBefore](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        QDBusPendingReply<QVariantMap> reply = *call;
        if (reply.isError())
            return;
        // A change seen meanwhile may be newer than this answer (a switch to
        // another user must not be undone by it): ask again.
        if (m_changesSeen != changesBefore) {
            readSessionProperties();
            return;
        }
        const QVariantMap values = reply.value();
        // A key missing from the reply keeps its present value. The screen saver state is taken as
        // it stands now, not as it was when the question was sent.
        update(values.value(QStringLiteral("LockedHint"), m_lockedHint).toBool(),
               values.value(QStringLiteral("Active"), m_active).toBool(), m_screenSaverActive);
        // Emitted after every read that is accepted, including those caused by invalidated
        // properties, so receivers must bear repeats.
        Q_EMIT sessionFound();
    });
}

void SessionWatcher::onPrepareForSleep(bool sleeping)
{
    if (sleeping) {
        m_goingToSleep = true;
        // Only directly connected receivers finish before the release below; a queued one would
        // run after it.
        Q_EMIT aboutToSleep();
        // The receivers have saved what they hold: sleep may go ahead.
        m_sleepDelay = QDBusUnixFileDescriptor();
    } else {
        m_goingToSleep = false;
        qCInfo(lcApp, "Computer woke up");
        // The earlier descriptor was given up before sleeping, so the next sleep needs a new one.
        takeSleepDelay();
        Q_EMIT woke();
    }
}

void SessionWatcher::onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                const QStringList& invalidated)
{
    if (interface != kSession)
        return;
    // Counted before any read below starts, so that read does not take this very change for a
    // newer one.
    ++m_changesSeen;
    const QString lockedKey = QStringLiteral("LockedHint");
    const QString activeKey = QStringLiteral("Active");
    // An invalidated property comes without its new value, which has to be fetched.
    if (invalidated.contains(lockedKey) || invalidated.contains(activeKey))
        readSessionProperties();
    update(changed.value(lockedKey, m_lockedHint).toBool(), changed.value(activeKey, m_active).toBool(),
           m_screenSaverActive);
}

void SessionWatcher::onScreenSaverActiveChanged(bool active)
{
    update(m_lockedHint, m_active, active);
}

// Signals follow from comparing the state before and after, so a repeated value emits nothing: a
// screen saver starting while LockedHint is already true leaves isLocked() unchanged. All fields
// and the flag are set before the first signal, so receivers see the new state. Leaving signals
// precede returning ones.
void SessionWatcher::update(bool lockedHint, bool active, bool screenSaverActive)
{
    const bool wasLocked = isLocked();
    const bool wasActive = m_active;
    const bool wasSecure = secureInput();
    m_lockedHint = lockedHint;
    m_active = active;
    m_screenSaverActive = screenSaverActive;

    const bool secure = secureInput();
    m_flag.set(secure);
    if (secure != wasSecure)
        Q_EMIT secureInputChanged(secure);
    if (wasActive && !m_active)
        Q_EMIT becameInactive();
    if (!wasLocked && isLocked())
        Q_EMIT locked();
    if (wasLocked && !isLocked())
        Q_EMIT unlocked();
    if (!wasActive && m_active)
        Q_EMIT becameActive();
}

}  // namespace tacta
