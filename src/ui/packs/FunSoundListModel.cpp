/*
 * Lists the single sounds of the catalogue's fun packs as flat rows, a header row followed by that
 * pack's sound rows, and marks which sounds the selected keys carry. loadRows() fills the rows,
 * and the grouping, the entry row and keyboard stepping are all worked out from that flat list on
 * request. Whether a row is chosen is not stored: data() asks the active profile about the current
 * key codes. So a change of codes or of profiles goes through onProfiles(), which tells views to
 * read that role again. Choosing a row writes to the app state and leaves the rows alone.
 */
#include "ui/packs/FunSoundListModel.h"

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "ui/packs/PackRowRules.h"

#include <limits>

namespace tacta {

FunSoundListModel::FunSoundListModel(QObject* parent) : ContextListModel(parent)
{
    announceResets();
}

FunSoundListModel::FunSoundListModel(AppState* state, PackCatalog& catalog, Preview preview, QObject* parent)
    : ContextListModel(parent), m_preview(std::move(preview))
{
    // Connected before attach(), so a reset raised while attaching is already passed on.
    announceResets();
    attach(state, catalog);
}

void FunSoundListModel::announceResets()
{
    // groups, entryRow and chosenRows are computed from the rows but are plain properties, so
    // bindings to them would stay stale after a reset without these signals.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        Q_EMIT groupsChanged();
        Q_EMIT entryRowChanged();
    });
}

void FunSoundListModel::useContext(ViewContext& app)
{
    // The callback may outlive the controller. The QPointer turns null when the controller is
    // destroyed, and a preview then does nothing.
    QPointer<AudioController> audio = app.audio;
    m_preview = [audio](const SoundRef& ref, float volume) {
        if (audio)
            audio->previewSound(ref, volume);
    };
}

void FunSoundListModel::loadRows(PackCatalog& catalog)
{
    // Sends no model signals itself, so the caller has to wrap it in a model reset.
    m_rows.clear();
    for (const PackInfo& pack : catalog.load()->fun) {
        const QString packId = QString::fromStdString(pack.id());
        const QString swatch = QString::fromStdString(pack.manifest.swatch);
        m_rows.append({true, QString::fromStdString(pack.manifest.name), packId, {}, swatch});
        // A pack whose manifest has no sound list still gets its header, with no sound rows
        // beneath it.
        for (const PackManifest::FunSound& sound : pack.manifest.sounds.value_or(std::vector<PackManifest::FunSound>{}))
            m_rows.append({false, QString::fromStdString(sound.name), packId, QString::fromStdString(sound.file), swatch});
    }
}

int FunSoundListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FunSoundListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return row.header ? QStringLiteral("header") : QStringLiteral("sound");
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case PackIdRole:
        return row.packId;
    case FileRole:
        return row.file;
    case SwatchRole:
        return row.swatch;
    case ChosenRole:
        // Headers, and a model without a state yet, are never chosen. The state test must come
        // before activeProfile() is called.
        return !row.header && state()
               && packs::isFunSoundChosen(state()->activeProfile(), m_codes, row.packId.toStdString(),
                                          row.file.toStdString());
    default:
        return {};
    }
}

QHash<int, QByteArray> FunSoundListModel::roleNames() const
{
    return {{KindRole, "kind"},     {TitleRole, "title"},   {PackIdRole, "packId"},
            {FileRole, "file"},     {SwatchRole, "swatch"}, {ChosenRole, "chosen"}};
}

void FunSoundListModel::setCodes(const QList<std::uint16_t>& codes)
{
    if (codes == m_codes)
        return;
    m_codes = codes;
    // The codes decide what is chosen just as the profile does, so the same refresh serves.
    // m_codes must already hold the new value, since views may read back during the signal.
    onProfiles();
    Q_EMIT codesChanged();
}

QVariantList FunSoundListModel::codesVariant() const
{
    QVariantList list;
    for (const std::uint16_t code : m_codes)
        list.append(int(code));
    return list;
}

