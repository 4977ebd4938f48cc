/*
 * Answers the panel by looking up the selected codes' overrides in the active profile on every
 * read; only the chosen source is kept between reads. A change of selection, profiles, active
 * profile or user sounds is passed on as panelChanged, on which QML reads the properties again.
 * Edits go through AppState::updateProfile and emit nothing here themselves: the panel refreshes
 * when the state's own signals arrive.
 */
#include "ui/keyboard/KeySoundPanelModel.h"

#include "app/AppState.h"
#include "model/KeyLayout.h"

#include <cmath>

namespace tacta {

KeySoundPanelModel::KeySoundPanelModel(KeyboardServices services, KeySelection* selection, QObject* parent)
    : QObject(parent), m_selection(selection)
{
    connect(m_selection, &KeySelection::changed, this, [this] {
        // Goes first, so whoever handles panelChanged already reads a source that fits the new
        // selection.
        syncSource();
        Q_EMIT panelChanged();
    });
    setServices(std::move(services));
}

void KeySoundPanelModel::setServices(KeyboardServices services)
{
    // Has to happen while m_services still holds the old state: left connected, that state would
    // go on refreshing the panel, and setting the same state twice would double each signal.
    if (m_services.state)
        disconnect(m_services.state, nullptr, this, nullptr);
    m_services = std::move(services);
    if (AppState* state = m_services.state) {
        connect(state, &AppState::profilesChanged, this, &KeySoundPanelModel::panelChanged);
        connect(state, &AppState::activeProfileIdChanged, this, &KeySoundPanelModel::panelChanged);
        connect(state, &AppState::userSoundsChanged, this, &KeySoundPanelModel::panelChanged);
    }
    syncSource();
    Q_EMIT panelChanged();
}

QList<std::optional<KeyOverride>> KeySoundPanelModel::selectedOverrides() const
{
    const QList<std::uint16_t> codes = m_selection->sorted();
    // One empty entry per selected key, so the list still matches the sorted codes index by index.
    if (!m_services.state)
        return QList<std::optional<KeyOverride>>(codes.size());
    return overridesOf(m_services.state->activeProfile(), codes);
}

QString KeySoundPanelModel::heading() const
{
    const QList<std::uint16_t> codes = m_selection->sorted();
    if (codes.size() == 1)
        return LayoutKey::name(codes.first());
    return QString::number(codes.size()) + QStringLiteral(" keys");
}

QString KeySoundPanelModel::ownSoundTitle() const
{
    if (!m_services.state)
        return {};
    return tacta::ownSoundTitle(selectedOverrides(), m_services.state->activeProfile(), m_services.soundContext());
}

QString KeySoundPanelModel::statusLine() const
{
    return tacta::statusLine(m_selection->sorted(), selectedOverrides());
}

bool KeySoundPanelModel::hasOwnSound() const
{
    const auto overrides = selectedOverrides();
    return std::any_of(overrides.cbegin(), overrides.cend(), [](const auto& entry) { return entry.has_value(); });
}

double KeySoundPanelModel::volume() const { return shownVolume(selectedOverrides()); }

QString KeySoundPanelModel::volumeText() const { return tacta::volumeText(volume()); }

void KeySoundPanelModel::setSource(const QString& source)
{
    if (source == m_source || (source != u"Fun" && source != u"Mine"))
        return;
    m_source = source;
    Q_EMIT sourceChanged();
}

void KeySoundPanelModel::syncSource()
{
    // With no suited source the current choice stays as it is.
    if (const std::optional<QString> suited = suitedSource(selectedOverrides()))
        setSource(*suited);
}

void KeySoundPanelModel::preview()
{
    const QList<std::uint16_t> codes = m_selection->sorted();
    // Of several selected keys only the one with the lowest code is played.
    if (!codes.isEmpty() && m_services.previewKey && m_services.state)
        m_services.previewKey(codes.first(), m_services.state->activeProfile());
}

void KeySoundPanelModel::setVolume(double volume)
{
    if (!std::isfinite(volume) || !m_services.state)
        return;
    const QList<std::uint16_t> codes = m_selection->sorted();
    m_services.state->updateProfile(m_services.state->activeProfile().id, [&](Profile& profile) {
        for (std::uint16_t code : codes) {
            // Only keys that already have an override take the volume; with three keys selected
            // and one override, one entry changes and none is created.
            auto it = profile.overrides.find(Profile::keyText(code));
            if (it != profile.overrides.end())
                it->volume = volume;
        }
    });
}

void KeySoundPanelModel::resetToBase()
{
    if (!m_services.state)
        return;
    const QList<std::uint16_t> codes = m_selection->sorted();
    m_services.state->updateProfile(m_services.state->activeProfile().id, [&](Profile& profile) {
        for (std::uint16_t code : codes)
            profile.overrides.remove(Profile::keyText(code));
    });
}

}  // namespace tacta
