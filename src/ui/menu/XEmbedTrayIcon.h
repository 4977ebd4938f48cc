#pragma once

#include "ui/menu/TrayController.h"

#include <QMenu>
#include <QScreen>

#include <memory>

namespace tacta {

class XEmbedIconWindow;

// Tacta's icon in the desktop's XEmbed system tray (X11 only): a small
// window of its own that the tray embeds, with its tooltip and context menu.
// Hosts of this kind draw no label, so the tooltip carries today's count.
// It never goes near D-Bus: Qt's own tray icon would put an item of its own
// into whatever StatusNotifierWatcher owns the name (another user's
// included), and asks a watcher with calls that block the main thread for
// as long as the watcher does not answer. When the tray is restarted, the
// icon goes into the new one. Needs a QApplication. Main thread.
class XEmbedTrayIcon final : public QObject, public LegacyTrayIcon {
    Q_OBJECT
public:
    explicit XEmbedTrayIcon(TrayController& controller);
    ~XEmbedTrayIcon() override;

    // An icon when an XEmbed tray is there and widgets can be used, else none.
    static std::unique_ptr<LegacyTrayIcon> makeIfAvailable(TrayController& controller);

    void show(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items) override;
    void update(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items) override;

private Q_SLOTS:
    // The tray's manager window changed (a tray started, ended or restarted).
    void trayChanged(QScreen* screen);

private:
    void fillMenu(const QList<DBusMenuExporter::Item>& items);
    void dock();

    TrayController& m_controller;
    QMenu m_menu;
    std::unique_ptr<XEmbedIconWindow> m_window;
    menu::TrayTexts m_texts;
    bool m_shown = false;
};

}  // namespace tacta
