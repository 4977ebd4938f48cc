/*
 * Passes the settings window's reads and writes through to AppState, with the switch's swatch
 * looked up in the catalogue. Setters change the state and emit nothing themselves; the state's
 * signals, forwarded by attach, tell the view to read again. Until a state is attached, getters
 * return plain defaults and setters do nothing.
 */
#include "ui/settings/SettingsFrameModel.h"

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "ui/design/TabInfo.h"
#include "ui/menu/MenuTexts.h"

namespace tacta {

SettingsFrameModel::SettingsFrameModel(QObject* parent) : QObject(parent) {}

SettingsFrameModel::SettingsFrameModel(AppState& state, PackCatalog& catalog, QObject* parent) : QObject(parent)
{
    attach(state, catalog);
}

SettingsFrameModel::~SettingsFrameModel() = default;

void SettingsFrameModel::setApp(ViewContext* app)
{
    // A context without a state is not remembered, so the same context can be set again once it
    // has one.
    if (app == m_app || !app || !app->state)
        return;
    m_app = app;
    attach(*app->state, app->catalog);
    // Sent after attach, because views read the getters again at once and these must already see
    // the new state.
    Q_EMIT currentTabChanged();
    Q_EMIT statusChanged();
    Q_EMIT appChanged();
}

void SettingsFrameModel::attach(AppState& state, PackCatalog& catalog)
{
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = &state;
    m_catalog = &catalog;
    // Signal connected to signal: currentTab, currentIndex and currentTitle all share this one
    // notification.
    connect(m_state, &AppState::settingsTabChanged, this, &SettingsFrameModel::currentTabChanged);
    // The loop works because these four signals have the same signature, so their member pointers
    // share one type.
    for (auto signal : {&AppState::isEnabledChanged, &AppState::statusTextsChanged, &AppState::profilesChanged,
                        &AppState::activeProfileIdChanged})
        connect(m_state, signal, this, &SettingsFrameModel::statusChanged);
}

QString SettingsFrameModel::currentTab() const
{
    return m_state ? m_state->settingsTabRaw() : QString();
}

void SettingsFrameModel::setCurrentTab(const QString& raw)
{
    // AppState stores an equal page silently.
    if (const auto tab = settingsTabFromRawValue(raw); tab && m_state)
        m_state->setSettingsTab(*tab);
}

int SettingsFrameModel::currentIndex() const
{
    if (!m_state)
        return 0;
    const SettingsTab tab = m_state->settingsTab();
    for (size_t i = 0; i < kAllSettingsTabs.size(); ++i)
        if (kAllSettingsTabs[i] == tab)
            return int(i);
    // Row 0 also stands in for a page that is not in the array.
    return 0;
}

void SettingsFrameModel::setCurrentIndex(int index)
{
    // An index of -1, a common value for no selection, leaves the page as it is.
    if (m_state && index >= 0 && size_t(index) < kAllSettingsTabs.size())
        m_state->setSettingsTab(kAllSettingsTabs[size_t(index)]);
}

QString SettingsFrameModel::currentTitle() const
{
    return m_state ? tabAppearance(m_state->settingsTab()).title : QString();
}

bool SettingsFrameModel::soundOn() const
{
    return m_state && m_state->isEnabled();
}

void SettingsFrameModel::setSoundOn(bool on)
{
    if (m_state)
        m_state->setIsEnabled(on);
}

QString SettingsFrameModel::switchName() const
{
    return m_state ? m_state->activeSwitchName() : QString();
}

QString SettingsFrameModel::switchSwatch() const
{
    // attach sets both pointers together, so testing m_state covers m_catalog too.
    const auto pack = m_state ? m_catalog->pack(m_state->activeBasePack().toStdString()) : std::nullopt;
    return pack ? QString::fromStdString(pack->manifest.swatch) : menu::kUnknownSwatch;
}

QString SettingsFrameModel::statusText() const
{
    return m_state ? menu::statusLine(m_state->statusNotice(), m_state->isEnabled(), {}).text : QString();
}

bool SettingsFrameModel::statusIsNotice() const
{
    // Uses the same arguments as statusText, so the tone belongs to the text shown.
    return m_state
           && menu::statusLine(m_state->statusNotice(), m_state->isEnabled(), {}).tone == menu::StatusLine::Tone::Notice;
}

}  // namespace tacta
