#pragma once

#include "ui/keyboard/KeyBadges.h"
#include "ui/keyboard/KeyCapRules.h"
#include "ui/keyboard/KeyMotion.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>

class QPainter;

namespace tacta {

// Everything one drawing of the keyboard shows.
struct KeyboardScene {
    double width = 800;
    KeyboardPalette palette;
    // The desktop's accent colour: selection rings and press glows.
    QColor systemAccent = QColor(0x35, 0x84, 0xE4);
    QFont font;
    QHash<std::uint16_t, KeyBadge> badges;
    QSet<std::uint16_t> selected;
    QSet<std::uint16_t> pressed;
    std::optional<std::uint16_t> hovered;
    // The key that has the keyboard focus, ringed with a dashed line.
    std::optional<std::uint16_t> focused;
    // Keys part way down or up; without it every key is drawn at rest.
    const KeyMotion* motion = nullptr;
};

// Room round the keyboard's rectangle that the case's shadow needs.
inline constexpr double kShadowRoomSide = 16;
inline constexpr double kShadowRoomTop = 8;
inline constexpr double kShadowRoomBottom = 24;

// Draws the case, the plate and every cap of the built-in layout, with the
// top-left corner at the painter's origin. Main or render thread; touches
// nothing but the painter.
void paintKeyboard(QPainter& painter, const KeyboardScene& scene);

// The case and the plate: what no key press changes.
void paintKeyboardBackground(QPainter& painter, const KeyboardScene& scene);
// The caps whose drawing reaches into `area` (keyboard coordinates).
void paintKeyCaps(QPainter& painter, const KeyboardScene& scene, const QRectF& area);
// How far a cap's drawing reaches, its glow and rings included.
QRectF capPaintRect(const LayoutKey& key, double width);

// One badge dot of `size` centred in `box` (also drawn by the legend).
void paintBadge(QPainter& painter, const KeyBadge& badge, const QRectF& box);

}  // namespace tacta
