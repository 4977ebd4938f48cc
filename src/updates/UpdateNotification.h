#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace tacta {

// Tells the user about a found update through the desktop's notification
// service (org.freedesktop.Notifications) while no window of ours is open.
// Clicking the notification emits activated(). Signals are taken only from
// the service that owns the name. Main thread.
class UpdateNotification : public QObject {
    Q_OBJECT
public:
    explicit UpdateNotification(QDBusConnection bus, QObject* parent = nullptr);

    // "Tacta <version> is available"; replaces an earlier one of ours.
    void show(const QString& version);
    // The id the service gave the last notification; 0 before any.
    uint shownId() const { return m_id; }

Q_SIGNALS:
    void activated();

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action);

private:
    QDBusConnection m_bus;
    uint m_id = 0;
};

}  // namespace tacta
