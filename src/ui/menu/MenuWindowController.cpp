#include "ui/menu/MenuWindowController.h"

#include "app/ViewContext.h"
#include "platform/Log.h"
#include "adapters/x11/X11WindowState.h"
#include "ui/design/Theme.h"
#include "ui/design/WindowSystem.h"
#include "ui/menu/PopupAnchor.h"
#include "ui/shell/ViewEngine.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

#include <malloc.h>

#include <utility>

namespace tacta {

namespace {

// Up to three seconds for the window to map and other grabs to end.
constexpr int kGrabRetryMs = 50;
constexpr int kGrabTries = 60;

// A popup of the tray is no task: on X11 it stays off the taskbar and the
// pager (Qt gives a tool window no such hint). Set before each show, as the
// window manager drops the state when the window is hidden.
void keepOffTaskbar(QWindow& window, bool off)
{
    if (xcb_connection_t* connection = x11Connection())
        x11SetSkipTaskbar(connection, xcb_window_t(window.winId()), off);
}

}  // namespace

MenuWindowController::MenuWindowController(ViewContext& context) : m_context(context)
{
    m_grabRetry.setInterval(kGrabRetryMs);
    connect(&m_grabRetry, &QTimer::timeout, this, &MenuWindowController::grabPointer);
}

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
    QObject* made = component.createWithInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&m_context)},
                                                           {QStringLiteral("trayProblem"), m_problem},
                                                           {QStringLiteral("place"), QVariant::fromValue(&m_place)}});
    m_window = qobject_cast<QQuickWindow*>(made);
    if (!m_window) {
        qCWarning(lcApp, "The menu window could not be made: %s", qUtf8Printable(component.errorString()));
        delete made;
        return nullptr;
    }
    m_window->setObjectName(QStringLiteral("menu"));
    Theme::instance().follow(m_window);
    m_window->installEventFilter(this);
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
    m_grabRetry.stop();
    window->removeEventFilter(this);
    releaseGrab(*window);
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
    if (m_window && m_window->isVisible() && !m_window->property("asWindow").toBool()) {
        m_window->hide();
        return;
    }
    QList<QRect> screens;
    // Whole screens: the icon sits in a panel, outside their free areas.
    for (QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    m_anchor = menu::popupAnchor(at, QCursor::pos(), screens);
    showPopupAt(*m_anchor, activationToken);
}

void MenuWindowController::openAtIcon(const QString& activationToken)
{
    if (m_window && m_window->isVisible() && !m_window->property("asWindow").toBool()) {
        m_window->raise();
        m_window->requestActivate();
        return;
    }
    showPopupAt(m_anchor.value_or(QCursor::pos()), activationToken);
}

void MenuWindowController::showPopupAt(QPoint anchor, const QString& activationToken)
{
    QQuickWindow* window = ensureWindow();
    if (!window)
        return;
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
        QScreen* screen = QGuiApplication::screenAt(anchor);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), size);
        window->setGeometry(popupGeometry(anchor, size, area));
    }
    keepOffTaskbar(*window, true);
    window->setProperty("_q_showWithoutActivating", false);
    window->show();
    window->raise();
    window->requestActivate();
    if (x11Connection()) {
        m_grabTries = 0;
        m_grabRetry.start();
        grabPointer();
    }
}

void MenuWindowController::grabPointer()
{
    if (!m_window || !m_window->isVisible() || m_window->property("asWindow").toBool()) {
        m_grabRetry.stop();
        return;
    }
    // Only a mapped window can hold the pointer.
    if (m_window->isExposed() && m_window->setMouseGrabEnabled(true)) {
        m_grabbed = true;
        m_grabRetry.stop();
        return;
    }
    if (++m_grabTries >= kGrabTries) {
        m_grabRetry.stop();
        qCInfo(lcApp, "The menu could not hold the pointer: a click elsewhere leaves it open");
    }
}

void MenuWindowController::releaseGrab(QQuickWindow& window)
{
    if (std::exchange(m_grabbed, false))
        window.setMouseGrabEnabled(false);
}

bool MenuWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // While the popup holds the pointer, a press anywhere else comes here,
    // outside the window: it closes the popup and goes no further.
    if (watched == m_window.data() && event->type() == QEvent::MouseButtonPress
        && !m_window->property("asWindow").toBool()) {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        if (!QRectF(QPointF(), m_window->size()).contains(at)) {
            m_window->hide();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MenuWindowController::showAsWindow(Focus focus)
{
    QQuickWindow* window = ensureWindow();
    if (!window)
        return;
    m_grabRetry.stop();
    releaseGrab(*window);
    window->setProperty("asWindow", true);
    window->setProperty("trayProblem", m_problem);
    keepOffTaskbar(*window, false);
    // Qt's X11 plugin asks the window manager not to focus a window shown so.
    window->setProperty("_q_showWithoutActivating", focus == Focus::Leave);
    window->show();
    window->raise();
    if (focus == Focus::Take)
        window->requestActivate();
}

void MenuWindowController::closeWindow()
{
    if (m_window && m_window->isVisible() && m_window->property("asWindow").toBool())
        m_window->hide();
}

}  // namespace tacta
