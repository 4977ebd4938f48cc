#pragma once

#include "ui/menu/MenuPlace.h"
#include "ui/menu/TrayController.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <optional>

class QQmlEngine;

namespace tacta {

class ViewContext;

// Places the menu window: a frameless popup by the tray icon, or an ordinary
// window when there is no tray. A hidden menu is let go with its engine, so the
// program in the tray stays small between openings; where the user left it
// (page, scroll) stays here and comes back with it. On X11 the popup holds
// the pointer while it is open, as menus do, so a click anywhere else closes
// it. Main thread.
class MenuWindowController final : public QObject, public MenuPopup {
public:
    explicit MenuWindowController(ViewContext& context);
    ~MenuWindowController() override;

    void toggleAt(QPoint at, const QString& activationToken) override;
    void openAtIcon(const QString& activationToken) override;
    void showAsWindow(Focus focus) override;
    void closeWindow() override;

    // Why there is no tray icon, shown in the window.
    void setTrayProblem(const QString& text);
    // The window while it is made and not yet let go.
    QQuickWindow* window() const { return m_window.data(); }
    bool hasEngine() const { return bool(m_engine); }
    // Where the user left the menu; it outlives every window.
    MenuPlace& place() { return m_place; }

    // Where a popup of `size` goes for a click at `at`: below and centred on
    // the click, above it near the screen's bottom, always inside `screen`.
    static QRect popupGeometry(QPoint at, QSize size, const QRect& screen);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QQuickWindow* ensureWindow();
    void showPopupAt(QPoint anchor, const QString& activationToken);
    void grabPointer();
    void releaseGrab(QQuickWindow& window);
    void release();

    ViewContext& m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QList<QPointer<QQuickWindow>> m_leaving;  // let go, not yet deleted
    QObject m_lifetime;  // ends the connections to windows being let go
    QString m_problem;
    MenuPlace m_place;
    // Where the last click on the icon opened the popup.
    std::optional<QPoint> m_anchor;
    // The pointer grab waits for the window to be mapped and for other
    // grabs (the panel's, while its click ends) to go.
    QTimer m_grabRetry;
    int m_grabTries = 0;
    // The window holds the pointer: only a grab taken is released (Wayland's
    // plugin logs a warning for every release of a grab it never gave).
    bool m_grabbed = false;
};

}  // namespace tacta
