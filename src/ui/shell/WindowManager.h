#pragma once

#include "app/WindowOpener.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

namespace tacta {

class ViewContext;
struct Scene;

// Opens the application's windows by identifier, each at most once: opening
// an open one raises and activates it. The QML engine is made when the first
// window opens and let go once the last one has closed, so a process without
// windows stays small. Main thread.
class WindowManager final : public QObject, public WindowOpener, public std::enable_shared_from_this<WindowManager> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the window manager.")
public:
    explicit WindowManager(ViewContext& context, QObject* parent = nullptr);
    ~WindowManager() override;

    void openWindow(const QString& identifier) override;

    // Hands this manager to the application state as its window opener (a
    // notified write each time, as every view that installs one does).
    Q_INVOKABLE void installAsOpener();

    void setActivation(const ActivationHints& hints) override;
    // The hints the next window brought forward will use (tests).
    const ActivationHints& pendingActivation() const { return m_activation; }

    // The open window with that identifier, or null.
    QQuickWindow* window(const QString& identifier) const;
    int openWindowCount() const;
    bool hasEngine() const { return bool(m_engine); }

Q_SIGNALS:
    // A window was made and shown for the first time.
    void windowCreated(const QString& identifier);
    // The last window has closed and the engine is gone.
    void allWindowsClosed();

private:
    QQmlEngine& engine();
    QQuickWindow* create(const Scene& scene);
    void bringForward(QQuickWindow* window);
    void forget(const QString& identifier);
    // The window manager's frame around a window not yet shown; none on
    // Wayland, where the compositor places windows.
    static QMargins frameAround(QQuickWindow& window);
    // Sizes a new window to the room its frame leaves on the screen's free area.
    static void fitToArea(QQuickWindow& window, const QSize& room);

    ViewContext& m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    QHash<QString, QPointer<QQuickWindow>> m_windows;
    ActivationHints m_activation;
};

}  // namespace tacta
