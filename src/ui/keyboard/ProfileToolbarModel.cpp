#include "ui/keyboard/ProfileToolbarModel.h"

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "ui/keyboard/ProfileNaming.h"

namespace tacta {

// --- ProfilePickerModel ---

int ProfilePickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ProfilePickerModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& row = m_rows[index.row()];
    switch (role) {
    case IdRole: return row.first;
    case NameRole:
    case Qt::DisplayRole: return row.second;
    default: return {};
    }
}

QHash<int, QByteArray> ProfilePickerModel::roleNames() const
{
    return {{IdRole, "profileId"}, {NameRole, "name"}, {Qt::DisplayRole, "display"}};
}

void ProfilePickerModel::setProfiles(const QList<Profile>& profiles)
{
    QList<QPair<QString, QString>> rows;
    for (const Profile& p : profiles)
        rows.append({p.id, p.name});
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int ProfilePickerModel::indexOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].first == id)
            return int(i);
    }
    return -1;
}

QString ProfilePickerModel::idAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].first : QString(); }

// --- BasePackListModel ---

int BasePackListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant BasePackListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case IdRole: return row.id;
    case NameRole:
    case Qt::DisplayRole: return row.name;
    case IsHeaderRole: return row.id.isEmpty();
    default: return {};
    }
}

QHash<int, QByteArray> BasePackListModel::roleNames() const
{
    return {{IdRole, "packId"}, {NameRole, "name"}, {IsHeaderRole, "isHeader"}, {Qt::DisplayRole, "display"}};
}

void BasePackListModel::setPacks(const std::vector<PackInfo>& switchPacks)
{
    QList<Row> rows;
    for (const auto& [type, packs] : PackCatalog::byType(switchPacks)) {
        if (type == PackType::fun)
            continue;
        const std::string_view raw = packTypeRawValue(type);
        QString heading = QString::fromLatin1(raw.data(), qsizetype(raw.size()));
        if (!heading.isEmpty())
            heading[0] = heading[0].toUpper();
        rows.append({QString(), heading});
        for (const PackInfo& pack : packs)
            rows.append({QString::fromStdString(pack.id()), QString::fromStdString(pack.manifest.name)});
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int BasePackListModel::indexOf(const QString& packId) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].id.isEmpty() && m_rows[i].id == packId)
            return int(i);
    }
    return -1;
}

QString BasePackListModel::idAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row].id : QString(); }

int BasePackListModel::packRowToward(int row, int from) const
{
    const int step = row < from ? -1 : 1;
    for (int at = row; at >= 0 && at < m_rows.size(); at += step) {
        if (!m_rows[at].id.isEmpty())
            return at;
    }
    return -1;
}

// --- ProfileToolbarModel ---

ProfileToolbarModel::ProfileToolbarModel(KeyboardServices services, QObject* parent)
    : QObject(parent)
{
    setServices(std::move(services));
}

void ProfileToolbarModel::setServices(KeyboardServices services)
{
    if (m_services.state)
        disconnect(m_services.state, nullptr, this, nullptr);
    m_services = std::move(services);
    m_basePacks.setPacks(m_services.switchPacks ? m_services.switchPacks() : std::vector<PackInfo>{});
    if (AppState* state = m_services.state) {
        connect(state, &AppState::profilesChanged, this, &ProfileToolbarModel::refresh);
        connect(state, &AppState::activeProfileIdChanged, this, &ProfileToolbarModel::refresh);
    }
    closeSheet();
    closeDelete();
    refresh();
}

void ProfileToolbarModel::refresh()
{
    m_profiles.setProfiles(m_services.state ? m_services.state->profiles() : QList<Profile>{});
    Q_EMIT stateChanged();
    if (!m_sheet.isEmpty())
        Q_EMIT sheetChanged();
}

std::optional<Profile> ProfileToolbarModel::profile(const QString& id) const
{
    if (!m_services.state)
        return std::nullopt;
    for (const Profile& p : m_services.state->profiles()) {
        if (p.id == id)
            return p;
    }
    return std::nullopt;
}

int ProfileToolbarModel::activeIndex() const
{
    return m_services.state ? m_profiles.indexOf(m_services.state->activeProfile().id) : -1;
}

void ProfileToolbarModel::setActiveIndex(int row)
{
    const QString id = m_profiles.idAt(row);
    if (!id.isEmpty() && m_services.state)
        m_services.state->setActiveProfileId(id);
}

