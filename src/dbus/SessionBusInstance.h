#pragma once

#include "platform/InstanceChannel.h"

#include <QDBusConnection>

class QDBusServiceWatcher;

namespace tacta {

class SessionBusEndpoint;

// The D-Bus face of the running copy: the session name (org.tacta.Tacta) with
// the object /org/tacta/Tacta and its methods Activate and ToggleSound on the
// interface of the same name. Only callers of this user are served.
class SessionBusInstance final : public InstanceChannel {
    Q_OBJECT
public:
    static inline const QString kObjectPath = QStringLiteral("/org/tacta/Tacta");
    static inline const QString kInterface = QStringLiteral("org.tacta.Tacta");

    SessionBusInstance(QDBusConnection connection, QString serviceName, QObject* parent = nullptr);
    ~SessionBusInstance() override;

    Claim claim() override;
    // Asks the bus who holds the name, claiming nothing.
    Claim look() override;
    std::optional<qint64> ownerPid() const override;
    bool send(InstanceRequest request, std::chrono::milliseconds timeout) override;
    void claimWhenFree() override;

private:
    QDBusConnection m_connection;
    QString m_serviceName;
    SessionBusEndpoint* m_endpoint = nullptr;
    QDBusServiceWatcher* m_freeWatcher = nullptr;
    bool m_owned = false;
};

}  // namespace tacta
