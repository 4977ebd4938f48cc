#include "ui/packs/SwitchListModel.h"

#include "app/AppState.h"
#include "app/FollowState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "ui/packs/PackRowRules.h"

namespace tacta {

SwitchListModel::SwitchListModel(QObject* parent) : QAbstractListModel(parent) {}

SwitchListModel::SwitchListModel(AppState* state, PackCatalog& catalog, QObject* parent) : QAbstractListModel(parent)
{
    load(catalog);
    setState(state);
}

void SwitchListModel::setApp(ViewContext* app)
{
    if (app == m_app || !app)
        return;
    m_app = app;
    load(app->catalog);
    if (!m_state)
        setState(app->state);
    Q_EMIT appChanged();
}

void SwitchListModel::load(PackCatalog& catalog)
{
    beginResetModel();
    m_catalog = &catalog;
    m_rows.clear();
    const std::shared_ptr<const PackCatalog::Contents> contents = catalog.load();
    for (const auto& [type, packs] : PackCatalog::byType(contents->switches)) {
        m_rows.append({Kind::Header, packs::sectionTitle(type), {}});
        for (const PackInfo& pack : packs)
            m_rows.append({Kind::Switch, QString::fromStdString(pack.manifest.name), pack});
    }
    if (!contents->fun.empty()) {
        m_rows.append({Kind::Header, packs::kFunSectionTitle, {}});
        for (const PackInfo& pack : contents->fun)
            m_rows.append({Kind::Fun, QString::fromStdString(pack.manifest.name), pack});
    }
    endResetModel();
    Q_EMIT countChanged();
}

void SwitchListModel::setState(AppState* state)
{
    if (followProfiles(m_state, state, this, &SwitchListModel::refresh))
        Q_EMIT stateChanged();
}

int SwitchListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SwitchListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return row.kind == Kind::Header ? QStringLiteral("header")
               : row.kind == Kind::Switch ? QStringLiteral("switch")
                                          : QStringLiteral("fun");
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case PackIdRole:
        return QString::fromStdString(row.pack.id());
    case SwatchRole:
        return QString::fromStdString(row.pack.manifest.swatch);
    case CheckedRole:
    case HelpRole: {
        if (row.kind == Kind::Header || !m_state)
            return role == CheckedRole ? QVariant(false) : QVariant(QString());
        const Profile active = m_state->activeProfile();
        if (row.kind == Kind::Switch) {
            const bool base = packs::isBaseSwitch(active, row.pack.id());
            return role == CheckedRole ? QVariant(base) : QVariant(packs::switchRowHelp(row.pack.manifest, base));
        }
        const bool on = packs::isFunPackOn(active, m_catalog->pack(row.pack.id()));
        return role == CheckedRole ? QVariant(on) : QVariant(packs::funRowHelp(row.pack.manifest, on));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> SwitchListModel::roleNames() const
{
    return {
        {KindRole, "kind"},       {TitleRole, "title"},     {PackIdRole, "packId"},
        {SwatchRole, "swatch"},   {CheckedRole, "checked"}, {HelpRole, "help"},
    };
}

void SwitchListModel::activate(int row)
{
    if (!m_state || row < 0 || row >= m_rows.size())
        return;
    const Row& chosen = m_rows.at(row);
    const QString packId = QString::fromStdString(chosen.pack.id());
    if (chosen.kind == Kind::Switch)
        m_state->setBasePack(m_state->activeProfile().id, packId);
    else if (chosen.kind == Kind::Fun)
        m_state->toggleFunPack(packId);
}

void SwitchListModel::refresh()
{
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {CheckedRole, HelpRole});
}

}  // namespace tacta