void FunSoundListModel::setCodesVariant(const QVariantList& codes)
{
    QList<std::uint16_t> parsed;
    // Entries that are not numbers or do not fit are dropped without failing the rest: [30, -1,
    // 70000] becomes [30].
    for (const QVariant& value : codes) {
        bool ok = false;
        const int code = value.toInt(&ok);
        // Key codes are 16-bit; anything else names no key.
        if (ok && code >= 0 && code <= std::numeric_limits<std::uint16_t>::max())
            parsed.append(std::uint16_t(code));
    }
    setCodes(parsed);
}

std::optional<SoundRef> FunSoundListModel::soundAt(int row) const
{
    // The shared guard for preview() and choose(): headers and rows out of range give no sound, so
    // both then do nothing.
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).header)
        return std::nullopt;
    return SoundRef::fun(m_rows.at(row).packId, m_rows.at(row).file);
}

void FunSoundListModel::preview(int row)
{
    if (const auto sound = soundAt(row); sound && m_preview)
        m_preview(*sound, 1.0f);
}

void FunSoundListModel::choose(int row)
{
    // Gives the sound to the whole selection in one call.
    if (const auto sound = soundAt(row); sound && state())
        state()->setKeySound(state()->activeProfileId(), m_codes, *sound);
}

void FunSoundListModel::onProfiles()
{
    // An empty list has no valid first or last index to report. The entry row is announced either
    // way.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {ChosenRole});
    Q_EMIT entryRowChanged();
}

int FunSoundListModel::entryRow() const
{
    // Stepping once forward from -1, just before the list, lands on the first sound and skips the
    // header at row 0.
    const QVariantList chosen = chosenRows();
    return chosen.isEmpty() ? soundFrom(-1, 1) : chosen.first().toInt();
}

QVariantList FunSoundListModel::chosenRows() const
{
    QVariantList rows;
    for (int row = 0; row < m_rows.size(); ++row) {
        // Asks through data(), so this list cannot disagree with the marks the view draws.
        if (index(row).data(ChosenRole).toBool())
            rows.append(row);
    }
    return rows;
}

QVariantList FunSoundListModel::groups() const
{
    QVariantList groups;
    for (int row = 0; row < m_rows.size(); ++row) {
        const Row& header = m_rows.at(row);
        if (!header.header)
            continue;
        // Gathers titles up to the next header. With rows header, A, B, header, C the groups are
        // first 1 with [A, B] and first 4 with [C]. For a pack without sounds the titles are empty
        // and "first" is not a sound of that pack.
        QStringList titles;
        for (int sound = row + 1; sound < m_rows.size() && !m_rows.at(sound).header; ++sound)
            titles.append(m_rows.at(sound).title);
        groups.append(QVariantMap{{QStringLiteral("title"), header.title},
                                  {QStringLiteral("swatch"), header.swatch},
                                  {QStringLiteral("first"), row + 1},
                                  {QStringLiteral("titles"), titles}});
    }
    return groups;
}

int FunSoundListModel::soundFrom(int row, int steps) const
{
    const int direction = steps < 0 ? -1 : 1;
    // Remembers the last sound passed, so a step too far stops at the end sound. With headers at 0
    // and 3 and sounds at 1, 2 and 4, one step from 2 gives 4, and five steps from 1 also give 4.
    // Zero steps skip the loop and return the row itself if it is a sound.
    int reached = -1;
    int left = std::abs(steps);
    for (int r = row + direction; r >= 0 && r < m_rows.size() && left > 0; r += direction) {
        if (m_rows.at(r).header)
            continue;
        reached = r;
        --left;
    }
    if (reached >= 0)
        return reached;
    // Nothing further that way: a sound stays where it is.
    return row >= 0 && row < m_rows.size() && !m_rows.at(row).header ? row : -1;
}

}  // namespace tacta
