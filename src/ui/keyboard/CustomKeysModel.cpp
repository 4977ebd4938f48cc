/*
 * Lists the keys of the active profile that have a sound of their own, and resets them all after a
 * question. Signals from the app state lead to refresh(), which builds the rows anew from the
 * profile. The selection is not part of the rows: it lives in the KeySelection and is read when a
 * view asks for it. A reset starts with openReset(), which fixes the target and the wording, and
 * ends in confirmReset() or closeReset().
 */
#include "ui/keyboard/CustomKeysModel.h"

#include "app/AppState.h"
#include "model/KeyLayout.h"
#include "ui/keyboard/KeyBadges.h"

#include <algorithm>

namespace tacta {

CustomKeysModel::CustomKeysModel(KeyboardServices services, KeySelection* selection, QObject* parent)
    : QAbstractListModel(parent), m_selection(selection)
{
    // Which rows are selected before and after is not tracked, so the whole list is announced, but
    // for this one role. An empty list has no first or last index to name.
    connect(m_selection, &KeySelection::changed, this, [this] {
        if (!m_entries.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1), {IsSelectedRole});
    });
    setServices(std::move(services));
}

void CustomKeysModel::setServices(KeyboardServices services)
{
    // Without this the old state would go on triggering refreshes, and handing in the same state
    // again would double its connections.
    if (m_services.state)
        disconnect(m_services.state, nullptr, this, nullptr);
    m_services = std::move(services);
    if (AppState* state = m_services.state) {
        connect(state, &AppState::profilesChanged, this, &CustomKeysModel::refresh);
        connect(state, &AppState::activeProfileIdChanged, this, &CustomKeysModel::refresh);
        connect(state, &AppState::userSoundsChanged, this, &CustomKeysModel::refresh);
    }
    refresh();
}

// One row for each override whose key gives a code; the others are skipped. Sorted as text, "F10"
// comes before "F2", and keys of equal name keep the order of the overrides.
QList<CustomKeysModel::Entry> CustomKeysModel::entries(const Profile& profile, const SoundContext& context)
{
    QList<Entry> out;
    for (auto it = profile.overrides.cbegin(); it != profile.overrides.cend(); ++it) {
        const std::optional<std::uint16_t> code = overrideCode(it.key());
        if (code)
            out.append({*code, LayoutKey::name(*code), soundName(it.value().press, profile, context)});
    }
    // Plain UTF-16 order: no locale, no case folding, digits as text.
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return QStringView(a.keyName) < QStringView(b.keyName); });
    return out;
}

void CustomKeysModel::refresh()
{
    const QList<Entry> next =
        m_services.state ? entries(m_services.state->activeProfile(), m_services.soundContext()) : QList<Entry>{};
    // A model reset makes views rebuild their items, so it is spared when the rows came out equal.
    if (next != m_entries) {
        beginResetModel();
        m_entries = next;
        endResetModel();
    }
    // Sent for equal rows too: emptyText() names the active switch, which can change while the
    // list stays empty.
    Q_EMIT summaryChanged();
}

int CustomKeysModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

QVariant CustomKeysModel::data(const QModelIndex& index, int role) const
{
    // Refuses indexes that are invalid, out of range or from another model, which keeps the row
    // lookup below within m_entries.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_entries[index.row()];
    switch (role) {
    case CodeRole: return int(entry.code);
    case KeyNameRole:
    case Qt::DisplayRole: return entry.keyName;
    case SoundNameRole: return entry.soundName;
    case IsSelectedRole: return m_selection->contains(entry.code);
    case HelpRole: return QStringLiteral("Select %1 and hear it").arg(entry.keyName);
    default: return {};
    }
}

QHash<int, QByteArray> CustomKeysModel::roleNames() const
{
    return {{CodeRole, "code"},         {KeyNameRole, "keyName"}, {SoundNameRole, "soundName"},
            {IsSelectedRole, "isSelected"}, {HelpRole, "help"},       {Qt::DisplayRole, "display"}};
}

QString CustomKeysModel::emptyText() const
{
    if (!m_services.state)
        return {};
    return QStringLiteral("None yet: every key plays %1. Pick a key to give it its own sound.")
        .arg(m_services.state->activeSwitchName());
}

void CustomKeysModel::selectChip(int code)
{
    // Checked before the narrowing to 16 bits, where 0x10004 would turn into 4 and select another
    // key.
    if (code < 0 || code > 0xFFFF)
        return;
    m_selection->assign({std::uint16_t(code)});
    if (m_services.previewKey && m_services.state)
        m_services.previewKey(std::uint16_t(code), m_services.state->activeProfile());
}

void CustomKeysModel::openReset()
{
    if (!m_services.state)
        return;
    const Profile active = m_services.state->activeProfile();
    // Nothing to reset: no question (a key press on a button that has just
    // gone away must not ask about 0 keys).
    if (active.overrides.isEmpty())
        return;
    // The id is held from here on, so the reset hits the profile named in the question even if
    // another becomes active meanwhile.
    m_resetTarget = active.id;
    m_resetTitle = QStringLiteral("Reset every key in “%1” to %2?")
                       .arg(active.name, m_services.state->activeSwitchName());
    m_resetMessage = QStringLiteral("All %1 keys lose their own sound. Your recordings stay in My Sounds.")
                         .arg(active.overrides.size());
    Q_EMIT resetChanged();
}

void CustomKeysModel::confirmReset()
{
    if (!m_resetTarget)
        return;
    // Copied first, because closeReset() empties m_resetTarget.
    const QString target = *m_resetTarget;
    closeReset();
    m_services.state->resetAllKeys(target);
    m_selection->clear();
}

void CustomKeysModel::closeReset()
{
    // With no question open there is nothing to announce, so a second close emits no signal.
    if (!m_resetTarget)
        return;
    m_resetTarget.reset();
    Q_EMIT resetChanged();
}

}  // namespace tacta
