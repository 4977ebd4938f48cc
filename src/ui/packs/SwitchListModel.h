#pragma once

#include "model/PackInfo.h"
#include "ui/design/ContextListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tacta {

class PackCatalog;

// The compact list of every pack: switch packs under a header per kind, then
// the fun packs under their own header. Choosing a switch makes it the active
// profile's base switch; choosing a fun pack puts it on or takes it off.
// Rows are made once from the catalogue; checkmarks and tooltips follow the
// profiles. Made in QML, it shows nothing until `app` (required) is
// set. Main thread.
class SwitchListModel : public tacta::ContextListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        KindRole = Qt::UserRole + 1,  // "header", "switch" or "fun"
        TitleRole,
        PackIdRole,
        SwatchRole,
        CheckedRole,
        HelpRole,
        // What a screen reader says of the row (the tooltip speaks of the mouse).
        DescriptionRole,
    };
    Q_ENUM(Role)

    // QML: rows and state come from `app`.
    explicit SwitchListModel(QObject* parent = nullptr);
    SwitchListModel(AppState* state, PackCatalog& catalog, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A click on a pack row (headers do nothing).
    Q_INVOKABLE void activate(int row);

private:
    enum class Kind { Header, Switch, Fun };
    struct Row {
        Kind kind;
        QString title;
        PackInfo pack;
    };

    void loadRows(PackCatalog& catalog) override;
    void onProfiles() override;

    QList<Row> m_rows;
};

}  // namespace tacta
