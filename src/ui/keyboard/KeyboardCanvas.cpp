/*
 * Paints the keyboard from one KeyboardScene and keeps repaints small. Setters compare the new
 * value with the scene, store it and ask for a repaint: of the whole item for width and colours,
 * of single caps for badges, selection, presses, focus and hover. Presses and hover also feed
 * m_motion, and the ticker calls step() to advance it and repaint the moving caps until all are at
 * rest. Keyboard coordinates start inside the shadow room, so painting adds that offset and hit
 * testing takes it away.
 */
#include "ui/keyboard/KeyboardCanvas.h"

#include "ui/keyboard/KeyNeighbours.h"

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
        // Checked before the cast, which would wrap: 70000 would turn into key 4464.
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
        // An entry of any other kind is left out, so its key shows no badge.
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
    // The scene only points at the motion state, so each paint sees the latest step without a
    // copy.
    m_scene.motion = &m_motion;
}

void KeyboardCanvas::paint(QPainter* painter)
{
    m_scene.font = painter->font();
    // No clip means this pass covers the whole texture; from here on updateKeys() may repaint
    // single caps.
    if (!painter->hasClipping())
        m_paintedWhole = true;
    const QSizeF size(m_scene.width + 2 * kShadowRoomSide,
                      KeyboardGeometry(m_scene.width).height + kShadowRoomTop + kShadowRoomBottom);
    const QRectF whole(QPointF(0, 0), size);
    const QRectF area = painter->hasClipping() ? painter->clipBoundingRect().intersected(whole) : whole;

    // The case and plate change only with the size or the scheme: drawn once, then copied.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The cached image is rebuilt when the pixel ratio, width or scheme differs from the one it
    // was drawn with.
    if (m_background.isNull() || m_background.devicePixelRatio() != dpr || m_backgroundWidth != m_scene.width
        || m_backgroundDark != m_scene.palette.dark) {
        m_background = QImage((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_background.setDevicePixelRatio(dpr);
        m_background.fill(Qt::transparent);
        QPainter p(&m_background);
        p.translate(kShadowRoomSide, kShadowRoomTop);
        paintKeyboardBackground(p, m_scene);
        m_backgroundWidth = m_scene.width;
        m_backgroundDark = m_scene.palette.dark;
    }
    // The source rectangle counts image pixels, the target item units: at a ratio of 2, the area
    // at (10, 20) sized 30 x 40 is read from (20, 40) sized 60 x 80.
    painter->drawImage(area, m_background, QRectF(area.topLeft() * dpr, area.size() * dpr));
    painter->translate(kShadowRoomSide, kShadowRoomTop);
    // The painter has just moved by the shadow room, so the area moves back by the same amount to
    // stay on the same spot.
    paintKeyCaps(*painter, m_scene, area.translated(-kShadowRoomSide, -kShadowRoomTop));
}

void KeyboardCanvas::changed()
{
    update();
    Q_EMIT sceneChanged();
}

void KeyboardCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A new texture starts empty: paint all of it before any single key.
    m_paintedWhole = false;
    update();
}

void KeyboardCanvas::updateKeys(const QSet<std::uint16_t>& codes)
{
    // Until a whole paint has been done, a partial one would leave the rest of the texture empty.
    if (!m_paintedWhole) {
        update();
        return;
    }
    for (std::uint16_t code : codes) {
        // Codes without a drawn key are skipped. The rectangle is rounded outwards so that no
        // fractional edge keeps old pixels.
        if (const LayoutKey* key = LayoutKey::find(code))
            update(capPaintRect(*key, m_scene.width).translated(kShadowRoomSide, kShadowRoomTop).toAlignedRect());
    }
}

namespace {

QSet<std::uint16_t> changedCodes(const QSet<std::uint16_t>& a, const QSet<std::uint16_t>& b)
{
    // Codes in exactly one of the sets: {1, 2} and {2, 3} give {1, 3}.
    return (a - b) + (b - a);
}

}  // namespace

void KeyboardCanvas::setKeyboardWidth(double width)
{
    // Written as a negation so that NaN is turned away along with zero and negative widths.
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
    QHash<std::uint16_t, KeyBadge> next = badgeMap(badges);
    QSet<std::uint16_t> touched;
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        // value() returns a default badge for a missing key, so contains() is needed to notice a
        // new badge that equals the default.
        if (m_scene.badges.value(it.key()) != it.value() || !m_scene.badges.contains(it.key()))
            touched.insert(it.key());
    }
    // Keys that lose their badge need a repaint too, and only the old map still knows them.
    for (auto it = m_scene.badges.cbegin(); it != m_scene.badges.cend(); ++it) {
        if (!next.contains(it.key()))
            touched.insert(it.key());
    }
    m_scene.badges = std::move(next);
    updateKeys(touched);
    Q_EMIT sceneChanged();
}

