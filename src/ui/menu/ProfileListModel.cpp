#include "ui/menu/ProfileListModel.h"

#include "app/AppState.h"
#include "app/FollowState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"

namespace tacta {

ProfileListModel::ProfileListModel(QObject* parent) : QAbstractListModel(parent) {}

ProfileListModel::ProfileListModel(AppState* state, PackCatalog& catalog, QObject* parent)
    : QAbstractListModel(parent), m_catalog(&catalog)
{
    setState(state);
}

void ProfileListModel::setApp(ViewContext* app)
{
    if (app == m_app || !app)
        return;
    m_app = app;
    m_catalog = &app->catalog;
    if (!m_state)
        setState(app->state);
    Q_EMIT appChanged();
}

void ProfileListModel::setState(AppState* state)
{
    if (followProfiles(m_state, state, this, &ProfileListModel::reload, &ProfileListModel::recheck))
        Q_EMIT stateChanged();
}

int ProfileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ProfileListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Profile& profile = m_state->profiles().at(index.row());
    switch (role) {
    case ProfileIdRole:
        return profile.id;
    case Qt::DisplayRole:
    case NameRole:
        return profile.name;
    case CheckedRole:
        // Exactly the stored id: an id naming no profile checks no row.
        return profile.id == m_state->activeProfileId();
    case CaptionRole: {
        const std::optional<PackInfo> pack = m_catalog ? m_catalog->pack(profile.basePack.toStdString()) : std::nullopt;
        return pack ? QString::fromStdString(pack->manifest.name) : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ProfileListModel::roleNames() const
{
    return {{ProfileIdRole, "profileId"}, {NameRole, "name"}, {CheckedRole, "checked"}, {CaptionRole, "caption"}};
}

void ProfileListModel::select(int row)
{
    if (m_state && row >= 0 && row < m_count)
        m_state->setActiveProfileId(m_state->profiles().at(row).id);
}

void ProfileListModel::editProfiles()
{
    if (m_state)
        m_state->openSettings(SettingsTab::Keyboard);
}

void ProfileListModel::reload()
{
    // Profiles are few; a reset keeps rows and ids in step whatever changed.
    beginResetModel();
    const int before = m_count;
    m_count = m_state ? int(m_state->profiles().size()) : 0;
    endResetModel();
    if (before != m_count)
        Q_EMIT countChanged();
}

void ProfileListModel::recheck()
{
    if (m_count > 0)
        Q_EMIT dataChanged(index(0), index(m_count - 1), {CheckedRole});
}

}  // namespace tacta
