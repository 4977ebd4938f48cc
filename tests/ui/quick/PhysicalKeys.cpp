/*
 * Sends a key press and its release straight to an item's window, both with the same scan code.
 */
#include "PhysicalKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace tacta::test {

bool PhysicalKeys::click(QQuickItem* item, int key, int evdevCode, const QString& text)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window)
        return false;
    constexpr quint32 kX11KeycodeOffset = 8;
    const quint32 scanCode = quint32(evdevCode) + kX11KeycodeOffset;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0, text);
    // sendEvent delivers before it returns, so the event can live on the stack and the press is
    // handled before the release.
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, scanCode, 0, 0, text);
    QCoreApplication::sendEvent(window, &release);
    return true;
}

}  // namespace tacta::test
