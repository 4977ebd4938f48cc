/*
 * Shows switch packs and fun packs in one flat list with header rows between the sections, and
 * turns a click into a change of the active profile. loadRows() copies names and packs out of the
 * catalogue, while check marks and help texts are worked out in data() from the profile at that
 * moment. activate() writes to the app state and does not touch the rows; onProfiles() is what
 * makes views read the profile-dependent roles again.
 */
#include "ui/packs/SwitchListModel.h"

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "ui/packs/PackRowRules.h"

namespace tacta {

SwitchListModel::SwitchListModel(QObject* parent) : ContextListModel(parent) {}

SwitchListModel::SwitchListModel(AppState* state, PackCatalog& catalog, QObject* parent) : ContextListModel(parent)
{
    attach(state, catalog);
}

void SwitchListModel::loadRows(PackCatalog& catalog)
{
    m_rows.clear();
    // Held for the whole function, so the contents stay alive while both loops read from them.
    const std::shared_ptr<const PackCatalog::Contents> contents = catalog.load();
    for (const auto& [type, packs] : PackCatalog::byType(contents->switches)) {
        // A header carries a default-made pack, which is what its id and swatch roles read from.
        m_rows.append({Kind::Header, packs::sectionTitle(type), {}});
        for (const PackInfo& pack : packs)
            m_rows.append({Kind::Switch, QString::fromStdString(pack.manifest.name), pack});
    }
    // Without fun packs the section is left out, so no header stands over nothing.
    if (!contents->fun.empty()) {
        m_rows.append({Kind::Header, packs::kFunSectionTitle, {}});
        for (const PackInfo& pack : contents->fun)
            m_rows.append({Kind::Fun, QString::fromStdString(pack.manifest.name), pack});
    }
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
    case HelpRole:
    case DescriptionRole: {
        // Headers, and rows read before there is a state, still answer with the role's own type,
        // false or an empty string, so bindings do not receive an undefined value.
        if (row.kind == Kind::Header || !state())
            return role == CheckedRole ? QVariant(false) : QVariant(QString());
        const Profile active = state()->activeProfile();
        if (row.kind == Kind::Switch) {
            const bool base = packs::isBaseSwitch(active, row.pack.id());
            return role == CheckedRole ? QVariant(base) : QVariant(packs::switchRowHelp(row.pack.manifest, base));
        }
        // Looked up by id again instead of using the row's copy: a pack the catalogue does not
        // return counts as off, even while its row is still listed.
        const bool on = packs::isFunPackOn(active, catalog()->pack(row.pack.id()));
        if (role == CheckedRole)
            return on;
        return role == HelpRole ? packs::funRowHelp(row.pack.manifest, on)
                                : packs::funRowDescription(row.pack.manifest, on);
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
        {DescriptionRole, "description"},
    };
}

void SwitchListModel::activate(int row)
{
    AppState* followed = state();
    // Clicks before the state is set, or on a row that does not exist, are ignored.
    if (!followed || row < 0 || row >= m_rows.size())
        return;
    const Row& chosen = m_rows.at(row);
    const QString packId = QString::fromStdString(chosen.pack.id());
    // A header matches neither branch and so does nothing. Picking a switch replaces the base
    // pack, so picking it twice changes nothing more, whereas a fun pack toggles with each click.
    if (chosen.kind == Kind::Switch)
        followed->setBasePack(followed->activeProfile().id, packId);
    else if (chosen.kind == Kind::Fun)
        followed->toggleFunPack(packId);
}

void SwitchListModel::onProfiles()
{
    // Titles, ids and swatches come from the loaded rows and do not depend on the profile, so just
    // these three roles are reported. The guard avoids invalid indexes on an empty list.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {CheckedRole, HelpRole, DescriptionRole});
}

}  // namespace tacta
