/*
 * Finds its target by object name among the top-level windows, so a window can come forward only
 * if it was named with the identifier.
 */
#include "app/WindowFront.h"

#include <QGuiApplication>
#include <QWindow>

namespace tacta {

void bringWindowToFront(const QString& identifier)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        // Unnamed windows are skipped, so an empty identifier matches nothing.
        if (window->objectName().isEmpty() || window->objectName() != identifier)
            continue;
        window->raise();
        window->requestActivate();
        return;
    }
}

}  // namespace tacta
