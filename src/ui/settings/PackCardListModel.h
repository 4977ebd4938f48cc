#pragma once

#include "model/PackInfo.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tacta {

class AppState;
class PackCatalog;

// The cards of the Sounds page's library for one type filter. A card is
// active when its switch is the active profile's base switch, or its fun pack
// is on. Main thread.
class PackCardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Sounds page makes its cards.")
    Q_PROPERTY(int count READ rowCountProperty NOTIFY countChanged)
public:
    enum Role { PackIdRole = Qt::UserRole + 1, NameRole, TypeNameRole, TypeColorRole, DescriptionRole, SwatchRole,
                ActiveRole, FunRole };

    // Empty until attached.
    explicit PackCardListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    PackCardListModel(AppState& state, PackCatalog& catalog, QObject* parent = nullptr);
    // Follows another state and catalogue from now on.
    void attach(AppState& state, PackCatalog& catalog);

    void setFilter(std::optional<PackType> filter);
    const std::vector<PackInfo>& packs() const { return m_packs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int rowCountProperty() const { return int(m_packs.size()); }

Q_SIGNALS:
    void countChanged();

private:
    void profilesChanged();

    AppState* m_state = nullptr;
    PackCatalog* m_catalog = nullptr;
    std::optional<PackType> m_filter;
    std::vector<PackInfo> m_packs;
};

}  // namespace tacta
