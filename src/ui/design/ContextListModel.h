#pragma once

#include "app/AppState.h"
#include "app/ViewContext.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tacta {

class PackCatalog;

// A list made in QML over the application's objects: `app` (required) is set
// once while the view is made; the rows are then loaded from its catalogue
// and its state is followed, unless `state` was given first. Made without a
// context (tests), a subclass calls attach(). `count` follows the rows
// whatever changes them. Subclasses name it in full (`public
// tacta::ContextListModel`): Qt 6.4's type registrar does not find an
// unqualified base, and QML tools would then not see these properties.
// Main thread.
class ContextListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

    AppState* state() const { return m_state; }
    void setState(AppState* state);

    int count() const { return rowCount(); }

Q_SIGNALS:
    void appChanged();
    void stateChanged();
    void countChanged();

protected:
    explicit ContextListModel(QObject* parent = nullptr);

    // Without a context: rows from `catalog`, then `state` followed.
    void attach(AppState* state, PackCatalog& catalog);
    // The catalogue the rows came from; null before attaching.
    PackCatalog* catalog() const { return m_catalog; }

    // Takes what else the model needs from the context, before the rows load.
    virtual void useContext(ViewContext& app) { Q_UNUSED(app); }
    // Makes the rows from `catalog`; runs inside a model reset.
    virtual void loadRows(PackCatalog& catalog) { Q_UNUSED(catalog); }
    // Runs when a state is followed and whenever its profiles change.
    virtual void onProfiles() = 0;
    // Another profile became the active one.
    virtual void onActiveProfile() { onProfiles(); }

private:
    void load(PackCatalog& catalog);
    void updateCount();

    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    PackCatalog* m_catalog = nullptr;
    int m_count = 0;
};

}  // namespace tacta
