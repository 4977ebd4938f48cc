/*
 * Emits pressed when a mouse press or touch begins outside an item, by filtering the events of the
 * window that item is in. A change of item, window or active flag leads to watch, which moves the
 * filter to the right window or takes it off.
 */
#include "OutsidePress.h"

#include <QMouseEvent>
#include <QQuickWindow>

namespace tacta {

OutsidePress::OutsidePress(QObject* parent) : QObject(parent) {}

OutsidePress::~OutsidePress()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void OutsidePress::setItem(QQuickItem* item)
{
    if (item == m_item)
        return;
    if (m_item)
        disconnect(m_item, &QQuickItem::windowChanged, this, nullptr);
    m_item = item;
    if (m_item)
        connect(m_item, &QQuickItem::windowChanged, this, &OutsidePress::watch);
    watch();
    Q_EMIT itemChanged();
}

void OutsidePress::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    watch();
    Q_EMIT activeChanged();
}

void OutsidePress::watch()
{
    QWindow* window = m_active && m_item ? m_item->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool OutsidePress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !m_item || !m_active)
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::TouchBegin)
        return false;
    const auto* pointer = static_cast<const QPointerEvent*>(event);
    if (pointer->points().isEmpty())
        return false;
    // The item's contains expects its own coordinates, hence the mapping; of several touch points
    // only the first counts.
    const QPointF at = m_item->mapFromScene(pointer->points().first().scenePosition());
    if (!m_item->contains(at))
        Q_EMIT pressed();
    // False lets the press travel on, so whatever lies under it still reacts.
    return false;
}

}  // namespace tacta
