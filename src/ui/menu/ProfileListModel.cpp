/*
 * Presents the state's profiles as a flat list and passes the user's choices back to the state.
 * Rows are read live from the state, while their number is cached in m_count by onProfiles(). A
 * change of the active profile only refreshes the check marks.
 */
#include "ui/menu/ProfileListModel.h"

#include "app/AppState.h"
#include "model/PackCatalog.h"

namespace tacta {

ProfileListModel::ProfileListModel(QObject* parent) : ContextListModel(parent) {}

ProfileListModel::ProfileListModel(AppState* state, PackCatalog& catalog, QObject* parent) : ContextListModel(parent)
{
    attach(state, catalog);
}

int ProfileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ProfileListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against m_count, which is 0 until onProfiles() has seen a state, so no
    // row passes before then.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Profile& profile = state()->profiles().at(index.row());
    switch (role) {
    case ProfileIdRole:
        return profile.id;
    case Qt::DisplayRole:
    case NameRole:
        return profile.name;
    case CheckedRole:
        // Exactly the stored id: an id naming no profile checks no row.
        return profile.id == state()->activeProfileId();
    case CaptionRole: {
        // Without a catalogue, or with a base pack it does not know, the caption is empty.
        const std::optional<PackInfo> pack = catalog() ? catalog()->pack(profile.basePack.toStdString()) : std::nullopt;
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
    // The row comes from QML, so it is checked before at() is used on it.
    if (state() && row >= 0 && row < m_count)
        state()->setActiveProfileId(state()->profiles().at(row).id);
}

void ProfileListModel::editProfiles()
{
    if (state())
        state()->openSettings(SettingsTab::Keyboard);
}

void ProfileListModel::onProfiles()
{
    // Profiles are few; a reset keeps rows and ids in step whatever changed.
    beginResetModel();
    // Changed only between begin and end of the reset, as views must not see a new row count
    // unannounced.
    m_count = state() ? int(state()->profiles().size()) : 0;
    endResetModel();
}

void ProfileListModel::onActiveProfile()
{
    // The previously active row is not remembered, so the check mark is refreshed on all rows. An
    // empty list has no last row to name.
    if (m_count > 0)
        Q_EMIT dataChanged(index(0), index(m_count - 1), {CheckedRole});
}

}  // namespace tacta
