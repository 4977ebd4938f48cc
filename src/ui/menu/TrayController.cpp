#include "ui/menu/TrayController.h"

#include "app/AppState.h"
#include "model/ResourceDirectory.h"
#include "platform/Log.h"
#include "dbus/StatusNotifierHost.h"
#include "dbus/StatusNotifierItem.h"
#include "ui/menu/TrayAbsence.h"
#include "ui/menu/TrayLogo.h"

#include <QFileInfo>

#include <optional>

namespace tacta {

namespace {

constexpr int kCountRefreshMs = 250;
// How long a tray that went away (a panel restarting) gets to come back
// before Tacta shows itself another way: long enough for the panels seen
// to take the watcher's name again after a crash on a busy machine.
constexpr int kTrayGoneGraceMs = 30000;

// The one-colour icons for hosts that paint them in their panel's colour;
// none when the resources lack them.
std::optional<QString> symbolicIconFolder()
{
    static const std::optional<QString> folder = []() -> std::optional<QString> {
        const std::optional<QString> resources = resourceDirectory();
        if (!resources)
            return std::nullopt;
        const QString path = *resources + QStringLiteral("/TrayIcons");
        if (!QFileInfo::exists(path + QStringLiteral("/tacta-tray-on-symbolic.svg")))
            return std::nullopt;
        return path;
    }();
    return folder;
}

// Each icon is drawn once and kept for the life of the process.
const SniIconPixmapList& iconFor(double opacity)
{
    static const SniIconPixmapList on = trayIconPixmaps(1.0);
    static const SniIconPixmapList off = trayIconPixmaps(0.4);
    return opacity < 1.0 ? off : on;
}

}  // namespace

TrayController::TrayController(AppState& state, QDBusConnection bus, MenuPopup& popup, Hooks hooks, QObject* parent)
    : QObject(parent), m_state(state), m_bus(std::move(bus)), m_popup(popup), m_hooks(std::move(hooks))
{
    m_countTimer.setSingleShot(true);
    m_countTimer.setInterval(kCountRefreshMs);
    connect(&m_countTimer, &QTimer::timeout, this, &TrayController::refresh);
    m_trayGoneTimer.setSingleShot(true);
    m_trayGoneTimer.setInterval(kTrayGoneGraceMs);
    connect(&m_trayGoneTimer, &QTimer::timeout, this, [this] {
        m_graceOver = true;
        follow();
    });
    connect(&m_state, &AppState::isEnabledChanged, this, &TrayController::refresh);
    connect(&m_state, &AppState::showKeyCountInMenuBarChanged, this, &TrayController::refresh);
    connect(&m_state, &AppState::keysTodayChanged, this, &TrayController::refreshCountSoon);
}

TrayController::~TrayController() = default;

QList<DBusMenuExporter::Item> TrayController::menuItems() const
{
    return {
        {OpenItem, QStringLiteral("Open Tacta…")},
        {SoundItem, QStringLiteral("Sound on"), false, true, m_state.isEnabled()},
        {3, {}, true},
        {SettingsItem, QStringLiteral("Settings…")},
        {5, {}, true},
        {QuitItem, QStringLiteral("Quit")},
    };
}

void TrayController::start()
{
    m_item = std::make_unique<StatusNotifierItem>(QStringLiteral("org.tacta.Tacta"), QStringLiteral("Tacta"), m_bus);
    m_item->menu().setItems(menuItems());
    refresh();
    connect(m_item.get(), &StatusNotifierItem::activated, this, &TrayController::activate);
    connect(m_item.get(), &StatusNotifierItem::secondaryActivated, this,
            [this] { m_state.setIsEnabled(!m_state.isEnabled()); });
    connect(m_item.get(), &StatusNotifierItem::activationTokenProvided, this,
            [this](const QString& token) { m_activationToken = token; });
    connect(&m_item->menu(), &DBusMenuExporter::triggered, this, &TrayController::trigger);
    connect(m_item.get(), &StatusNotifierItem::registrationChanged, this, &TrayController::follow);
    connect(m_item.get(), &StatusNotifierItem::hostChanged, this, [this] {
        showIconName();
        showLabel();
    });

    if (!m_item->start()) {
        fallBack(menu::TrayAbsence::NoSessionBus);
        return;
    }
    follow();
}

void TrayController::follow()
{
    const SniRegistration registration = m_item->registration();
    // A watcher that goes before it answers gets the time one that had the
    // icon gets: a shell just started drops its own and brings it back.
    if (registration == SniRegistration::Asked)
        m_trayWasThere = true;
    if (registration == SniRegistration::Taken) {
        m_trayGoneTimer.stop();
        m_graceOver = false;
    } else if (registration == SniRegistration::None && m_trayWasThere && !m_graceOver && !m_trayGoneTimer.isActive()) {
        // A watcher that went away usually comes back (a restarted panel): wait for it a while.
        m_trayGoneTimer.start();
    }
    const menu::TrayOutlook outlook = menu::trayOutlook({registration, m_trayWasThere, m_graceOver});
    const bool fellBack = m_mode == Mode::XEmbed || m_mode == Mode::NoTray;
    switch (menu::trayStep(outlook, fellBack, m_window)) {
    case menu::TrayStep::Nothing:
        // Still without a tray: the notice follows what became of it.
        if (m_mode == Mode::NoTray && outlook == menu::TrayOutlook::Gone)
            sayWhyNoTray(absence());
        break;
    case menu::TrayStep::ShowIconAndCloseWindow:
        qCInfo(lcApp, "The tray shows the icon again: the window opened without it closes");
        m_popup.closeWindow();
        m_window = menu::WindowCause::None;
        [[fallthrough]];
    case menu::TrayStep::ShowIcon:
        m_trayWasThere = true;
        settle(Mode::StatusNotifier);
        break;
    case menu::TrayStep::FallBack:
        fallBack(absence());
        break;
    }
}

menu::TrayAbsence TrayController::absence() const
{
    return menu::trayAbsence({m_item->registration(), m_item->isAbandoned(), m_item->watcherOfAnotherUser(),
                              m_trayWasThere});
}

void TrayController::fallBack(menu::TrayAbsence absence)
{
    const QString reason = menu::trayAbsenceLogText(absence);
    if (m_hooks.makeLegacyIcon)
        m_legacy = m_hooks.makeLegacyIcon(*this);
    if (m_legacy) {
        qCInfo(lcApp, "Tray: XEmbed icon (%s)", qUtf8Printable(reason));
        m_legacy->show(m_texts, menuItems());
        settle(Mode::XEmbed);
        return;
    }
    qCWarning(lcApp, "No system tray (%s): the menu opens as a window", qUtf8Printable(reason));
    m_absence = absence;
    m_problem = menu::trayAbsenceNotice(absence);
    // The menu first, so the windows asked for at launch (the first run) open in front of it.
    m_popup.showAsWindow(MenuPopup::Focus::Leave);
    m_window = menu::WindowCause::NoTray;
    settle(Mode::NoTray);
}

void TrayController::sayWhyNoTray(menu::TrayAbsence absence)
{
    if (absence == m_absence)
        return;
    qCInfo(lcApp, "Still no system tray (%s)", qUtf8Printable(menu::trayAbsenceLogText(absence)));
    m_absence = absence;
    m_problem = menu::trayAbsenceNotice(absence);
    Q_EMIT problemChanged(m_problem);
}

void TrayController::settle(Mode mode)
{
    if (mode == Mode::StatusNotifier) {
        // A watcher came up after the fallback: one icon is enough, and the
        // window no longer says there is none.
        m_legacy.reset();
        m_problem.clear();
    }
    const bool changed = mode != m_mode;
    m_mode = mode;
    // The label has come on screen: windows can open now, and those asked for
    // during launch (the first-run window) open in the order they were asked.
    if (m_hooks.installWindowOpener)
        m_hooks.installWindowOpener();
    m_state.runPendingWindowActions();
    if (changed)
        Q_EMIT modeChanged(mode);
}

void TrayController::reopen()
{
    if (m_mode != Mode::NoTray)
        return;
    m_popup.showAsWindow(MenuPopup::Focus::Take);
    m_window = menu::WindowCause::User;
}

void TrayController::activate(QPoint at)
{
    m_overview.leaveThen(
        [this, at, token = std::exchange(m_activationToken, QString())] { m_popup.toggleAt(at, token); });
}

void TrayController::trigger(int item)
{
    switch (item) {
    case OpenItem:
        // The pointer is on the context menu now, away from the icon.
        m_overview.leaveThen(
            [this, token = std::exchange(m_activationToken, QString())] { m_popup.openAtIcon(token); });
        break;
    case SoundItem:
        m_state.setIsEnabled(!m_state.isEnabled());
        break;
    case SettingsItem:
        m_state.openWindow(window::kSettings);
        break;
    case QuitItem:
        if (m_hooks.quit)
            m_hooks.quit();
        break;
    default:
        break;
    }
}

void TrayController::refreshCountSoon()
{
    if (!m_countTimer.isActive())
        m_countTimer.start();
}

void TrayController::refresh()
{
    m_countTimer.stop();
    const menu::TrayTexts texts = menu::trayTexts(m_state.isEnabled(), m_state.showKeyCountInMenuBar(), m_state.keysToday());
    if (m_textsShown && texts == m_texts)
        return;
    const bool iconChanged = !m_textsShown || texts.iconOpacity != m_texts.iconOpacity;
    m_texts = texts;
    m_textsShown = true;
    if (m_item) {
        if (iconChanged) {
            m_item->setIcon(iconFor(texts.iconOpacity));
            showIconName();
        }
        showLabel();
        m_item->setAccessibleName(texts.accessibleName);
        m_item->setToolTip(texts.toolTipTitle, {});
        m_item->menu().setChecked(SoundItem, m_state.isEnabled());
    }
    if (m_legacy)
        m_legacy->update(texts, menuItems());
}

void TrayController::showIconName()
{
    if (!m_item)
        return;
    const std::optional<QString> folder = symbolicIconFolder();
    if (!folder || !takesSymbolicIcon(m_item->hostProgram())) {
        m_item->setIconName({}, {});
        return;
    }
    m_item->setIconName(m_texts.iconOpacity < 1.0 ? QStringLiteral("tacta-tray-off-symbolic")
                                                  : QStringLiteral("tacta-tray-on-symbolic"),
                        *folder);
}

void TrayController::showLabel()
{
    if (!m_item)
        return;
    // A host that would draw the count in place of the icon gets no label:
    // the icon stays, and the tooltip tells the count.
    const LabelOffer offer = labelOfferFor(m_item->hostProgram());
    m_item->setEmptyLabelOffered(offer == LabelOffer::Always);
    if (offer == LabelOffer::Never)
        m_item->setLabel({}, {});
    else
        m_item->setLabel(m_texts.label, m_texts.labelGuide);
}

}  // namespace tacta
