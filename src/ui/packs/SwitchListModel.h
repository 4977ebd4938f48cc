#pragma once

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "model/PackInfo.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace tacta {

class PackCatalog;

// The compact list of every pack: switch packs under a header per kind, then
// the fun packs under their own header. Choosing a switch makes it the active
// profile's base switch; choosing a fun pack puts it on or takes it off.
// Rows are made once from the catalogue; checkmarks and tooltips follow the
// profiles. Made in QML, it shows nothing until `app` (required) is
// set. Main thread.
class SwitchListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,  // "header", "switch" or "fun"
        TitleRole,
        PackIdRole,
        SwatchRole,
        CheckedRole,
        HelpRole,
    };
    Q_ENUM(Role)

    // QML: rows and state come from `app`.
    explicit SwitchListModel(QObject* parent = nullptr);
    SwitchListModel(AppState* state, PackCatalog& catalog, QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);

    // A click on a pack row (headers do nothing).
    Q_INVOKABLE void activate(int row);

Q_SIGNALS:
    void appChanged();
    void stateChanged();
    void countChanged();

private:
    enum class Kind { Header, Switch, Fun };
    struct Row {
        Kind kind;
        QString title;
        PackInfo pack;
    };

    void load(PackCatalog& catalog);
    void refresh();

    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    PackCatalog* m_catalog = nullptr;
    QList<Row> m_rows;
};

}  // namespace tacta
