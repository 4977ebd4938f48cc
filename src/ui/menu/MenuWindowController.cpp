#include "ui/menu/MenuWindowController.h"

#include "app/ViewContext.h"
#include "platform/Log.h"
#include "adapters/x11/X11WindowState.h"
#include "ui/design/Theme.h"
#include "ui/shell/ViewEngine.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

#include <malloc.h>

namespace tacta {

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A popup of the tray is no task: on X11 it stays off the taskbar and the
// pager (Qt gives a tool window no such hint). Set before each show, as the
// window manager drops the state when the window is hidden.
void keepOffTaskbar(QWindow& window, bool off)
{
    // The offscreen platform answers for X11 too, with no connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        x11SetSkipTaskbar(x11->connection(), xcb_window_t(window.winId()), off);
}

}  // namespace

MenuWindowController::MenuWindowController(ViewContext& context) : m_context(context) {}

MenuWindowController::~MenuWindowController()
{
    // Windows hide while they are destroyed; that is no letting go to handle.
    m_leaving << std::exchange(m_window, nullptr);
    for (const QPointer<QQuickWindow>& window : std::exchange(m_leaving, {})) {
        if (window) {
            window->disconnect(&m_lifetime);
            delete window.data();
        }
    }
}

QRect MenuWindowController::popupGeometry(QPoint at, QSize size, const QRect& screen)
{
    QRect rect(QPoint(at.x() - size.width() / 2, at.y() + 6), size);
    // A tray at the bottom of the screen: open upward.
    if (rect.bottom() > screen.bottom())
        rect.moveBottom(at.y() - 6);
    rect.moveLeft(std::clamp(rect.left(), screen.left(), std::max(screen.left(), screen.right() - size.width() + 1)));
    rect.moveTop(std::clamp(rect.top(), screen.top(), std::max(screen.top(), screen.bottom() - size.height() + 1)));
    return rect;
}

QQuickWindow* MenuWindowController::ensureWindow()
{
    if (m_window)
        return m_window;
    if (!m_engine)
        m_engine = makeViewEngine();
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Tacta/Menu/MenuWindow.qml")));
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue(&m_context)}, {QStringLiteral("trayProblem"), m_problem}});
    m_window = qobject_cast<QQuickWindow*>(made);
    if (!m_window) {
        qCWarning(lcApp, "The menu window could not be made: %s", qUtf8Printable(component.errorString()));
        delete made;
        return nullptr;
    }
    m_window->setObjectName(QStringLiteral("menu"));
    Theme::instance().follow(m_window);
    QObject::connect(m_window, &QWindow::visibleChanged, &m_lifetime, [this](bool visible) {
        if (!visible)
            release();
    });
    return m_window;
}

void MenuWindowController::release()
{
    QQuickWindow* window = std::exchange(m_window, nullptr);
    if (!window)
        return;
    m_leaving.removeAll(nullptr);
    m_leaving << window;
    QObject::connect(window, &QObject::destroyed, &m_lifetime, [this] {
        // A menu opened again meanwhile still needs the engine.
        if (m_window)
            return;
        m_engine.reset();
        // Hand the freed pages back to the system.
        ::malloc_trim(0);
    });
    window->deleteLater();
}

void MenuWindowController::setTrayProblem(const QString& text)
{
    m_problem = text;
    if (m_window)
        m_window->setProperty("trayProblem", text);
}

void MenuWindowController::toggleAt(QPoint at, const QString& activationToken)
{
    QQuickWindow* window = ensureWindow();
    if (!window)
        return;
    if (window->isVisible() && !window->property("asWindow").toBool()) {
        window->hide();
        return;
    }
    window->setProperty("asWindow", false);
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    const QSize size(window->width(), window->height());
    if (onWayland()) {
        // Wayland lets no client place itself: a centred tool window.
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen)
            window->setPosition(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        const QPoint point = at.isNull() ? QCursor::pos() : at;
        QScreen* screen = QGuiApplication::screenAt(point);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), size);
        window->setGeometry(popupGeometry(point, size, area));
    }
    keepOffTaskbar(*window, true);
    window->show();
    window->raise();
    window->requestActivate();
}

void MenuWindowController::showAsWindow()
{
    QQuickWindow* window = ensureWindow();
    if (!window)
        return;
    window->setProperty("asWindow", true);
    window->setProperty("trayProblem", m_problem);
    keepOffTaskbar(*window, false);
    window->show();
    window->raise();
    window->requestActivate();
}

}  // namespace tacta