void KeyboardCanvas::setSelected(const QVariantList& codes)
{
    if (codes == m_selected)
        return;
    m_selected = codes;
    QSet<std::uint16_t> next = codeSet(codes);
    // The difference needs the old set, so it is taken before the move below. update() only
    // schedules painting, which then sees the new set.
    updateKeys(changedCodes(m_scene.selected, next));
    m_scene.selected = std::move(next);
    Q_EMIT sceneChanged();
}

void KeyboardCanvas::setPressed(const QVariantList& codes)
{
    if (codes == m_pressed)
        return;
    m_pressed = codes;
    QSet<std::uint16_t> next = codeSet(codes);
    const QSet<std::uint16_t> changed = changedCodes(m_scene.pressed, next);
    for (std::uint16_t code : changed)
        m_motion.setPressed(code, next.contains(code));
    updateKeys(changed);
    m_scene.pressed = std::move(next);
    startMotion();
    Q_EMIT sceneChanged();
}

void KeyboardCanvas::startMotion()
{
    // A running ticker picks up newly moving keys by itself; restarting its count would spoil the
    // next time step.
    if (!m_motion.moving() || m_ticker.state() == QAbstractAnimation::Running)
        return;
    // The animation clock starts again from 0, so the last tick must as well.
    m_lastTick = 0;
    m_ticker.start();
}

void KeyboardCanvas::step(int elapsedMs)
{
    // The ticker reports total time since its start: ticks at 16 and 33 ms make a step of 0.017 s.
    const double seconds = std::max(0, elapsedMs - m_lastTick) / 1000.0;
    m_lastTick = elapsedMs;
    // Comes before the stop check so the frame in which the last key comes to rest is still
    // painted.
    updateKeys(m_motion.advance(seconds));
    if (!m_motion.moving())
        m_ticker.stop();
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
    // Any code outside 16 bits, such as -1, means no key has the focus.
    const std::optional<std::uint16_t> next =
        code >= 0 && code <= 0xFFFF ? std::optional(std::uint16_t(code)) : std::nullopt;
    if (next == m_scene.focused)
        return;
    QSet<std::uint16_t> touched;
    // The key losing the focus and the one gaining it both change their look.
    for (const auto& code : {m_scene.focused, next}) {
        if (code)
            touched.insert(*code);
    }
    m_scene.focused = next;
    updateKeys(touched);
    Q_EMIT sceneChanged();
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

QString KeyboardCanvas::keyName(int code) const
{
    return code >= 0 && code <= 0xFFFF ? LayoutKey::name(std::uint16_t(code)) : QString();
}

int KeyboardCanvas::keyBeside(int code, int arrowKey) const
{
    KeyDirection direction = KeyDirection::Left;
    switch (arrowKey) {
    case Qt::Key_Left: direction = KeyDirection::Left; break;
    case Qt::Key_Right: direction = KeyDirection::Right; break;
    case Qt::Key_Up: direction = KeyDirection::Up; break;
    case Qt::Key_Down: direction = KeyDirection::Down; break;
    default: return -1;
    }
    // An out-of-range code is passed on as no starting key.
    const auto from = code >= 0 && code <= 0xFFFF ? std::optional(std::uint16_t(code)) : std::nullopt;
    const auto next = tacta::keyBeside(LayoutKey::all(), from, direction);
    return next ? int(*next) : -1;
}

double KeyboardCanvas::pressAmount(int code) const
{
    return code >= 0 && code <= 0xFFFF ? m_motion.press(std::uint16_t(code)) : 0;
}

double KeyboardCanvas::hoverAmount(int code) const
{
    return code >= 0 && code <= 0xFFFF ? m_motion.hover(std::uint16_t(code)) : 0;
}

void KeyboardCanvas::mousePressEvent(QMouseEvent* event)
{
    const int code = keyAt(event->position().x(), event->position().y());
    m_pressTarget = code >= 0 ? std::optional(std::uint16_t(code)) : std::nullopt;
    // A press between keys is refused, so it can go to an item below.
    event->setAccepted(m_pressTarget.has_value());
}

void KeyboardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const int code = keyAt(event->position().x(), event->position().y());
    // A tap needs press and release on the same key; sliding off before letting go cancels it.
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
    // Pointer moves within one key end here, without a repaint or signal.
    if (code == m_scene.hovered)
        return;
    QSet<std::uint16_t> touched;
    for (const auto& c : {m_scene.hovered, code}) {
        if (c)
            touched.insert(*c);
    }
    m_scene.hovered = code;
    for (std::uint16_t c : touched)
        m_motion.setHovered(c, c == code);
    updateKeys(touched);
    startMotion();
    Q_EMIT hoveredCodeChanged();
}

}  // namespace tacta
