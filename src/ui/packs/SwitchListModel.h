#pragma once

#include "model/PackInfo.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>
#include <memory>

namespace tacta {

class AppState;
class PackCatalog;

// The compact list of every pack: switch packs under a header per kind, then
// the fun packs under their own header. Choosing a switch makes it the active
// profile's base switch; choosing a fun pack puts it on or takes it off.
// Rows are made once from the catalogue; checkmarks and tooltips follow the
// profiles. Main thread.
class SwitchListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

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

    SwitchListModel(AppState& state, PackCatalog& catalog, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    // A click on a pack row (headers do nothing).
    Q_INVOKABLE void activate(int row);

private:
    enum class Kind { Header, Switch, Fun };
    struct Row {
        Kind kind;
        QString title;
        PackInfo pack;
    };

    void refresh();

    AppState& m_state;
    PackCatalog& m_catalog;
    QList<Row> m_rows;
};

}  // namespace tacta
