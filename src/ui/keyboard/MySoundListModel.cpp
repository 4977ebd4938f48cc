/*
 * Lists the state's user sounds as rows and marks those that the selected keys already play. The
 * sounds are copied on each reload, while the chosen mark is computed on read from the shared
 * selection and the active profile, so a change of either only needs a refresh of that role.
 * Previewing and choosing go by row number and check it against the current copy.
 */
#include "ui/keyboard/MySoundListModel.h"

#include "app/AppState.h"

namespace tacta {

MySoundListModel::MySoundListModel(KeyboardServices services, KeySelection* selection, QObject* parent)
    : QAbstractListModel(parent), m_selection(selection)
{
    // The selection stays the same object for the model's life, so it is connected once here;
    // setServices renews only the state's connections.
    connect(m_selection, &KeySelection::changed, this, &MySoundListModel::chosenChanged);
    setServices(std::move(services));
}

void MySoundListModel::setServices(KeyboardServices services)
{
    if (m_services.state)
        disconnect(m_services.state, nullptr, this, nullptr);
    m_services = std::move(services);
    if (AppState* state = m_services.state) {
        connect(state, &AppState::userSoundsChanged, this, &MySoundListModel::reload);
        connect(state, &AppState::profilesChanged, this, &MySoundListModel::chosenChanged);
        connect(state, &AppState::activeProfileIdChanged, this, &MySoundListModel::chosenChanged);
    }
    // Must come last: with no state it empties the list, and data() and choose() rely on that when
    // they use the state unchecked.
    reload();
}

QString MySoundListModel::subtitle(const UserSound& sound)
{
    // 840 ms becomes "0.84 s · ", followed by the text for the sound's source.
    return QString::asprintf("%.2f s · ", double(sound.durationMs) / 1000.0) + sourceText(sound.source);
}

bool MySoundListModel::isChosen(const QString& soundId, const QList<std::uint16_t>& codes, const Profile& profile)
{
    for (std::uint16_t code : codes) {
        const std::optional<KeyOverride> entry = profile.override(code);
        const std::optional<SoundRef> ref = entry ? SoundRef::parse(entry->press) : std::nullopt;
        // A key without an override, with a press text that does not parse, or with a sound that
        // is not the user's ends the search: one such key among several is enough for false.
        if (!ref || !ref->isUser() || ref->userId() != soundId)
            return false;
    }
    return true;
}

void MySoundListModel::reload()
{
    // Rows only while there is a state, so the roles below can read it.
    const QList<UserSound> next = m_services.state ? m_services.state->userSounds() : QList<UserSound>{};
    const bool wasEmpty = m_sounds.isEmpty();
    // Compares ids in order. A renamed sound keeps its id, so its row is updated in place and
    // views keep their rows and scroll position; an added, removed or moved sound resets the
    // model.
    bool sameIds = next.size() == m_sounds.size();
    for (qsizetype i = 0; sameIds && i < next.size(); ++i)
        sameIds = next[i].id == m_sounds[i].id;
    if (sameIds) {
        m_sounds = next;
        // No roles are named, so views read them all again, the chosen mark included. An empty
        // list has no first or last index to report.
        if (!m_sounds.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_sounds.size()) - 1));
    } else {
        beginResetModel();
        m_sounds = next;
        endResetModel();
    }
    // Signalled only when emptiness flips, and after the rows are in place.
    if (wasEmpty != m_sounds.isEmpty())
        Q_EMIT isEmptyChanged();
}

void MySoundListModel::chosenChanged()
{
    // Names the one role that depends on selection and profile, so titles and subtitles are not
    // read again.
    if (!m_sounds.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_sounds.size()) - 1), {IsChosenRole});
}

int MySoundListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_sounds.size()); }

QVariant MySoundListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserSound& sound = m_sounds[index.row()];
    switch (role) {
    case IdRole: return sound.id;
    case TitleRole:
    case Qt::DisplayRole: return sound.name;
    case SubtitleRole: return subtitle(sound);
    case IsChosenRole:
        return isChosen(sound.id, m_selection->sorted(), m_services.state->activeProfile());
    default: return {};
    }
}

QHash<int, QByteArray> MySoundListModel::roleNames() const
{
    return {{IdRole, "soundId"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {IsChosenRole, "isChosen"},
            {Qt::DisplayRole, "display"}};
}

void MySoundListModel::preview(int row)
{
    // The preview callback is optional, and calling an empty std::function would throw.
    if (row < 0 || row >= m_sounds.size() || !m_services.previewSound)
        return;
    m_services.previewSound(SoundRef::user(m_sounds[row].id), 1.0f);
}

void MySoundListModel::choose(int row)
{
    if (row < 0 || row >= m_sounds.size())
        return;
    AppState* state = m_services.state;
    // Gives the sound to all selected keys of the active profile in one call. The list is not
    // touched here; the marks follow when the state reports the profile change.
    state->assignUserSound(state->activeProfileId(), m_selection->sorted(), m_sounds[row].id);
}

void MySoundListModel::openMySounds()
{
    if (m_services.state && m_services.state->settingsTab() != SettingsTab::MySounds)
        m_services.state->setSettingsTab(SettingsTab::MySounds);
}

}  // namespace tacta
