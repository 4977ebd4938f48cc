#include "ui/menu/XEmbedTrayIcon.h"

#include "ui/menu/TrayLogo.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace tacta {

XEmbedTrayIcon::XEmbedTrayIcon(TrayController& controller) : m_controller(controller)
{
    m_icon.setContextMenu(&m_menu);
    QObject::connect(&m_icon, &QSystemTrayIcon::activated, &m_icon, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_controller.activate(m_icon.geometry().center());
        else if (reason == QSystemTrayIcon::MiddleClick)
            m_controller.trigger(TrayController::SoundItem);
    });
}

XEmbedTrayIcon::~XEmbedTrayIcon() = default;

std::unique_ptr<LegacyTrayIcon> XEmbedTrayIcon::makeIfAvailable(TrayController& controller)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    return std::make_unique<XEmbedTrayIcon>(controller);
}

void XEmbedTrayIcon::show(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items)
{
    update(texts, items);
    m_icon.show();
}

void XEmbedTrayIcon::update(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items)
{
    if (texts.iconOpacity != m_opacity) {
        QIcon icon;
        for (const int size : kTrayIconSizes)
            icon.addPixmap(QPixmap::fromImage(trayLogo(size, texts.iconOpacity)));
        m_icon.setIcon(icon);
        m_opacity = texts.iconOpacity;
    }
    m_icon.setToolTip(texts.toolTipDescription.isEmpty() ? texts.toolTipTitle
                                                         : texts.toolTipTitle + u'\n' + texts.toolTipDescription);
    fillMenu(items);
}

void XEmbedTrayIcon::fillMenu(const QList<DBusMenuExporter::Item>& items)
{
    m_menu.clear();
    for (const DBusMenuExporter::Item& item : items) {
        if (item.separator) {
            m_menu.addSeparator();
            continue;
        }
        QAction* action = m_menu.addAction(item.label);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, &m_menu, [this, id] { m_controller.trigger(id); });
    }
}

}  // namespace tacta
