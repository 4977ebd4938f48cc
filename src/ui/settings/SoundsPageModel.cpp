/*
 * Backs the Sounds page: options and the current switch are read from AppState and the catalogue
 * on demand, while the library cards live in the nested m_packs model. Setters write to the state,
 * and its signals come back grouped as optionsChanged, packProblemChanged and nowPlayingChanged.
 * Only the filter is kept here, and it is handed on to m_packs. Before a state is attached,
 * getters give defaults and changes to the state are skipped.
 */
#include "ui/settings/SoundsPageModel.h"

#include "app/AppState.h"
#include "app/AudioController.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "ui/menu/MenuTexts.h"
#include "ui/settings/SoundsTexts.h"

#include <algorithm>

namespace tacta {

SoundsPageModel::SoundsPageModel(QObject* parent) : QObject(parent) {}

SoundsPageModel::SoundsPageModel(AppState& state, PackCatalog& catalog, Preview preview, QObject* parent)
    : QObject(parent), m_preview(std::move(preview)), m_packs(state, catalog)
{
    attach(state, catalog);
}

SoundsPageModel::~SoundsPageModel() = default;

void SoundsPageModel::setApp(ViewContext* app)
{
    if (app == m_app || !app || !app->state)
        return;
    m_app = app;
    // Without an audio controller, the preview function given earlier, if any, stays in place. The
    // lambda holds a bare pointer, so the controller must outlive its use here.
    if (AudioController* audio = app->audio)
        m_preview = [audio](const QString& id) { audio->previewPack(id); };
    attach(*app->state, app->catalog);
    // The values behind these signals now come from another state, so views must read them again.
    // The filter is not among them, as attaching leaves it alone.
    Q_EMIT optionsChanged();
    Q_EMIT packProblemChanged();
    Q_EMIT nowPlayingChanged();
    Q_EMIT appChanged();
}

void SoundsPageModel::attach(AppState& state, PackCatalog& catalog)
{
    // Ends the old connections first; otherwise a former state would still trigger updates here,
    // and the same state would trigger them twice.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = &state;
    m_catalog = &catalog;
    // The cards must follow the same state and catalogue, or their active marks would disagree
    // with the current switch shown.
    m_packs.attach(state, catalog);
    for (auto signal : {&AppState::volumeChanged, &AppState::stereoWidthChanged, &AppState::keyUpSoundsChanged,
                        &AppState::keepAudioReadyChanged})
        connect(m_state, signal, this, &SoundsPageModel::optionsChanged);
    connect(m_state, &AppState::packProblemChanged, this, &SoundsPageModel::packProblemChanged);
    connect(m_state, &AppState::profilesChanged, this, &SoundsPageModel::nowPlayingChanged);
    connect(m_state, &AppState::activeProfileIdChanged, this, &SoundsPageModel::nowPlayingChanged);
}

QString SoundsPageModel::filter() const
{
    return m_filter ? QString::fromLatin1(packTypeRawValue(*m_filter)) : QString();
}

void SoundsPageModel::setFilter(const QString& raw)
{
    std::optional<PackType> filter;
    if (!raw.isEmpty()) {
        // An unknown value returns early and keeps the present filter, whereas an empty one means
        // all types and leaves the filter unset.
        filter = packTypeFromRawValue(raw.toStdString());
        if (!filter)
            return;
    }
    if (filter == m_filter)
        return;
    m_filter = filter;
    // The cards are reloaded before filterChanged goes out, so whoever handles that signal already
    // finds the new list.
    m_packs.setFilter(m_filter);
    Q_EMIT filterChanged();
}

QStringList SoundsPageModel::filterValues() const
{
    // The empty value stands for all types. Its position matches "All" in filterNames, and both
    // lists then walk kAllPackTypes, so one index serves both; keep them in step.
    QStringList values{QString()};
    for (PackType type : kAllPackTypes)
        values << QString::fromLatin1(packTypeRawValue(type));
    return values;
}

QStringList SoundsPageModel::filterNames() const
{
    QStringList names{QStringLiteral("All")};
    for (PackType type : kAllPackTypes)
        names << settings::packTypeName(type);
    return names;
}

QString SoundsPageModel::hint() const
{
    return settings::libraryHint(m_filter);
}

double SoundsPageModel::volume() const
{
    return m_state ? m_state->volume() : 0.0;
}

void SoundsPageModel::setVolume(double value)
{
    // Out-of-range input is limited, not refused: 1.3 is stored as 1.0 and -0.2 as 0.0.
    if (m_state)
        m_state->setVolume(std::clamp(value, 0.0, 1.0));
}

QString SoundsPageModel::volumeText() const
{
    return m_state ? menu::volumePercentText(m_state->volume()) : QString();
}

double SoundsPageModel::stereoWidth() const
{
    return m_state ? m_state->stereoWidth() : 0.0;
}

void SoundsPageModel::setStereoWidth(double value)
{
    if (m_state)
        m_state->setStereoWidth(std::clamp(value, 0.0, 1.0));
}

bool SoundsPageModel::keyUpSounds() const
{
    return m_state && m_state->keyUpSounds();
}

void SoundsPageModel::setKeyUpSounds(bool on)
{
    if (m_state)
        m_state->setKeyUpSounds(on);
}

bool SoundsPageModel::keepAudioReady() const
{
    return m_state && m_state->keepAudioReady();
}

void SoundsPageModel::setKeepAudioReady(bool on)
{
    if (m_state)
        m_state->setKeepAudioReady(on);
}

QString SoundsPageModel::packProblem() const
{
    return m_state ? m_state->packProblem().value_or(QString()) : QString();
}

// Looked up afresh on each call. The result is empty both without a state and when the catalogue
// lacks the active pack, so the getters built on it need one check for both cases.
std::optional<PackInfo> SoundsPageModel::baseSwitch() const
{
    if (!m_state)
        return std::nullopt;
    return m_catalog->pack(m_state->activeBasePack().toStdString());
}

QString SoundsPageModel::switchName() const
{
    // Comes from the state and not from baseSwitch, so a name can be given even when switchKnown
    // is false.
    return m_state ? m_state->activeSwitchName() : QString();
}

bool SoundsPageModel::switchKnown() const
{
    return baseSwitch().has_value();
}

QString SoundsPageModel::switchSwatch() const
{
    const auto pack = baseSwitch();
    return pack ? QString::fromStdString(pack->manifest.swatch) : menu::kUnknownSwatch;
}

QString SoundsPageModel::switchTypeName() const
{
    const auto pack = baseSwitch();
    return pack ? settings::packTypeName(pack->manifest.type) : QString();
}

QString SoundsPageModel::switchTypeColor() const
{
    const auto pack = baseSwitch();
    return pack ? settings::packTypeColor(pack->manifest.type) : QString();
}

QString SoundsPageModel::switchDescription() const
{
    const auto pack = baseSwitch();
    return pack ? QString::fromStdString(pack->manifest.description) : QString();
}

QString SoundsPageModel::profileLine() const
{
    if (!m_state)
        return {};
    const Profile active = m_state->activeProfile();
    // A missing line becomes an empty string, since the view takes a plain QString.
    return settings::profileLine(m_state->profiles().size(), active.name, active.overrides.size()).value_or(QString());
}

void SoundsPageModel::select(const QString& packId)
{
    if (!m_state)
        return;
    const auto pack = m_catalog->pack(packId.toStdString());
    if (!pack)
        return;
    // Fun packs switch on and off on their own, so selecting one twice restores the start. Any
    // other type replaces the active profile's base switch, and selecting it again does not turn
    // it off.
    if (pack->manifest.type == PackType::fun)
        m_state->toggleFunPack(packId);
    else
        m_state->setBasePack(m_state->activeProfile().id, packId);
}

void SoundsPageModel::preview(const QString& packId)
{
    // An empty std::function throws when called, so without a preview function the request is
    // dropped.
    if (m_preview)
        m_preview(packId);
}

void SoundsPageModel::previewCurrentSwitch()
{
    // Uses the id of the pack found, so a base switch missing from the catalogue plays nothing.
    if (const auto pack = baseSwitch())
        preview(QString::fromStdString(pack->id()));
}

void SoundsPageModel::customizeKeys()
{
    if (m_state)
        m_state->openSettings(SettingsTab::Keyboard);
}

}  // namespace tacta
