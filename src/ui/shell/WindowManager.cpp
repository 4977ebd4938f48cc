#include "WindowManager.h"

#include "Scenes.h"
#include "ViewEngine.h"
#include "app/AppState.h"
#include "app/ViewContext.h"
#include "ui/design/Theme.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

namespace tacta {

WindowManager::WindowManager(ViewContext& context, QObject* parent) : QObject(parent), m_context(context) {}

WindowManager::~WindowManager()
{
    for (const QPointer<QQuickWindow>& window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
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

void WindowManager::setActivation(const QString& xdgActivationToken, const QString& desktopStartupId)
{
    m_activationToken = xdgActivationToken;
    m_startupId = desktopStartupId;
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
    Theme::instance().follow(window);
    window->setObjectName(scene.identifier);
    window->setTitle(scene.title);
    if (scene.defaultSize)
        window->resize(scene.defaultSize->expandedTo(window->minimumSize()));
    if (QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(window->width() / 2, window->height() / 2));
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

void WindowManager::forget(const QString& identifier)
{
    Q_UNUSED(identifier);
    if (openWindowCount() > 0 || !m_engine)
        return;
    m_engine.reset();
    Q_EMIT allWindowsClosed();
}

void WindowManager::bringForward(QQuickWindow* window)
{
    // Wayland compositors let a window come forward only with the token a
    // launcher gave the second start; Qt reads it from the environment.
    if (!m_activationToken.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", m_activationToken.toUtf8());
    m_activationToken.clear();
    m_startupId.clear();
    window->show();
    window->raise();
    window->requestActivate();
}

}  // namespace tacta
