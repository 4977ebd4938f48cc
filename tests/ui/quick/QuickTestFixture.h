#pragma once

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "app/ViewContext.h"
#include "PhysicalKeys.h"

#include <QObject>

#include <memory>

class QQmlEngine;

namespace tacta::test {

// Gives every Qt Quick test file the Tacta modules and, as the context
// property `viewContext`, a view context with an application state of its own,
// and as `physicalKeys` key presses that carry a scan code.
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    QuickTestSetup();
    ~QuickTestSetup() override;

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine* engine);

private:
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<PackCatalog> m_catalog;
    std::unique_ptr<ViewContext> m_context;
    PhysicalKeys m_physicalKeys;
};

}  // namespace tacta::test
