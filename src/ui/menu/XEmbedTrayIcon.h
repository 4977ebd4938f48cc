#pragma once

#include "ui/menu/TrayController.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>

namespace tacta {

// Qt's tray icon in the desktop's XEmbed system tray, for desktops without a
// StatusNotifierWatcher. Hosts of this kind draw no label, so the tooltip
// carries today's count. Needs a QApplication. Main thread.
class XEmbedTrayIcon final : public LegacyTrayIcon {
public:
    explicit XEmbedTrayIcon(TrayController& controller);
    ~XEmbedTrayIcon() override;

    // An icon when a system tray is there and widgets can be used, else none.
    static std::unique_ptr<LegacyTrayIcon> makeIfAvailable(TrayController& controller);

    void show(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items) override;
    void update(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items) override;

private:
    void fillMenu(const QList<DBusMenuExporter::Item>& items);

    TrayController& m_controller;
    QSystemTrayIcon m_icon;
    QMenu m_menu;
    double m_opacity = -1;
};

}  // namespace tacta
