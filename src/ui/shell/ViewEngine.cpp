#include "ui/design/AccessibleEnabledState.h"
#include "ViewEngine.h"

#include "ui/design/Theme.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace tacta {

void prepareViews()
{
    static const bool done = [] {
        // Fusion draws with the palette, which Theme keeps light or dark as the desktop asks.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
            QQuickStyle::setStyle(QStringLiteral("Fusion"));
        Theme::instance();
        installAccessibleEnabledState();
        return true;
    }();
    Q_UNUSED(done);
}

void addViewImportPaths(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

std::unique_ptr<QQmlEngine> makeViewEngine()
{
    prepareViews();
    auto engine = std::make_unique<QQmlEngine>();
    addViewImportPaths(*engine);
    return engine;
}

}  // namespace tacta
