/*
 * Builds the state, catalog and view context once the application exists, then exposes the context
 * and the key presses to the QML engine.
 */
#include "QuickTestFixture.h"
#include "model/ResourceDirectory.h"

#include "ui/shell/ViewEngine.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace tacta::test {

QuickTestSetup::QuickTestSetup() = default;
QuickTestSetup::~QuickTestSetup() = default;

void QuickTestSetup::applicationAvailable()
{
    if (!qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
        qputenv("TACTA_RESOURCE_DIR", TACTA_TEST_RESOURCE_DIR);
    prepareViews();
    m_state = std::make_unique<AppState>();
    m_catalog = std::make_unique<PackCatalog>(resourceDirectory());
    m_context = std::make_unique<ViewContext>(*m_catalog);
    m_state->lookUpPacksIn(*m_catalog);
    m_context->state = m_state.get();
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    addViewImportPaths(*engine);
    // The engine does not own an object set as a context property, so this setup has to outlive
    // its use there. applicationAvailable must have run first, or the pointer is null.
    engine->rootContext()->setContextProperty(QStringLiteral("viewContext"), m_context.get());
    engine->rootContext()->setContextProperty(QStringLiteral("physicalKeys"), &m_physicalKeys);
}

}  // namespace tacta::test
