#pragma once

#include "ui/menu/TrayController.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

class QQmlEngine;

namespace tacta {

class ViewContext;

// Places the menu window: a frameless popup by the tray icon, or an ordinary
// window when there is no tray. A hidden menu is let go with its engine, so the
// program in the tray stays small between openings. Main thread.
class MenuWindowController final : public MenuPopup {
public:
    explicit MenuWindowController(ViewContext& context);
    ~MenuWindowController() override;

    void toggleAt(QPoint at, const QString& activationToken) override;
    void showAsWindow() override;

    // Why there is no tray icon, shown in the window.
    void setTrayProblem(const QString& text);
    // The window while it is made and not yet let go.
    QQuickWindow* window() const { return m_window.data(); }
    bool hasEngine() const { return bool(m_engine); }

    // Where a popup of `size` goes for a click at `at`: below and centred on
    // the click, above it near the screen's bottom, always inside `screen`.
    static QRect popupGeometry(QPoint at, QSize size, const QRect& screen);

private:
    QQuickWindow* ensureWindow();
    void release();

    ViewContext& m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QList<QPointer<QQuickWindow>> m_leaving;  // let go, not yet deleted
    QObject m_lifetime;  // ends the connections to windows being let go
    QString m_problem;
};

}  // namespace tacta
