#pragma once

#include "model/PackInfo.h"
#include "ui/design/ContextListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tacta {

class PackCatalog;

// The items of the "Fun pack" menu: one per fun pack, checked while the pack
// is on for the active profile, and the reset of Return, Space and Backspace.
// Made in QML, it shows nothing until `app` (required) is set. Main thread.
class FunPackMenuModel : public tacta::ContextListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { PackIdRole = Qt::UserRole + 1, TitleRole, CheckedRole };
    Q_ENUM(Role)

    explicit FunPackMenuModel(QObject* parent = nullptr);
    FunPackMenuModel(AppState* state, PackCatalog& catalog, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void toggle(int row);
    // Takes every own sound off Return, Space and Backspace of the active profile.
    Q_INVOKABLE void resetFunKeys();

private:
    void loadRows(PackCatalog& catalog) override;
    void onProfiles() override;

    QList<PackInfo> m_packs;
};

}  // namespace tacta
