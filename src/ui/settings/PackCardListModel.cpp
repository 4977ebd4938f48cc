/*
 * Serves pack cards from m_packs, a list taken from the catalogue for one filter, while the active
 * mark is worked out from the state at each read. Attaching and changing the filter both reload
 * the list through setFilter; a profile change only refreshes the marks.
 */
#include "ui/settings/PackCardListModel.h"

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "ui/packs/PackRowRules.h"
#include "ui/settings/SoundsTexts.h"

namespace tacta {

PackCardListModel::PackCardListModel(AppState& state, PackCatalog& catalog, QObject* parent)
    : QAbstractListModel(parent)
{
    attach(state, catalog);
}

void PackCardListModel::attach(AppState& state, PackCatalog& catalog)
{
    // Attaching again to the same state would otherwise connect twice and repeat each update.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = &state;
    m_catalog = &catalog;
    connect(m_state, &AppState::profilesChanged, this, &PackCardListModel::profilesChanged);
    connect(m_state, &AppState::activeProfileIdChanged, this, &PackCardListModel::profilesChanged);
    // Fills the list under the filter already held, including one set before the first attach.
    setFilter(m_filter);
}

void PackCardListModel::setFilter(std::optional<PackType> filter)
{
    m_filter = filter;
    if (!m_catalog)
        return;
    const auto contents = m_catalog->load();
    beginResetModel();
    m_packs = settings::visiblePacks(contents->switches, contents->fun, filter);
    endResetModel();
    Q_EMIT countChanged();
}

void PackCardListModel::profilesChanged()
{
    // An empty list has no last row: index(-1) would be invalid. The profile affects only the
    // mark, so the rows stay and views keep their place.
    if (!m_packs.empty())
        Q_EMIT dataChanged(index(0), index(int(m_packs.size()) - 1), {ActiveRole});
}

int PackCardListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_packs.size());
}

QVariant PackCardListModel::data(const QModelIndex& index, int role) const
{
    // Also guards the pointers below: rows exist only after attach has set m_state and m_catalog.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PackInfo& pack = m_packs[size_t(index.row())];
    const PackManifest& m = pack.manifest;
    switch (role) {
    case PackIdRole: return QString::fromStdString(m.id);
    case Qt::DisplayRole:
    case NameRole: return QString::fromStdString(m.name);
    case TypeNameRole: return settings::packTypeName(m.type);
    case TypeColorRole: return settings::packTypeColor(m.type);
    case DescriptionRole: return QString::fromStdString(m.description);
    case SwatchRole: return QString::fromStdString(m.swatch);
    case FunRole: return m.type == PackType::fun;
    case ActiveRole: {
        const Profile active = m_state->activeProfile();
        // Several fun packs are tested against the whole pack, a switch just by its id against the
        // profile's base switch.
        if (m.type == PackType::fun)
            return packs::isFunPackOn(active, m_catalog->pack(m.id));
        return packs::isBaseSwitch(active, m.id);
    }
    default: return {};
    }
}

QHash<int, QByteArray> PackCardListModel::roleNames() const
{
    return {{PackIdRole, "packId"},           {NameRole, "name"},     {TypeNameRole, "typeName"},
            {TypeColorRole, "typeColor"},     {DescriptionRole, "description"}, {SwatchRole, "swatch"},
            {ActiveRole, "active"},           {FunRole, "fun"}};
}

}  // namespace tacta
