/*
 * Runs the portal shortcut against a fake desktop portal on a private session bus. The fake
 * answers from its own thread in the portal's two steps: a call returns a request path at once,
 * and its result follows as a Response signal on that path. One test goes from creation through
 * binding to a Deactivated signal; the other checks that a bus without a portal yields no
 * shortcut.
 */
#include "dbus/PortalShortcut.h"

#include "support/PrivateSessionBus.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The desktop portal's shortcut interface as a desktop would serve it.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    explicit FakePortal(QDBusConnection bus) : m_bus(bus) {}
    uint version() const { return 1; }

    // Written in the portal's thread while it serves calls. The test thread reads both only after
    // bindingTextChanged has arrived.
    QString session;
    QString boundTrigger;

    void press(const QString& sessionPath, const QString& id)
    {
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.GlobalShortcuts", "Deactivated");
        // The types make up the signature osta{sv}, so the path has to travel as an object path
        // and the number as 64 bits unsigned.
        signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << id << qulonglong(1) << QVariantMap();
        m_bus.send(signal);
    }

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options)
    {
        const QString token = options.value("handle_token").toString();
        session = "/org/freedesktop/portal/desktop/session/x/" + options.value("session_handle_token").toString();
        respond(token, {{"session_handle", session}});
        return QDBusObjectPath(requestPath(token));
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& sessionHandle,
                                  const QList<tacta::PortalShortcutEntry>& shortcuts, const QString& parent,
                                  const QVariantMap& options)
    {
        const QString token = options.value("handle_token").toString();
        // A foreign session or an empty list gets the request path but no Response, which the test
        // would notice as a timeout.
        if (sessionHandle.path() == session && !shortcuts.isEmpty()) {
            boundTrigger = shortcuts[0].properties.value("preferred_trigger").toString();
            // The reported text differs from the requested one, so the test can tell which of the
            // two the shortcut shows.
            tacta::PortalShortcutEntry bound{shortcuts[0].id, {{"trigger_description", "Shift+Logo+K"}}};
            respond(token, {{"shortcuts", QVariant::fromValue(QList<tacta::PortalShortcutEntry>{bound})}});
        }
        return QDBusObjectPath(requestPath(token));
    }

private:
    // Works only while a call is being served, because message() is that call. A caller ":1.23"
    // with token "t" gives ".../request/1_23/t".
    QString requestPath(const QString& token)
    {
        QString sender = message().service().mid(1).replace('.', '_');
        return "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    }
    void respond(const QString& token, const QVariantMap& results)
    {
        const QString path = requestPath(token);
        // Queued so that the call's own reply goes out before the Response. The path is worked out
        // beforehand, as there is no current call left when the lambda runs.
        QMetaObject::invokeMethod(this, [this, path, results] {
            QDBusMessage signal = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            signal << uint(0) << results;
            m_bus.send(signal);
        }, Qt::QueuedConnection);
    }

    QDBusConnection m_bus;
};

TEST(PortalShortcut, BindsThroughThePortalAndFiresOnlyForItsOwnSession)
{
    qDBusRegisterMetaType<tacta::PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<tacta::PortalShortcutEntry>>();
    tacta::test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection desktop = bus.connect("desktop");
    // The desktop answers from its own thread, as another process would.
    QThread desktopThread;
    desktopThread.start();
    FakePortal portal(desktop);
    portal.moveToThread(&desktopThread);
    // Declared after the thread and the portal, so it runs before either is destroyed, also when
    // an ASSERT returns early. Destroying a running QThread would abort the program.
    auto stopThread = qScopeGuard([&] {
        desktop.unregisterObject("/org/freedesktop/portal/desktop");
        desktopThread.quit();
        desktopThread.wait();
    });
    ASSERT_TRUE(desktop.registerObject("/org/freedesktop/portal/desktop", &portal,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(desktop.registerService("org.freedesktop.portal.Desktop"));

    QDBusConnection app = bus.connect("app");
    auto shortcut = tacta::makePortalShortcut(app, tacta::defaultToggleSoundBinding());
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->backend(), tacta::GlobalShortcut::Backend::Portal);
    EXPECT_EQ(shortcut->bindingText(), "Shift+Super+K");  // asked for, not yet reported
    // The views learn what the desktop bound through the signal.
    QSignalSpy reported(shortcut.get(), &tacta::GlobalShortcut::bindingTextChanged);
    ASSERT_TRUE(reported.wait(10000));
    EXPECT_EQ(portal.boundTrigger, "SHIFT+LOGO+k");
    EXPECT_EQ(shortcut->bindingText(), "Shift+Logo+K");

    QSignalSpy released(shortcut.get(), &tacta::GlobalShortcut::released);
    const QString session = portal.session;
    // The two signals that must be ignored go first. They share a sender with the third, so they
    // arrive before it, and the count of 1 covers them as well.
    portal.press("/org/freedesktop/portal/desktop/session/x/other", "toggleSound");
    portal.press(session, "somethingElse");
    portal.press(session, "toggleSound");
    ASSERT_TRUE(released.wait(3000));
    QTest::qWait(50);
    EXPECT_EQ(released.count(), 1);
}

TEST(PortalShortcut, NoPortalGivesNone)
{
    tacta::test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    EXPECT_FALSE(tacta::makePortalShortcut(bus.connect("lonely"), tacta::defaultToggleSoundBinding()));
}

}  // namespace

#include "PortalShortcutTest.moc"
