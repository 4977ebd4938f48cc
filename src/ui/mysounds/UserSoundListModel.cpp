/*
 * Keeps a copy of the application state's user sounds as rows, with their key counts in a second
 * list at the same indexes. Signals from the state run refresh, which compares old and new ids and
 * reports the narrowest change it recognises: same rows, rows appended, one row removed, or a
 * reset. Row data comes from these copies, while the actions and the lookups by sound id ask the
 * state directly. Without a state the list is empty and the actions do nothing.
 */
#include "UserSoundListModel.h"

#include "app/AppState.h"
#include "app/MySoundsController.h"
#include "usersounds/CustomSoundStore.h"
#include "usersounds/MySoundsTexts.h"


namespace tacta {

UserSoundListModel::UserSoundListModel(QObject* parent) : QAbstractListModel(parent) {}

void UserSoundListModel::setState(AppState* state)
{
    if (m_state == state)
        return;
    // Cuts all connections from the old state to this model, so its later signals no longer
    // refresh the rows.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        connect(m_state, &AppState::userSoundsChanged, this, &UserSoundListModel::refresh);
        // A profile change can alter how many keys use a sound, so the counts are read again
        // although the sounds may be the same.
        connect(m_state, &AppState::profilesChanged, this, &UserSoundListModel::refresh);
        connect(m_state, &AppState::profilesChanged, this, &UserSoundListModel::assignHelpChanged);
        connect(m_state, &AppState::activeProfileIdChanged, this, &UserSoundListModel::assignHelpChanged);
    }
    // Comes before stateChanged, so its handlers already see the new rows. It runs for a null
    // state too, which empties the list.
    refresh();
    Q_EMIT stateChanged();
    Q_EMIT assignHelpChanged();
}

void UserSoundListModel::setController(MySoundsController* controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
}

void UserSoundListModel::refresh()
{
    const QList<UserSound> sounds = m_state ? m_state->userSounds() : QList<UserSound>();
    QList<int> counts;
    for (const UserSound& sound : sounds)
        counts.append(m_state ? m_state->userSoundUseCount(sound.id) : 0);

    auto ids = [](const QList<UserSound>& list) {
        QStringList out;
        for (const UserSound& sound : list)
            out.append(sound.id);
        return out;
    };
    const QStringList before = ids(m_sounds);
    const QStringList after = ids(sounds);
    const int oldCount = count();

    // Rows keep their delegates (an open editor, a rename) when only their
    // contents change, when sounds are added at the end or one goes.
    if (before == after) {
        m_sounds = sounds;
        m_keyCounts = counts;
        // With no rows, count() - 1 would be -1 and give an invalid index, hence the check.
        if (!m_sounds.isEmpty())
            Q_EMIT dataChanged(index(0), index(count() - 1));
    } else if (after.size() > before.size() && after.mid(0, before.size()) == before) {
        // Going from ids a, b to a, b, c, d announces rows 2 to 3. The lists must change between
        // the begin and end calls, because rowCount reads m_sounds directly.
        beginInsertRows({}, int(before.size()), int(after.size()) - 1);
        m_sounds = sounds;
        m_keyCounts = counts;
        endInsertRows();
        // The older rows may have new contents as well, such as a name or key count, and the
        // insertion does not tell views about those.
        if (!before.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(before.size()) - 1));
    } else if (after.size() + 1 == before.size()) {
        // Stops at the first difference: from a, b, c to a, c it is 1. If the last row went, the
        // loop runs through the whole new list and ends on that row's old index.
        qsizetype gone = 0;
        while (gone < after.size() && before.at(gone) == after.at(gone))
            ++gone;
        QStringList rest = before;
        rest.removeAt(gone);
        // One row fewer does not prove a plain removal. From a, b, c to c, a the rest is b, c,
        // which differs from the new list, so the model resets.
        if (rest == after) {
            beginRemoveRows({}, int(gone), int(gone));
            m_sounds = sounds;
            m_keyCounts = counts;
            endRemoveRows();
            if (!m_sounds.isEmpty())
                Q_EMIT dataChanged(index(0), index(count() - 1));
        } else {
            beginResetModel();
            m_sounds = sounds;
            m_keyCounts = counts;
            endResetModel();
        }
    } else {
        beginResetModel();
        m_sounds = sounds;
        m_keyCounts = counts;
        endResetModel();
    }
    // Sent after the row changes are complete; countText is announced by the same signal.
    if (count() != oldCount)
        Q_EMIT countChanged();
}

int UserSoundListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant UserSoundListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const UserSound& sound = m_sounds.at(index.row());
    const int keys = m_keyCounts.value(index.row());
    switch (role) {
    case SoundIdRole:
        return sound.id;
    case Qt::DisplayRole:
    case NameRole:
        return sound.name;
    case DurationTextRole:
        return MySoundsTexts::duration(sound.durationMs);
    case KeyTagRole:
        return MySoundsTexts::keyTag(keys).value_or(QString());
    case KeyCountRole:
        return keys;
    case RecordedRole:
        return sound.source == UserSound::Source::Recorded;
    default:
        return {};
    }
}

QHash<int, QByteArray> UserSoundListModel::roleNames() const
{
    return {
        {Qt::DisplayRole, "display"},   {SoundIdRole, "soundId"}, {NameRole, "name"},
        {DurationTextRole, "durationText"}, {KeyTagRole, "keyTag"}, {KeyCountRole, "keyCount"},
        {RecordedRole, "recorded"},
    };
}

QString UserSoundListModel::countText() const
{
    return MySoundsTexts::soundCount(count());
}

QString UserSoundListModel::assignHelp() const
{
    return MySoundsTexts::assignHelp(m_state ? m_state->activeProfile().name : QString());
}

void UserSoundListModel::assignToKey(const QString& soundId, int code)
{
    // The range check comes before the narrowing cast; a code of -1 would otherwise turn into
    // 65535.
    if (!m_state || code < 0 || code > 127)
        return;
    m_state->assignUserSound(m_state->activeProfileId(), {std::uint16_t(code)}, soundId);
}

void UserSoundListModel::openKeyboardPage()
{
    if (m_state)
        m_state->openSettings(SettingsTab::Keyboard);
}

int UserSoundListModel::keyCount(const QString& soundId) const
{
    return m_state ? m_state->userSoundUseCount(soundId) : 0;
}

QString UserSoundListModel::nameOf(const QString& soundId) const
{
    // An unknown id gives an empty name, as does a missing state, and deleteTitle is then built
    // from that empty name.
    return m_state ? m_state->userSoundName(soundId).value_or(QString()) : QString();
}

QString UserSoundListModel::deleteTitle(const QString& soundId) const
{
    return MySoundsTexts::deleteTitle(nameOf(soundId));
}

QString UserSoundListModel::deleteMessage(const QString& soundId) const
{
    return MySoundsTexts::deleteMessage(keyCount(soundId));
}

}  // namespace tacta
