#pragma once

#include "dbus/DBusMenuExporter.h"
#include "dbus/ShellOverview.h"
#include "ui/menu/TrayAbsence.h"
#include "ui/menu/TrayOutlook.h"
#include "ui/menu/TrayTexts.h"

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace tacta {

class AppState;
class StatusNotifierItem;

// Where the menu window appears.
class MenuPopup {
public:
    virtual ~MenuPopup() = default;
    // A click on the icon: shows the menu window by the screen point `at`
    // that the tray host gave (where the pointer is when that point cannot be
    // the icon's), or closes it when it is open. `activationToken` lets it
    // take the focus on Wayland; empty elsewhere.
    virtual void toggleAt(QPoint at, const QString& activationToken) = 0;
    // The context menu's "Open": shows the menu window where the last click
    // on the icon opened it (the pointer's place before any), and keeps it open.
    virtual void openAtIcon(const QString& activationToken) = 0;
    // Whether a window that comes up takes the keyboard focus: one shown on
    // its own (at the start, or as the tray goes) leaves it with the program
    // the user types in, so typed keys never work its controls.
    enum class Focus { Leave, Take };
    // Opens the menu as an ordinary window (there is no tray to open it from).
    virtual void showAsWindow(Focus focus) = 0;
    // Closes the menu while it is an ordinary window; a popup stays.
    virtual void closeWindow() = 0;
};

// A tray icon drawn by Qt in the desktop's XEmbed system tray.
class LegacyTrayIcon {
public:
    virtual ~LegacyTrayIcon() = default;
    virtual void show(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items) = 0;
    virtual void update(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items) = 0;
};

// Puts Tacta into the desktop's tray and keeps the icon, label and tooltip in
// step with the state. Without a StatusNotifierWatcher it falls back to an
// XEmbed icon, and without any tray the menu opens as a window, which closes
// again when a tray takes the icon after all. A tray that goes away (a panel
// restarting) gets a while to come back first. Whatever the
// outcome, the views' window opener is installed and the window requests
// queued at launch run once the tray has settled. Main thread.
class TrayController : public QObject {
    Q_OBJECT
public:
    enum class Mode { Starting, StatusNotifier, XEmbed, NoTray };
    Q_ENUM(Mode)

    enum MenuItem { OpenItem = 1, SoundItem, SettingsItem = 4, QuitItem = 6 };

    struct Hooks {
        // Hands the views' window opener to the state.
        std::function<void()> installWindowOpener;
        std::function<void()> quit;
        // An XEmbed icon when a system tray selection exists, else none.
        std::function<std::unique_ptr<LegacyTrayIcon>(TrayController&)> makeLegacyIcon;
    };

    TrayController(AppState& state, QDBusConnection bus, MenuPopup& popup, Hooks hooks, QObject* parent = nullptr);
    ~TrayController() override;

    void start();
    Mode mode() const { return m_mode; }
    // Why there is no tray icon (for the window's notice), or empty.
    QString problem() const { return m_problem; }
    const menu::TrayTexts& texts() const { return m_texts; }
    StatusNotifierItem* statusNotifierItem() const { return m_item.get(); }

    // The user started Tacta again: without a tray the menu window comes back,
    // and stays when a tray turns up.
    void reopen();
    // How long a tray that went away gets to come back before Tacta shows
    // itself another way.
    void setReturnGrace(std::chrono::milliseconds grace) { m_trayGoneTimer.setInterval(grace); }

    // The context menu's entries (both kinds of tray icon show them).
    QList<DBusMenuExporter::Item> menuItems() const;
    // A click on a context-menu entry, or a left click on the icon.
    void trigger(int item);
    void activate(QPoint at);

Q_SIGNALS:
    void modeChanged(Mode mode);
    // The notice changed while there is still no tray (the reason did).
    void problemChanged(const QString& problem);

private:
    void settle(Mode mode);
    // Acts on what the item's registration and the grace say of the tray.
    void follow();
    menu::TrayAbsence absence() const;
    void fallBack(menu::TrayAbsence absence);
    void sayWhyNoTray(menu::TrayAbsence absence);
    void refresh();
    void refreshCountSoon();
    void showLabel();
    // The icon by name, for hosts that paint a one-colour icon in their own colours.
    void showIconName();

    AppState& m_state;
    QDBusConnection m_bus;
    // GNOME's overview would keep the window it opens from the focus.
    ShellOverview m_overview{m_bus};
    MenuPopup& m_popup;
    Hooks m_hooks;
    std::unique_ptr<StatusNotifierItem> m_item;
    std::unique_ptr<LegacyTrayIcon> m_legacy;
    Mode m_mode = Mode::Starting;
    QString m_problem;
    menu::TrayAbsence m_absence = menu::TrayAbsence::NoTray;
    QString m_activationToken;
    menu::TrayTexts m_texts;
    bool m_textsShown = false;
    // Typing changes the count many times a second; the tray follows a few times.
    QTimer m_countTimer;
    QTimer m_trayGoneTimer;
    // A tray was asked to take the icon, or took it, since the start.
    bool m_trayWasThere = false;
    bool m_graceOver = false;
    menu::WindowCause m_window = menu::WindowCause::None;
};

}  // namespace tacta
