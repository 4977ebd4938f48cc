/*
 * Plays the desktop's side of an update notification on a private session bus. The service, the
 * app and an impostor each get their own connection to that bus, since a signal is judged by who
 * sent it. The fake service has to own its object and name before show() is called. Calls and
 * signals are then handled while waitForNotice runs the event loop.
 */
#include "updates/UpdateNotification.h"

#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The desktop's notification service, recording what it is asked to show.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries;
    QStringList actions;
    QList<uint> replaces;

public Q_SLOTS:
    uint Notify(const QString&, uint replacesId, const QString&, const QString& summary, const QString&,
                const QStringList& actionList, const QVariantMap&, int)
    {
        summaries << summary;
        actions = actionList;
        replaces << replacesId;
        // The fixed id links the steps of the test: shownId() must take it over, a click must
        // carry it, and the second Notify must name it as the one to replace.
        return 41;
    }
};

bool waitForNotice(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    // Asks once more, so a condition met in the last turn still counts after the deadline has
    // passed.
    return done();
}

QDBusMessage actionInvoked(uint id, const QString& action)
{
    // The message names no sender. The bus adds that from the connection that sends it, so the
    // same helper serves the service and the impostor.
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
    signal << id << action;
    return signal;
}

TEST(UpdateNotification, ShowsTheUpdateAndAnswersOnlyTheServicesClick)
{
    tacta::test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection serverBus = bus.connect(QStringLiteral("notifications"));
    NotificationServer server;
    ASSERT_TRUE(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    tacta::UpdateNotification notification(bus.connect(QStringLiteral("app")));
    QSignalSpy activated(&notification, &tacta::UpdateNotification::activated);
    notification.show(QStringLiteral("2.1"));
    // The id comes back in the reply to Notify, so the clicks below can only match once it has
    // arrived.
    ASSERT_TRUE(waitForNotice([&] { return notification.shownId() == 41; }));
    EXPECT_EQ(server.summaries, QStringList{QStringLiteral("Tacta 2.1 is available")});
    EXPECT_TRUE(server.actions.contains(QStringLiteral("default")));

    // Another connection's signal, a click on another notification and another action count for nothing.
    QDBusConnection impostor = bus.connect(QStringLiteral("impostor"));
    // Id and action are both right here, so only the sender sets this apart from the real click.
    impostor.send(actionInvoked(41, QStringLiteral("default")));
    impostor.interface()->serviceOwner(QStringLiteral("org.freedesktop.DBus"));  // a round trip: sent before what follows
    serverBus.send(actionInvoked(7, QStringLiteral("default")));
    serverBus.send(actionInvoked(41, QStringLiteral("other")));
    serverBus.send(actionInvoked(41, QStringLiteral("default")));
    // The bus keeps the order of one connection's messages, so the two wrong clicks have come in
    // before the right one is counted.
    ASSERT_TRUE(waitForNotice([&] { return activated.count() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(activated.count(), 1);

    // A second one replaces the first.
    notification.show(QStringLiteral("2.2"));
    ASSERT_TRUE(waitForNotice([&] { return server.summaries.size() == 2; }));
    EXPECT_EQ(server.replaces.last(), 41u);
}

}  // namespace

#include "UpdateNotificationTest.moc"
