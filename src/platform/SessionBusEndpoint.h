#pragma once

#include "platform/InstanceChannel.h"

#include <QDBusContext>
#include <QObject>

namespace tacta {

// The object the running copy exports; each call becomes one request.
class SessionBusEndpoint final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tacta.Tacta")
public:
    explicit SessionBusEndpoint(InstanceChannel* channel);

public Q_SLOTS:
    Q_SCRIPTABLE void Activate();
    Q_SCRIPTABLE void ToggleSound();

private:
    void accept(InstanceRequest request);

    InstanceChannel* m_channel;
};

}  // namespace tacta
