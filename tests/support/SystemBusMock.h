#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tacta::test {

class PrivateSessionBus;

// python3-dbusmock serving a system-bus service on a private bus, for as long
// as this object lives.
class SystemBusMock {
public:
    // `arguments` follow "python3 -m dbusmock --system"; ready once `service`
    // shows on the bus, as `control` (a connection to it) sees.
    SystemBusMock(const PrivateSessionBus& bus, const QDBusConnection& control, const QString& service,
                  const QStringList& arguments);
    ~SystemBusMock();
    SystemBusMock(const SystemBusMock&) = delete;
    SystemBusMock& operator=(const SystemBusMock&) = delete;

    bool isReady() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

}  // namespace tacta::test
