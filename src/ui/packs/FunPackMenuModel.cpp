#include "ui/packs/FunPackMenuModel.h"

#include "app/AppState.h"
#include "app/FollowState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "ui/packs/PackRowRules.h"

namespace tacta {

FunPackMenuModel::FunPackMenuModel(QObject* parent) : QAbstractListModel(parent) {}

FunPackMenuModel::FunPackMenuModel(AppState* state, PackCatalog& catalog, QObject* parent) : QAbstractListModel(parent)
{
    load(catalog);
    setState(state);
}

void FunPackMenuModel::setApp(ViewContext* app)
{
    if (app == m_app || !app)
        return;
    m_app = app;
    load(app->catalog);
    if (!m_state)
        setState(app->state);
    Q_EMIT appChanged();
}

void FunPackMenuModel::load(PackCatalog& catalog)
{
    beginResetModel();
    m_catalog = &catalog;
    m_packs.clear();
    for (const PackInfo& pack : catalog.load()->fun)
        m_packs.append(pack);
    endResetModel();
    Q_EMIT countChanged();
}

void FunPackMenuModel::setState(AppState* state)
{
    if (followProfiles(m_state, state, this, &FunPackMenuModel::refresh))
        Q_EMIT stateChanged();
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
        return m_state && packs::isFunPackOn(m_state->activeProfile(), m_catalog->pack(pack.id()));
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
    if (m_state && row >= 0 && row < m_packs.size())
        m_state->toggleFunPack(QString::fromStdString(m_packs.at(row).id()));
}

void FunPackMenuModel::resetFunKeys()
{
    if (m_state)
        m_state->resetFunKeys(m_state->activeProfileId());
}

void FunPackMenuModel::refresh()
{
    if (!m_packs.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_packs.size()) - 1), {CheckedRole});
}

}  // namespace tacta
