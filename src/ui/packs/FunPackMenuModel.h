#pragma once

#include "model/PackInfo.h"

#include <QAbstractListModel>
#include <QList>

namespace tacta {

class AppState;
class PackCatalog;

// The items of the "Fun pack" menu: one per fun pack, checked while the pack
// is on for the active profile, and the reset of Return, Space and Backspace.
// Main thread.
class FunPackMenuModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { PackIdRole = Qt::UserRole + 1, TitleRole, CheckedRole };
    Q_ENUM(Role)

    FunPackMenuModel(AppState& state, PackCatalog& catalog, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_packs.size()); }

    Q_INVOKABLE void toggle(int row);
    // Takes every own sound off Return, Space and Backspace of the active profile.
    Q_INVOKABLE void resetFunKeys();

private:
    void refresh();

    AppState& m_state;
    PackCatalog& m_catalog;
    QList<PackInfo> m_packs;
};

}  // namespace tacta