int ProfileToolbarModel::baseIndex() const
{
    return m_services.state ? m_basePacks.indexOf(m_services.state->activeProfile().basePack) : -1;
}

void ProfileToolbarModel::setBaseIndex(int row)
{
    if (!m_services.state)
        return;
    // The closed box's arrow keys step onto headings too: they go on to the
    // next pack that way, and where none is left the box shows the base again.
    const QString packId = m_basePacks.idAt(m_basePacks.packRowToward(row, baseIndex()));
    const QString profileId = m_services.state->activeProfile().id;
    if (!packId.isEmpty() && packId != m_services.state->activeProfile().basePack)
        m_services.state->setBasePack(profileId, packId);
    else
        Q_EMIT stateChanged();
}

bool ProfileToolbarModel::canDelete() const { return m_services.state && m_services.state->profiles().size() >= 2; }

QString ProfileToolbarModel::sheetTitle() const
{
    if (m_sheet == u"rename")
        return QStringLiteral("Rename Profile");
    if (m_sheet == u"duplicate")
        return QStringLiteral("Duplicate Profile");
    return QStringLiteral("New Profile");
}

QString ProfileToolbarModel::commitLabel() const
{
    return m_sheet == u"rename" ? QStringLiteral("Rename") : QStringLiteral("Create");
}

void ProfileToolbarModel::setDraftName(const QString& name)
{
    if (name == m_draftName)
        return;
    m_draftName = name;
    Q_EMIT sheetChanged();
}

std::optional<QString> ProfileToolbarModel::problem() const
{
    const bool needsTarget = m_sheet == u"rename" || m_sheet == u"duplicate";
    if (needsTarget && !profile(m_sheetTarget))
        return QStringLiteral("This profile no longer exists.");
    const std::optional<QString> except = m_sheet == u"rename" ? std::optional(m_sheetTarget) : std::nullopt;
    return Profile::nameProblem(m_draftName, m_services.state ? m_services.state->profiles() : QList<Profile>{}, except);
}

void ProfileToolbarModel::openSheet(const QString& kind)
{
    if ((kind != u"new" && kind != u"rename" && kind != u"duplicate") || !m_services.state)
        return;
    const Profile active = m_services.state->activeProfile();
    const QList<Profile>& profiles = m_services.state->profiles();
    m_sheetTarget = active.id;
    if (kind == u"new")
        m_draftName = uniqueProfileName(QStringLiteral("New Profile"), profiles);
    else if (kind == u"rename")
        m_draftName = active.name;
    else
        m_draftName = duplicateProfileName(active.name, profiles);
    m_sheet = kind;
    Q_EMIT sheetChanged();
}

bool ProfileToolbarModel::commit()
{
    if (m_sheet.isEmpty() || problem() || !m_services.state)
        return false;
    const QString name = m_draftName.trimmed();
    AppState* state = m_services.state;
    if (m_sheet == u"new")
        state->addProfile(name);
    else if (m_sheet == u"rename")
        state->renameProfile(m_sheetTarget, name);
    else
        state->addProfile(name, profile(m_sheetTarget));
    closeSheet();
    return true;
}

void ProfileToolbarModel::closeSheet()
{
    if (m_sheet.isEmpty())
        return;
    m_sheet.clear();
    Q_EMIT sheetChanged();
}

QString ProfileToolbarModel::deleteMessage() const
{
    return QStringLiteral("Its per-key sounds are removed. Your own recordings stay in My Sounds.");
}

void ProfileToolbarModel::openDelete()
{
    if (!canDelete())
        return;
    const Profile active = m_services.state->activeProfile();
    m_deleteTarget = active.id;
    m_deleteTitle = QStringLiteral("Delete the profile “%1”?").arg(active.name);
    Q_EMIT deleteChanged();
}

void ProfileToolbarModel::confirmDelete()
{
    if (!m_deleteTarget)
        return;
    const QString target = *m_deleteTarget;
    closeDelete();
    if (profile(target))  // none without a state
        m_services.state->deleteProfile(target);
}

void ProfileToolbarModel::closeDelete()
{
    if (!m_deleteTarget)
        return;
    m_deleteTarget.reset();
    Q_EMIT deleteChanged();
}

}  // namespace tacta
