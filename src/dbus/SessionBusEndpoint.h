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
    // As org.freedesktop.Application.Activate: platform data with
    // "activation-token" and "desktop-startup-id".
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    Q_SCRIPTABLE void ToggleSound();

private:
    void accept(InstanceRequest request, const QVariantMap& platformData = {});

    InstanceChannel* m_channel;
};

}  // namespace tacta
