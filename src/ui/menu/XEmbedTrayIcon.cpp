#include "ui/menu/XEmbedTrayIcon.h"

#include "ui/menu/TrayLogo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

namespace tacta {

namespace {

// Qt's X11 platform gives a window of this name the tray's visual, asks the
// tray to embed it and maps it once embedded: the name of Qt's own XEmbed
// icon, whose window this is without the rest of Qt's tray icon.
const QString kEmbeddedWindowName = QStringLiteral("QSystemTrayIconSys");
// The size trays of this kind start an icon at (they resize it to fit).
constexpr int kStartSize = 22;

bool xembedTrayPresent()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    return native && screen && native->nativeResourceForScreen(QByteArrayLiteral("traywindow"), screen);
}

}  // namespace

// The window the tray embeds: it draws the logo at the size the tray gives it
// and turns clicks into the controller's actions.
class XEmbedIconWindow final : public QWidget {
public:
    XEmbedIconWindow(TrayController& controller, QMenu& menu)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
          m_controller(controller), m_menu(menu)
    {
        setObjectName(kEmbeddedWindowName);
        setAttribute(Qt::WA_AlwaysShowToolTips);
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_TranslucentBackground);
        setGeometry(QRect(0, 0, kStartSize, kStartSize));
        setMinimumSize(kStartSize, kStartSize);
    }

    void setOpacity(double opacity)
    {
        if (opacity == m_opacity)
            return;
        m_opacity = opacity;
        m_logo = {};
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        const int side = qMin(width(), height());
        const int pixels = qRound(side * ratio);
        // Drawn for the very size the tray gave, not scaled from another.
        if (m_logo.width() != pixels) {
            m_logo = trayLogo(pixels, m_opacity);
            m_logo.setDevicePixelRatio(ratio);
        }
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint((width() - side) / 2, (height() - side) / 2), m_logo);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        switch (event->button()) {
        case Qt::LeftButton:
            m_controller.activate(mapToGlobal(rect().center()));
            break;
        case Qt::MiddleButton:
            m_controller.trigger(TrayController::SoundItem);
            break;
        case Qt::RightButton:
            m_menu.popup(event->globalPosition().toPoint());
            break;
        default:
            break;
        }
    }

private:
    TrayController& m_controller;
    QMenu& m_menu;
    double m_opacity = 1.0;
    QImage m_logo;
};

XEmbedTrayIcon::XEmbedTrayIcon(TrayController& controller) : m_controller(controller)
{
    // The X11 platform's signal: its tray tracker saw a tray come or go.
    connect(QGuiApplication::platformNativeInterface(), SIGNAL(systemTrayWindowChanged(QScreen*)), this,
            SLOT(trayChanged(QScreen*)));
}

XEmbedTrayIcon::~XEmbedTrayIcon() = default;

std::unique_ptr<LegacyTrayIcon> XEmbedTrayIcon::makeIfAvailable(TrayController& controller)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || QGuiApplication::platformName() != u"xcb"
        || !xembedTrayPresent())
        return nullptr;
    return std::make_unique<XEmbedTrayIcon>(controller);
}

void XEmbedTrayIcon::show(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items)
{
    m_shown = true;
    update(texts, items);
    dock();
}

void XEmbedTrayIcon::dock()
{
    m_window = std::make_unique<XEmbedIconWindow>(m_controller, m_menu);
    m_window->setOpacity(m_texts.iconOpacity);
    m_window->setToolTip(m_texts.toolTipTitle);
    m_window->show();
}

void XEmbedTrayIcon::trayChanged(QScreen*)
{
    m_window.reset();
    if (m_shown && xembedTrayPresent())
        dock();
}

void XEmbedTrayIcon::update(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>& items)
{
    m_texts = texts;
    if (m_window) {
        m_window->setOpacity(texts.iconOpacity);
        m_window->setToolTip(texts.toolTipTitle);
    }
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
