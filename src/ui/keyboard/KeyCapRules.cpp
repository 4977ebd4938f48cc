/*
 * Holds the colours and measures of the drawn keyboard as plain calculations, with no painting. A
 * key code picks a cap style, and the palette turns that style into top, side and text colours.
 * KeyboardGeometry derives the key unit from the width, and cap rectangles, hit testing and label
 * sizes scale from that unit. CapMetrics repeats the gap factor of capRect, so both must change
 * together or caps would no longer fill their cells.
 */
#include "ui/keyboard/KeyCapRules.h"

#include "model/Graphemes.h"
#include "model/KeyInfo.h"
#include "ui/design/HexColor.h"

#include <algorithm>

namespace tacta {

namespace {

QColor grey(double g) { return QColor::fromRgbF(float(g), float(g), float(g)); }

}  // namespace

// Fixed codes come first and override what the key table says. Letters and slot r0 follow, except
// 51, which falls through to Modifier. The last list catches the remaining Alpha codes, and a code
// found nowhere is a Modifier.
KeyCapStyle keyCapStyle(std::uint16_t code)
{
    switch (code) {
    case 36: return KeyCapStyle::Accent;
    case 49: return KeyCapStyle::Alpha;
    case 53: return KeyCapStyle::Accent;
    default: break;
    }
    if (const KeyInfo* info = KeyInfo::find(code)) {
        if (info->isLetter)
            return KeyCapStyle::Alpha;
        if (info->slot == Slot::r0 && code != 51)
            return KeyCapStyle::Alpha;
    }
    switch (code) {
    case 30: case 33: case 39: case 41: case 42: case 43: case 44: case 47:
        return KeyCapStyle::Alpha;
    default:
        return KeyCapStyle::Modifier;
    }
}

QColor mixed(const QColor& self, const QColor& other, double amount)
{
    // An invalid colour counts as mid grey, so the result is always a valid colour. The alpha of
    // `other` is ignored.
    const QColor a = self.isValid() ? self.toRgb() : QColor(Qt::gray);
    const QColor b = other.isValid() ? other.toRgb() : QColor(Qt::gray);
    const double t = std::clamp(amount, 0.0, 1.0);
    auto channel = [t](float x, float y) { return float(x + (y - x) * t); };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()), a.alphaF());
}

QColor accentLabel(const QString& hex)
{
    QString digits = hex;
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return QColor(Qt::white);
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return QColor(Qt::white);
    const double r = (value >> 16) & 0xFF;
    const double g = (value >> 8) & 0xFF;
    const double b = value & 0xFF;
    // Weighted brightness from 0 to 1: FFCC00 gives about 0.77 and a dark label, 3366CC about 0.39
    // and a white one.
    const double luminance = (0.299 * r + 0.587 * g + 0.114 * b) / 255.0;
    return luminance > 0.6 ? grey(0.15) : QColor(Qt::white);
}

QColor KeyboardPalette::caseTop() const { return grey(dark ? 0.2 : 0.9); }
QColor KeyboardPalette::caseBottom() const { return grey(dark ? 0.11 : 0.8); }
QColor KeyboardPalette::plate() const { return grey(dark ? 0.06 : 0.62); }

CapColors KeyboardPalette::capColors(KeyCapStyle style) const
{
    switch (style) {
    case KeyCapStyle::Alpha:
        return dark ? CapColors{grey(0.24), grey(0.14), grey(0.88)} : CapColors{grey(0.985), grey(0.8), grey(0.22)};
    case KeyCapStyle::Modifier:
        return dark ? CapColors{grey(0.18), grey(0.1), grey(0.7)} : CapColors{grey(0.88), grey(0.7), grey(0.35)};
    case KeyCapStyle::Accent: {
        // The side is the top colour moved 35 % toward black, so a channel of 0.8 becomes 0.52.
        const QColor top = colorFromHex(accentHex);
        return {top, mixed(top, Qt::black, 0.35), accentLabel(accentHex)};
    }
    }
    return {};
}

// Members initialise in declaration order, so `pad` must stay declared before `unit`. At width
// 1000 the pad is 22 on each side, and the remaining 956 is divided by the layout width.
KeyboardGeometry::KeyboardGeometry(double w)
    : width(w), height(w / kAspect), pad(0.022 * w), unit((w - 2 * pad) / kLayoutWidth)
{
}

QRectF KeyboardGeometry::capRect(const LayoutKey& key) const
{
    // The gap is taken off the right and bottom only: at unit 50, a key one unit wide gets a cap
    // 46.5 wide and 3.5 of space after it.
    const double gap = 0.07 * unit;
    return {pad + key.x * unit, pad + key.y * unit, key.width * unit - gap, key.height * unit - gap};
}

std::optional<std::uint16_t> KeyboardGeometry::keyAt(QPointF point) const
{
    for (const LayoutKey& key : LayoutKey::all()) {
        // A point in the gap between caps belongs to no key.
        if (capRect(key).contains(point))
            return key.code;
    }
    return std::nullopt;
}

// The values passed on must be doubles, since two bools would select this same constructor again.
CapMetrics::CapMetrics(const LayoutKey& key, double u, bool pressed, bool hovering)
    : CapMetrics(key, u, pressed ? 1.0 : 0.0, hovering ? 1.0 : 0.0)
{
}

// The initialisers build on each other, so the declaration order of gap, width and height matters.
// A spring can carry `press` past 0 or 1: the face follows it, while the hover lift clamps it and
// the shadow values stop at 0. For height 100, pressing shrinks the bottom inset from 16 to 5 and
// lowers the face by 6; a full hover lifts a resting key by 1.5.
CapMetrics::CapMetrics(const LayoutKey& key, double u, double press, double hover)
    : gap(0.07 * u), width(key.width * u - gap), height(key.height * u - gap),
      radius(std::min(0.3 * height, 0.16 * u)),
      faceBottomInset(0.16 * height + (0.05 - 0.16) * height * press),
      faceDrop(-0.015 * height * hover * (1 - std::clamp(press, 0.0, 1.0)) + 0.06 * height * press),
      shadowOpacity(std::max(0.0, 0.45 + (0.15 - 0.45) * press)),
      shadowSize(std::max(0.0, 1.5 + (0.5 - 1.5) * press))
{
}

QRectF CapMetrics::faceRect() const
{
    const double side = 0.06 * width + 1;
    const double top = 0.04 * height;
    return {side, top + faceDrop, width - 2 * side, height - top - faceBottomInset};
}

bool isCentredLabel(const QString& label)
{
    static const QStringList arrows{QStringLiteral("←"), QStringLiteral("→"), QStringLiteral("↑"), QStringLiteral("↓")};
    // An empty label has fewer than two graphemes and so counts as centred.
    return graphemeCount(label) < 2 || arrows.contains(label);
}

// At unit 40 this is 12; it stays at 15 from unit 50 up.
double centredLabelSize(double unit) { return std::clamp(0.3 * unit, 8.0, 15.0); }
double cornerLabelSize(double unit) { return std::clamp(0.17 * unit, 6.5, 10.0); }
// There is a floor but no ceiling: 9 up to unit 45, then growing with the unit.
double badgeSize(double unit) { return std::max(0.2 * unit, 9.0); }

}  // namespace tacta
