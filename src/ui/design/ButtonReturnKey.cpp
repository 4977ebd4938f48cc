/*
 * Keeps one event filter on the window's focused button and turns Return into its click. A change
 * of window or focus runs followFocus, which moves the filter through watch; eventFilter then sees
 * the key twice, first as a shortcut override and then as a press.
 */
#include "ButtonReturnKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QtQuickTemplates2/private/qquickbutton_p.h>

namespace tacta {

namespace {

// Enter on the number pad carries KeypadModifier, so that one is masked out; Shift+Return or
// Ctrl+Return does not count.
bool isReturn(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && held == Qt::NoModifier;
}

}  // namespace

bool takesReturnAsClick(const QQuickItem* item)
{
    const auto* button = qobject_cast<const QQuickButton*>(item);
    return button && button->isEnabled() && button->isVisible() && !button->isCheckable();
}

ButtonReturnKey::ButtonReturnKey(QObject* parent) : QObject(parent) {}

ButtonReturnKey::~ButtonReturnKey() { watch(nullptr); }

void ButtonReturnKey::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    // Otherwise the former window's focus changes would still move the filter.
    disconnect(m_focusConnection);
    m_window = window;
    if (window)
        m_focusConnection = connect(window, &QQuickWindow::activeFocusItemChanged, this, &ButtonReturnKey::followFocus);
    followFocus();
    Q_EMIT windowChanged();
}

void ButtonReturnKey::followFocus()
{
    QQuickItem* focus = m_window ? m_window->activeFocusItem() : nullptr;
    // Checkable and disabled buttons are watched too: takesReturnAsClick is asked at each key, as
    // those properties can change while the focus stays.
    watch(qobject_cast<QQuickButton*>(focus) ? focus : nullptr);
}

void ButtonReturnKey::watch(QQuickItem* item)
{
    if (item == m_button)
        return;
    if (m_button)
        m_button->removeEventFilter(this);
    m_button = item;
    if (item)
        item->installEventFilter(this);
}

bool ButtonReturnKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_button || event == m_delivering || !isReturn(event))
        return false;
    auto* button = static_cast<QQuickButton*>(m_button.data());
    if (!takesReturnAsClick(button))
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Ahead of a window-wide Return shortcut (the default action).
        event->accept();
        // An accepted override makes Qt deliver the key as a press instead of running the
        // shortcut.
        return true;
    case QEvent::KeyPress: {
        // The button's own handlers first (Keys.onReturnPressed and the like).
        m_delivering = event;
        event->accept();
        // This comes back into eventFilter with the same event; m_delivering lets it through to
        // the button.
        QCoreApplication::sendEvent(button, event);
        m_delivering = nullptr;
        // A handler may have closed the button's dialog and the button with it.
        if (!event->isAccepted() && m_button == button) {
            event->accept();
            // A held key is consumed but clicks only once.
            if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat())
                Q_EMIT button->clicked();
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tacta
