#include "WindowManager.h"

#include "Scenes.h"
#include "ViewEngine.h"
#include "WindowFit.h"
#include "app/AppState.h"
#include "app/ViewContext.h"
#include "adapters/x11/X11FrameExtents.h"
#include "ui/design/Theme.h"
#include "ui/design/WindowSystem.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

#include <malloc.h>

namespace tacta {

namespace {

// A window manager answers a frame's request at once; one that is stuck
// holds the window back no longer than this.
constexpr std::chrono::milliseconds kFrameAnswerWait{500};

}  // namespace

WindowManager::WindowManager(ViewContext& context, QObject* parent) : QObject(parent), m_context(context) {}

WindowManager::~WindowManager()
{
    // Windows hide while they are destroyed; that is no closing to handle.
    const auto windows = std::exchange(m_windows, {});
    for (const QPointer<QQuickWindow>& window : windows) {
        if (window) {
            window->disconnect(this);
            delete window.data();
        }
    }
}

void WindowManager::openWindow(const QString& identifier)
{
    const Scene* scene = sceneFor(identifier);
    if (!scene) {
        qCWarning(lcApp, "No window is called %s", qUtf8Printable(identifier));
        return;
    }
    QQuickWindow* window = this->window(identifier);
    if (!window)
        window = create(*scene);
    if (window)
        bringForward(window);
}

void WindowManager::installAsOpener()
{
    // Only a manager the application holds can be handed on.
    if (auto self = weak_from_this().lock(); self && m_context.state)
        m_context.state->setWindowOpener(std::move(self));
}

void WindowManager::setActivation(const ActivationHints& hints)
{
    m_activation = hints;
}

QQuickWindow* WindowManager::window(const QString& identifier) const
{
    return m_windows.value(identifier).data();
}

int WindowManager::openWindowCount() const
{
    int count = 0;
    for (const QPointer<QQuickWindow>& window : m_windows)
        count += window ? 1 : 0;
    return count;
}

QQmlEngine& WindowManager::engine()
{
    if (!m_engine)
        m_engine = makeViewEngine();
    return *m_engine;
}

QQuickWindow* WindowManager::create(const Scene& scene)
{
    QQmlComponent component(&engine(), QUrl(QStringLiteral("qrc:/qt/qml/Tacta/Shell/") + scene.qmlFile));
    if (!component.isReady()) {
        qCWarning(lcApp, "The window %s could not be made: %s", qUtf8Printable(scene.identifier),
                  qUtf8Printable(component.errorString()));
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue(&m_context)}, {QStringLiteral("windows"), QVariant::fromValue(this)}});
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        qCWarning(lcApp, "The window %s could not be made: %s", qUtf8Printable(scene.identifier),
                  qUtf8Printable(component.errorString()));
        delete object;
        return nullptr;
    }
    qCInfo(lcApp, "Opened window %s", qUtf8Printable(scene.identifier));
    Theme::instance().follow(window);
    window->setObjectName(scene.identifier);
    // A window that names itself (a notice, by what it says) keeps its name.
    if (window->title().isEmpty())
        window->setTitle(scene.title);
    if (scene.defaultSize)
        window->resize(scene.defaultSize->expandedTo(window->minimumSize()));
    if (QScreen* screen = window->screen()) {
        // The whole frame goes on the free area: a title bar above the
        // screen leaves a window that cannot be moved.
        const QRect area = screen->availableGeometry();
        const QMargins frame = frameAround(*window);
        fitToArea(*window, area.size().shrunkBy(frame));
        window->setPosition(placeInArea(window->size(), frame, area));
    }
    // A closed window is let go; with the last one goes the engine.
    const QString identifier = scene.identifier;
    connect(window, &QWindow::visibleChanged, this, [this, window, identifier](bool visible) {
        if (!visible && m_windows.value(identifier) == window) {
            m_windows.remove(identifier);
            window->deleteLater();
            connect(window, &QObject::destroyed, this, [this, identifier] { forget(identifier); });
        }
    });
    m_windows.insert(identifier, window);
    Q_EMIT windowCreated(identifier);
    return window;
}

QMargins WindowManager::frameAround(QQuickWindow& window)
{
    // Qt reads an X11 frame only once the window is mapped, and keeps the
    // empty frame it finds before: the window manager is asked instead.
    if (xcb_connection_t* connection = x11Connection())
        return x11RequestFrameExtents(connection, xcb_window_t(window.winId()), kFrameAnswerWait).value_or(QMargins());
    return window.frameMargins();
}

void WindowManager::fitToArea(QQuickWindow& window, const QSize& room)
{
    // Qt on Wayland keeps the surface at the minimum size even where the
    // compositor tiles the window smaller, and cuts what lies past the tile.
    const MinimumHint hint = onWayland() ? MinimumHint::Enforced : MinimumHint::Advisory;
    const WindowSizes fitted = fitToScreen({window.size(), window.minimumSize(), window.maximumSize()}, room, hint);
    window.setMinimumSize(fitted.minimum.isValid() ? fitted.minimum : QSize(0, 0));
    if (fitted.maximum.isValid())
        window.setMaximumSize(fitted.maximum);
    window.resize(fitted.size);
}

void WindowManager::forget(const QString& identifier)
{
    Q_UNUSED(identifier);
    if (openWindowCount() > 0 || !m_engine)
        return;
    m_engine.reset();
    // Hand the freed pages back, so a process with no window stays small.
    ::malloc_trim(0);
    Q_EMIT allWindowsClosed();
}

void WindowManager::bringForward(QQuickWindow* window)
{
    // Wayland compositors let a window come forward only with the token a
    // launcher gave the second start; Qt reads it from the environment.
    // (On X11 Qt 6.4 offers no public way to hand on a later startup id; the
    // request to activate goes out without it.)
    if (!m_activation.activationToken.isEmpty() && onWayland())
        qputenv("XDG_ACTIVATION_TOKEN", m_activation.activationToken.toUtf8());
    m_activation = {};
    window->show();
    window->raise();
    window->requestActivate();
}

}  // namespace tacta
