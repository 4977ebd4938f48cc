/*
 * Shows the catalog's fun packs as checkable menu rows. The packs are copied by loadRows, but the
 * check mark is not stored: data works it out from the active profile on each request, so
 * onProfiles only has to announce that CheckedRole changed. The actions go to the application
 * state and leave the rows here alone.
 */
#include "ui/packs/FunPackMenuModel.h"

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "ui/packs/PackRowRules.h"

namespace tacta {

FunPackMenuModel::FunPackMenuModel(QObject* parent) : ContextListModel(parent) {}

FunPackMenuModel::FunPackMenuModel(AppState* state, PackCatalog& catalog, QObject* parent) : ContextListModel(parent)
{
    attach(state, catalog);
}

void FunPackMenuModel::loadRows(PackCatalog& catalog)
{
    m_packs.clear();
    for (const PackInfo& pack : catalog.load()->fun)
        m_packs.append(pack);
}

int FunPackMenuModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_packs.size());
}

QVariant FunPackMenuModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PackInfo& pack = m_packs.at(index.row());
    switch (role) {
    case PackIdRole:
        return QString::fromStdString(pack.id());
    case Qt::DisplayRole:
    case TitleRole:
        return QString::fromStdString(pack.manifest.name);
    case CheckedRole:
        // Without a state the row reads as unchecked.
        return state() && packs::isFunPackOn(state()->activeProfile(), catalog()->pack(pack.id()));
    default:
        return {};
    }
}

QHash<int, QByteArray> FunPackMenuModel::roleNames() const
{
    return {{PackIdRole, "packId"}, {TitleRole, "title"}, {CheckedRole, "checked"}};
}

void FunPackMenuModel::toggle(int row)
{
    // A row outside the list is ignored, so the access by index below stays within bounds.
    if (state() && row >= 0 && row < m_packs.size())
        state()->toggleFunPack(QString::fromStdString(m_packs.at(row).id()));
}

void FunPackMenuModel::resetFunKeys()
{
    if (AppState* followed = state())
        followed->resetFunKeys(followed->activeProfileId());
}

void FunPackMenuModel::onProfiles()
{
    // An empty list has no first or last index to report, so nothing is sent.
    if (!m_packs.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_packs.size()) - 1), {CheckedRole});
}

}  // namespace tacta
