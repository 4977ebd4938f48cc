#include "ui/menu/MenuModel.h"

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "ui/menu/MenuTexts.h"

namespace tacta {

namespace {
constexpr int kCountRefreshMs = 250;
}

MenuModel::MenuModel(QObject* parent) : QObject(parent)
{
    connect(&m_ownPlace, &MenuPlace::pageChanged, this, &MenuModel::pageChanged);
    m_keysTodayTimer.setSingleShot(true);
    m_keysTodayTimer.setInterval(kCountRefreshMs);
    connect(&m_keysTodayTimer, &QTimer::timeout, this, &MenuModel::updateKeysToday);
}

MenuModel::MenuModel(AppState* state, PackCatalog& catalog, Actions actions, QObject* parent) : MenuModel(parent)
{
    m_catalog = &catalog;
    m_actions = std::move(actions);
    setState(state);
}

void MenuModel::setApp(ViewContext* app)
{
    if (app == m_app || !app)
        return;
    m_app = app;
    m_catalog = &app->catalog;
    m_actions.quit = app->quit;
    setUpdater(app->updater);
    if (!m_state)
        setState(app->state);
    Q_EMIT changed();
    Q_EMIT appChanged();
}

void MenuModel::setState(AppState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        for (auto signal : {&AppState::isEnabledChanged, &AppState::volumeChanged, &AppState::statusTextsChanged,
                            &AppState::hasAccessibilityChanged, &AppState::streakChanged, &AppState::profilesChanged,
                            &AppState::activeProfileIdChanged})
            connect(m_state, signal, this, &MenuModel::changed);
        connect(m_state, &AppState::keysTodayChanged, this, [this] {
            if (!m_keysTodayTimer.isActive())
                m_keysTodayTimer.start();
        });
    }
    updateKeysToday();
    Q_EMIT stateChanged();
    Q_EMIT changed();
}

void MenuModel::setUpdater(Updater* updater)
{
    if (updater == m_updater)
        return;
    m_updater = updater;
    Q_EMIT updaterChanged();
}

void MenuModel::setPlace(MenuPlace* place)
{
    if (place == m_place)
        return;
    const QString before = page();
    if (m_place)
        disconnect(m_place, nullptr, this, nullptr);
    m_place = place;
    if (m_place) {
        connect(m_place, &MenuPlace::pageChanged, this, &MenuModel::pageChanged);
        // Gone before the view: the model's own place stands in.
        connect(m_place, &QObject::destroyed, this, [this] {
            Q_EMIT placeChanged();
            Q_EMIT pageChanged();
        });
    }
    Q_EMIT placeChanged();
    if (page() != before)
        Q_EMIT pageChanged();
}

bool MenuModel::soundOn() const
{
    return m_state && m_state->isEnabled();
}

void MenuModel::setSoundOn(bool on)
{
    if (m_state)
        m_state->setIsEnabled(on);
}

double MenuModel::volume() const
{
    return m_state ? m_state->volume() : 0.0;
}

void MenuModel::setVolume(double volume)
{
    if (m_state)
        m_state->setVolume(std::clamp(volume, 0.0, 1.0));
}

QString MenuModel::statusText() const
{
    if (!m_state)
        return {};
    return menu::statusLine(m_state->statusNotice(), m_state->isEnabled(), m_shortcut).text;
}

QString MenuModel::statusTone() const
{
    if (!m_state)
        return {};
    return menu::toneName(menu::statusLine(m_state->statusNotice(), m_state->isEnabled(), m_shortcut).tone);
}

QString MenuModel::toggleHelp() const
{
    return menu::toggleHelp(m_shortcut);
}

bool MenuModel::showPermissionWarning() const
{
    return m_state && !m_state->hasAccessibility();
}

QString MenuModel::streakText() const
{
    return QString::number(m_state ? m_state->streak() : 0);
}

bool MenuModel::streakActive() const
{
    return m_state && m_state->streak() > 0;
}

QString MenuModel::volumeSymbol() const
{
    return menu::volumeSymbol(volume());
}

QString MenuModel::volumePercentText() const
{
    return menu::volumePercentText(volume());
}

QString MenuModel::switchName() const
{
    return m_state ? m_state->activeSwitchName() : QString();
}

QString MenuModel::switchSwatch() const
{
    const std::optional<PackInfo> pack = m_catalog ? m_catalog->pack(basePackId().toStdString()) : std::nullopt;
    return pack ? QString::fromStdString(pack->manifest.swatch) : menu::kUnknownSwatch;
}

QString MenuModel::basePackId() const
{
    return m_state ? m_state->activeBasePack() : QString();
}

QString MenuModel::profileName() const
{
    return m_state ? m_state->activeProfile().name : QString();
}

QString MenuModel::customCountText() const
{
    return m_state ? menu::customCountText(m_state->activeProfile().overrides.size()) : QString();
}

void MenuModel::setShortcutText(const QString& text)
{
    if (text == m_shortcut)
        return;
    m_shortcut = text;
    Q_EMIT changed();
}

void MenuModel::setTrayProblem(const QString& text)
{
    if (text == m_trayProblem)
        return;
    m_trayProblem = text;
    Q_EMIT trayProblemChanged();
}

void MenuModel::updateKeysToday()
{
    const QString text = menu::groupedCount(m_state ? m_state->keysToday() : 0);
    if (text == m_keysTodayText)
        return;
    m_keysTodayText = text;
    Q_EMIT keysTodayTextChanged();
}

void MenuModel::openStats()
{
    if (m_state)
        m_state->openSettings(SettingsTab::Stats);
}

void MenuModel::fixPermission()
{
    if (m_state)
        m_state->showOnboarding(OnboardingStep::Permission);
}

void MenuModel::openCustomize()
{
    if (m_state)
        m_state->openSettings(SettingsTab::Keyboard);
}

void MenuModel::openSettings()
{
    // The settings window keeps the page it showed last.
    if (m_state)
        m_state->openWindow(window::kSettings);
}

void MenuModel::openWhatsNew()
{
    if (m_state)
        m_state->openWindow(window::kWhatsNew);
}

void MenuModel::checkForUpdates()
{
    if (m_actions.checkForUpdates)
        m_actions.checkForUpdates();
    else if (m_updater)
        m_updater->checkByHand();
}

void MenuModel::welcomeTour()
{
    if (m_state)
        m_state->showOnboarding(OnboardingStep::Welcome);
}

void MenuModel::openAbout()
{
    if (m_state)
        m_state->openWindow(window::kAbout);
}

void MenuModel::quit()
{
    if (m_actions.quit)
        m_actions.quit();
}

}  // namespace tacta
