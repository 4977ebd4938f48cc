#pragma once

#include "app/AppState.h"
#include "model/PackInfo.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tacta {

class PackCatalog;

// The items of the "Fun pack" menu: one per fun pack, checked while the pack
// is on for the active profile, and the reset of Return, Space and Backspace.
// Main thread.
class FunPackMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { PackIdRole = Qt::UserRole + 1, TitleRole, CheckedRole };
    Q_ENUM(Role)

    explicit FunPackMenuModel(QObject* parent = nullptr);
    FunPackMenuModel(AppState* state, PackCatalog& catalog, QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_packs.size()); }

    Q_INVOKABLE void toggle(int row);
    // Takes every own sound off Return, Space and Backspace of the active profile.
    Q_INVOKABLE void resetFunKeys();

Q_SIGNALS:
    void stateChanged();

private:
    void refresh();

    QPointer<AppState> m_state;
    PackCatalog& m_catalog;
    QList<PackInfo> m_packs;
};

}  // namespace tacta
