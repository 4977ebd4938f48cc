/*
 * Defers one check to the event loop and, if it passes, calls the accessibility bridge's
 * enabledChanged by name, since the bridge's class has no public header. Each unmet condition ends
 * the work without a message; only success is logged.
 */
#include "AccessibilityGivenBus.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace tacta {

void turnOnAccessibilityOnGivenBus()
{
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    // The zero timer fires once the event loop runs. With the application as context, the call is
    // dropped if the application goes first.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
        QPlatformAccessibility* accessibility = integration ? integration->accessibility() : nullptr;
        // QPlatformAccessibility is no QObject, hence the cast across. It gives null for null, so
        // testing the bridge first also guards accessibility->isActive().
        auto* bridge = dynamic_cast<QObject*>(accessibility);
        if (!bridge || !bridge->inherits("QSpiAccessibleBridge") || accessibility->isActive())
            return;
        // The connection the bridge made to the named bus; none: nothing to turn on.
        if (!QDBusConnection(QStringLiteral("a11y")).isConnected())
            return;
        if (QMetaObject::invokeMethod(bridge, "enabledChanged", Q_ARG(bool, true)))
            qCInfo(lcApp, "Accessibility turned on for the bus AT_SPI_BUS_ADDRESS names");
    });
}

}  // namespace tacta
