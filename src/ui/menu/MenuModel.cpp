#include "ui/menu/MenuModel.h"

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "ui/menu/MenuTexts.h"

namespace tacta {

namespace {
constexpr int kCountRefreshMs = 250;
}

MenuModel::MenuModel(AppState& state, PackCatalog& catalog, Actions actions, QObject* parent)
    : QObject(parent), m_state(state), m_catalog(catalog), m_actions(std::move(actions))
{
    for (auto signal : {&AppState::isEnabledChanged, &AppState::volumeChanged, &AppState::statusTextsChanged,
                        &AppState::hasAccessibilityChanged, &AppState::streakChanged, &AppState::profilesChanged,
                        &AppState::activeProfileIdChanged})
        connect(&m_state, signal, this, &MenuModel::changed);
    m_keysTodayText = menu::groupedCount(m_state.keysToday());
    m_keysTodayTimer.setSingleShot(true);
    m_keysTodayTimer.setInterval(kCountRefreshMs);
    connect(&m_keysTodayTimer, &QTimer::timeout, this, &MenuModel::updateKeysToday);
    connect(&m_state, &AppState::keysTodayChanged, this, [this] {
        if (!m_keysTodayTimer.isActive())
            m_keysTodayTimer.start();
    });
}

void MenuModel::setPage(const QString& page)
{
    static const QStringList pages{QStringLiteral("main"), QStringLiteral("switches"), QStringLiteral("profiles")};
    if (page == m_page || !pages.contains(page))
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

bool MenuModel::soundOn() const
{
    return m_state.isEnabled();
}

void MenuModel::setSoundOn(bool on)
{
    m_state.setIsEnabled(on);
}

double MenuModel::volume() const
{
    return m_state.volume();
}

void MenuModel::setVolume(double volume)
{
    m_state.setVolume(std::clamp(volume, 0.0, 1.0));
}

QString MenuModel::statusText() const
{
    return menu::statusLine(m_state.statusNotice(), m_state.isEnabled(), m_shortcut).text;
}

QString MenuModel::statusTone() const
{
    return menu::toneName(menu::statusLine(m_state.statusNotice(), m_state.isEnabled(), m_shortcut).tone);
}

QString MenuModel::toggleHelp() const
{
    return menu::toggleHelp(m_shortcut);
}

bool MenuModel::showPermissionWarning() const
{
    return !m_state.hasAccessibility();
}

QString MenuModel::streakText() const
{
    return QString::number(m_state.streak());
}

bool MenuModel::streakActive() const
{
    return m_state.streak() > 0;
}

QString MenuModel::volumeSymbol() const
{
    return menu::volumeSymbol(m_state.volume());
}

QString MenuModel::volumePercentText() const
{
    return menu::volumePercentText(m_state.volume());
}

QString MenuModel::switchName() const
{
    return m_state.activeSwitchName();
}

QString MenuModel::switchSwatch() const
{
    const std::optional<PackInfo> pack = m_catalog.pack(m_state.activeBasePack().toStdString());
    return pack ? QString::fromStdString(pack->manifest.swatch) : menu::kUnknownSwatch;
}

QString MenuModel::basePackId() const
{
    return m_state.activeBasePack();
}

QString MenuModel::profileName() const
{
    return m_state.activeProfile().name;
}

QString MenuModel::customCountText() const
{
    return menu::customCountText(m_state.activeProfile().overrides.size());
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
    const QString text = menu::groupedCount(m_state.keysToday());
    if (text == m_keysTodayText)
        return;
    m_keysTodayText = text;
    Q_EMIT keysTodayTextChanged();
}

void MenuModel::openStats()
{
    m_state.openSettings(SettingsTab::Stats);
}

void MenuModel::fixPermission()
{
    m_state.showOnboarding(OnboardingStep::Permission);
}

void MenuModel::openCustomize()
{
    m_state.openSettings(SettingsTab::Keyboard);
}

void MenuModel::openSettings()
{
    // The settings window keeps the page it showed last.
    m_state.openWindow(window::kSettings);
}

void MenuModel::openWhatsNew()
{
    m_state.openWindow(window::kWhatsNew);
}

void MenuModel::checkForUpdates()
{
    if (m_actions.checkForUpdates)
        m_actions.checkForUpdates();
}

void MenuModel::welcomeTour()
{
    m_state.showOnboarding(OnboardingStep::Welcome);
}

void MenuModel::openAbout()
{
    m_state.openWindow(window::kAbout);
}

void MenuModel::quit()
{
    if (m_actions.quit)
        m_actions.quit();
}

}  // namespace tacta
