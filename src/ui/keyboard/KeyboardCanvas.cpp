#include "ui/keyboard/KeyboardCanvas.h"

#include "model/Profile.h"

#include <QGuiApplication>
#include <QPainter>

namespace tacta {

QSet<std::uint16_t> codeSet(const QVariantList& list)
{
    QSet<std::uint16_t> out;
    for (const QVariant& v : list) {
        bool ok = false;
        const int code = v.toInt(&ok);
        if (ok && code >= 0 && code <= 0xFFFF)
            out.insert(std::uint16_t(code));
    }
    return out;
}

QHash<std::uint16_t, KeyBadge> badgeMap(const QVariantMap& map)
{
    QHash<std::uint16_t, KeyBadge> out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const std::optional<std::uint16_t> code = parseKeyCodeText(it.key());
        if (!code)
            continue;
        const QVariantMap entry = it.value().toMap();
        const QString kind = entry.value(QStringLiteral("kind")).toString();
        if (kind == u"pack")
            out.insert(*code, {KeyBadge::Kind::Pack, entry.value(QStringLiteral("swatch")).toString()});
        else if (kind == u"fun")
            out.insert(*code, {KeyBadge::Kind::Fun, {}});
        else if (kind == u"mine")
            out.insert(*code, {KeyBadge::Kind::Mine, {}});
    }
    return out;
}

KeyboardCanvas::KeyboardCanvas(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setAntialiasing(true);
}

void KeyboardCanvas::paint(QPainter* painter)
{
    painter->translate(kShadowRoomSide, kShadowRoomTop);
    m_scene.font = painter->font();
    paintKeyboard(*painter, m_scene);
}

void KeyboardCanvas::changed()
{
    update();
    Q_EMIT sceneChanged();
}

void KeyboardCanvas::setKeyboardWidth(double width)
{
    if (width == m_scene.width || !(width > 0))
        return;
    m_scene.width = width;
    changed();
}

void KeyboardCanvas::setBadges(const QVariantMap& badges)
{
    if (badges == m_badges)
        return;
    m_badges = badges;
    m_scene.badges = badgeMap(badges);
    changed();
}

void KeyboardCanvas::setSelected(const QVariantList& codes)
{
    if (codes == m_selected)
        return;
    m_selected = codes;
    m_scene.selected = codeSet(codes);
    changed();
}

void KeyboardCanvas::setPressed(const QVariantList& codes)
{
    if (codes == m_pressed)
        return;
    m_pressed = codes;
    m_scene.pressed = codeSet(codes);
    changed();
}

void KeyboardCanvas::setAccentHex(const QString& hex)
{
    if (hex == m_scene.palette.accentHex)
        return;
    m_scene.palette.accentHex = hex;
    changed();
}

void KeyboardCanvas::setDark(bool dark)
{
    if (dark == m_scene.palette.dark)
        return;
    m_scene.palette.dark = dark;
    changed();
}

void KeyboardCanvas::setSystemAccent(const QColor& colour)
{
    if (colour == m_scene.systemAccent)
        return;
    m_scene.systemAccent = colour;
    changed();
}

void KeyboardCanvas::setFocusedCode(int code)
{
    const std::optional<std::uint16_t> next =
        code >= 0 && code <= 0xFFFF ? std::optional(std::uint16_t(code)) : std::nullopt;
    if (next == m_scene.focused)
        return;
    m_scene.focused = next;
    changed();
}

int KeyboardCanvas::keyAt(double x, double y) const
{
    const auto code = KeyboardGeometry(m_scene.width).keyAt({x - kShadowRoomSide, y - kShadowRoomTop});
    return code ? int(*code) : -1;
}

QRectF KeyboardCanvas::keyRect(int code) const
{
    const LayoutKey* key = code >= 0 && code <= 0xFFFF ? LayoutKey::find(std::uint16_t(code)) : nullptr;
    if (!key)
        return {};
    return KeyboardGeometry(m_scene.width).capRect(*key).translated(kShadowRoomSide, kShadowRoomTop);
}

void KeyboardCanvas::mousePressEvent(QMouseEvent* event)
{
    const int code = keyAt(event->position().x(), event->position().y());
    m_pressTarget = code >= 0 ? std::optional(std::uint16_t(code)) : std::nullopt;
    event->setAccepted(m_pressTarget.has_value());
}

void KeyboardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const int code = keyAt(event->position().x(), event->position().y());
    const bool sameKey = m_pressTarget && code == int(*m_pressTarget);
    m_pressTarget.reset();
    if (!sameKey)
        return;
    // Shift as it is when the click is handled, like the desktop's own state.
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)
                       || event->modifiers().testFlag(Qt::ShiftModifier);
    Q_EMIT tapped(code, shift);
}

void KeyboardCanvas::hoverMoveEvent(QHoverEvent* event)
{
    const int code = keyAt(event->position().x(), event->position().y());
    setHovered(code >= 0 ? std::optional(std::uint16_t(code)) : std::nullopt);
}

void KeyboardCanvas::hoverLeaveEvent(QHoverEvent*) { setHovered(std::nullopt); }

void KeyboardCanvas::setHovered(std::optional<std::uint16_t> code)
{
    if (code == m_scene.hovered)
        return;
    m_scene.hovered = code;
    update();
    Q_EMIT hoveredCodeChanged();
}

}  // namespace tacta
