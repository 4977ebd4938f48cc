/*
 * Paints the keyboard from a KeyboardScene in two layers: the case and plate, which depend only on
 * size and palette, and the caps, which also depend on selection, press, hover, focus and badges.
 * The split lets a caller keep the background and repaint just the caps reaching into a given
 * area. KeyboardGeometry turns the scene's width into positions; each cap is then drawn in its own
 * coordinates with the origin at its top-left corner. The public painting functions leave the
 * painter's state as they found it, while the private helpers change pen, brush and font freely.
 */
#include "ui/keyboard/KeyboardPainter.h"

#include "ui/design/HexColor.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tacta {

namespace {

// Works on a copy, and replaces the colour's alpha instead of scaling it.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QPainterPath rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A soft shadow: a few widening, fading copies of the shape under it.
void paintShadow(QPainter& p, const QRectF& rect, double radius, const QColor& color, double opacity, double blur,
                 QPointF offset)
{
    if (opacity <= 0)
        return;
    // Drawn from the widest copy inwards, so the overlaps grow denser towards the shape. With blur
    // 8 and opacity 0.6 there are three copies, grown by 8, 5.33 and 2.67 in total width, each at
    // 0.6 / 4 = 0.15. Half the growth falls on each side, so the shadow reaches 4 beyond the
    // offset shape.
    const int steps = blur > 3 ? 3 : 2;
    for (int i = steps; i >= 1; --i) {
        const double grow = blur * i / steps;
        const QRectF r = rect.translated(offset).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2);
        p.fillPath(rounded(r, radius + grow / 2), withAlpha(color, opacity / (steps + 1)));
    }
}

// Stops run from 0 at the top of the rectangle to 1 at its bottom, whatever the path covers.
void paintVerticalGradient(QPainter& p, const QPainterPath& path, const QRectF& rect,
                           std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
    p.fillPath(path, gradient);
}

void paintLabel(QPainter& p, const LayoutKey& key, const QRectF& face, double unit, const QColor& text,
                const QFont& base)
{
    QFont font = base;
    if (isCentredLabel(key.label)) {
        // QFont accepts only pixel sizes above zero, so a tiny keyboard still gets size 1.
        font.setPixelSize(std::max(1, int(std::lround(centredLabelSize(unit)))));
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        p.setPen(text);
        p.drawText(face, Qt::AlignCenter, key.label);
        return;
    }
    const double size = cornerLabelSize(unit);
    font.setWeight(QFont::Medium);
    font.setPixelSize(std::max(1, int(std::lround(size))));
    // The 0.2 units left out are the two side margins of 0.1 applied to the text area below.
    const double room = face.width() - 0.2 * unit;
    const double needed = QFontMetricsF(font).horizontalAdvance(key.label);
    // Shrinks a long label to fit, but not below 60 % of its normal size. At size 12 with room 40,
    // a label needing 60 gets 12 * 40 / 60 = 8; one needing 100 would get 4.8 and is held at 7.2,
    // rounded to 7.
    if (needed > room && needed > 0)
        font.setPixelSize(std::max(1, int(std::lround(std::max(size * 0.6, size * room / needed)))));
    p.setFont(font);
    p.setPen(withAlpha(text, 0.9));
    const QRectF area = face.adjusted(0.1 * unit, 0, -0.1 * unit, -0.06 * unit);
    p.drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, key.label);
}

// Expects the painter's origin at the cap's top-left corner. The order matters: glows and shadow
// go under the base, the press tint over face and label, and the badge and rings on top, where the
// tint cannot reach them.
void paintCap(QPainter& p, const LayoutKey& key, const KeyboardScene& scene, double unit)
{
    const bool selected = scene.selected.contains(key.code);
    // With a motion object its values win and the scene's pressed and hovered fields are not
    // consulted; without one, a key is fully down or up.
    const double press = scene.motion ? scene.motion->press(key.code) : (scene.pressed.contains(key.code) ? 1 : 0);
    const double hover = scene.motion ? scene.motion->hover(key.code) : (scene.hovered == key.code ? 1 : 0);
    // Tint and glow fade in and out with the press; the face follows the spring past its ends.
    const double glow = std::clamp(press, 0.0, 1.0);
    // Skips the glow and tint once the spring has all but settled, where they could not be seen.
    const bool pressed = glow > 0.001;
    const CapMetrics m(key, unit, press, hover);
    const CapColors colors = scene.palette.capColors(keyCapStyle(key.code));
    const QRectF box(0, 0, m.width, m.height);

    if (pressed)
        paintShadow(p, box, m.radius, scene.systemAccent, 0.6 * glow, 8, {0, 0});
    // The selection ring's glow lies under the cap; the ring itself over it.
    if (selected)
        paintShadow(p, box.adjusted(-2, -2, 2, 2), m.radius + 2, scene.systemAccent, 0.8, 5, {0, 0});

    // Base with its shadow.
    paintShadow(p, box, m.radius, Qt::black, m.shadowOpacity, m.shadowSize, {0, m.shadowSize});
    paintVerticalGradient(p, rounded(box, m.radius), box,
                          {{0.0, mixed(colors.side, Qt::white, 0.06)}, {1.0, colors.side}});

    // Face.
    const QRectF face = m.faceRect();
    const QPainterPath facePath = rounded(face, 0.85 * m.radius);
    paintVerticalGradient(p, facePath, face,
                          {{0.0, mixed(colors.top, Qt::white, 0.1)},
                           {0.5, colors.top},
                           {1.0, mixed(colors.top, Qt::black, 0.06)}});
    p.setPen(QPen(withAlpha(Qt::white, 0.1), 0.5));
    p.drawPath(rounded(face.adjusted(0.25, 0.25, -0.25, -0.25), 0.85 * m.radius));
    paintLabel(p, key, face, unit, colors.text, scene.font);

    if (pressed) {
        // Plus mode adds the accent to the pixels already there, so the cap lights up. The save
        // and restore keep that mode from spilling over to the badge and rings.
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.fillPath(rounded(box, m.radius), withAlpha(scene.systemAccent, 0.28 * glow));
        p.restore();
    }

    if (const auto badge = scene.badges.constFind(key.code); badge != scene.badges.cend()) {
        const double size = badgeSize(unit);
        const QRectF dot(m.width - m.gap - size, m.gap, size, size);
        paintBadge(p, *badge, dot);
    }

    if (selected) {
        const QRectF ring = box.adjusted(-2, -2, 2, 2);
        p.setPen(QPen(scene.systemAccent, 2.5));
        p.setBrush(Qt::NoBrush);
        // The 2.5 wide stroke is centred 0.75 outside the cap, so it runs from 2 outside the edge
        // to 0.5 inside it. The radius grows by the same 0.75 to keep the corners parallel.
        p.drawPath(rounded(ring.adjusted(1.25, 1.25, -1.25, -1.25), m.radius + 0.75));
    }
    if (scene.focused == key.code) {
        QPen pen(scene.palette.dark ? QColor(Qt::white) : QColor(Qt::black), 1, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(rounded(box.adjusted(-3.5, -3.5, 3.5, 3.5), m.radius + 3));
    }
}

// All measures are fractions of the circle's width, so the glyph scales with the badge. The corner
// radius is half the body's width, which makes it a capsule.
void paintMicGlyph(QPainter& p, const QRectF& circle)
{
    const double s = circle.width();
    const QPointF c = circle.center();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(c.x() - 0.11 * s, c.y() - 0.3 * s, 0.22 * s, 0.38 * s), 0.11 * s, 0.11 * s);
    p.setPen(QPen(Qt::white, std::max(0.8, 0.06 * s)));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: from 200
    // to 340 degrees, the open-topped cradle under the body.
    p.drawArc(QRectF(c.x() - 0.2 * s, c.y() - 0.2 * s, 0.4 * s, 0.38 * s), 200 * 16, 140 * 16);
    p.drawLine(QPointF(c.x(), c.y() + 0.19 * s), QPointF(c.x(), c.y() + 0.3 * s));
}

void paintPartyGlyph(QPainter& p, const QRectF& circle)
{
    const double s = circle.width();
    const QPointF c = circle.center();
    // A cone with two sparks.
    QPainterPath cone;
    // Vertical offsets grow downwards, so the cone's tip sits at the lower left and the sparks fly
    // off above its opening.
    cone.moveTo(c.x() - 0.26 * s, c.y() + 0.27 * s);
    cone.lineTo(c.x() - 0.06 * s, c.y() - 0.2 * s);
    cone.lineTo(c.x() + 0.2 * s, c.y() + 0.06 * s);
    cone.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(cone);
    p.drawEllipse(QPointF(c.x() + 0.2 * s, c.y() - 0.22 * s), 0.06 * s, 0.06 * s);
    p.drawEllipse(QPointF(c.x() + 0.05 * s, c.y() - 0.32 * s), 0.045 * s, 0.045 * s);
}

}  // namespace

// Antialiasing is left to the caller; paintKeyCaps turns it on before getting here.
void paintBadge(QPainter& p, const KeyBadge& badge, const QRectF& box)
{
    p.save();
    const double size = box.width();
    if (badge.kind == KeyBadge::Kind::Pack) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 0.4));
        p.drawEllipse(box.adjusted(-0.5, -0.5, 0.5, 0.5));
        p.setBrush(colorFromHex(badge.swatch));
        p.setPen(QPen(withAlpha(Qt::white, 0.9), 1.2));
        // Moved in by half the pen's width, so the white outline ends exactly at the box.
        p.drawEllipse(box.adjusted(0.6, 0.6, -0.6, -0.6));
    } else {
        // Glyph badges are drawn larger than their box, around the same centre: a box of 10 gives
        // a circle of 13.5, overhanging by 1.75 on each side.
        const double d = 1.35 * size;
        const QRectF circle(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
        const QColor colour = badge.kind == KeyBadge::Kind::Fun ? QColor(0xE0, 0x3E, 0x8C) : QColor(0xE0, 0x1B, 0x24);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 0.4));
        p.drawEllipse(circle.adjusted(-0.5, -0.5, 0.5, 0.5));
        QLinearGradient gradient(circle.topLeft(), circle.bottomLeft());
        gradient.setColorAt(0, colour.lighter(118));
        gradient.setColorAt(1, colour);
        p.setBrush(gradient);
        p.drawEllipse(circle);
        if (badge.kind == KeyBadge::Kind::Fun)
            paintPartyGlyph(p, circle);
        else
            paintMicGlyph(p, circle);
    }
    p.restore();
}

void paintKeyboardBackground(QPainter& p, const KeyboardScene& scene)
{
    const KeyboardGeometry g(scene.width);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Case; its shadow falls outside the keyboard's rectangle (kShadowRoom...).
    const QRectF caseRect(0, 0, g.width, g.height);
    const double caseRadius = 0.5 * g.unit;
    paintShadow(p, caseRect, caseRadius, Qt::black, scene.palette.dark ? 0.55 : 0.18, 14, {0, 8});
    const QPainterPath casePath = rounded(caseRect, caseRadius);
    paintVerticalGradient(p, casePath, caseRect, {{0.0, scene.palette.caseTop()}, {1.0, scene.palette.caseBottom()}});
    QLinearGradient rim(caseRect.topLeft(), caseRect.bottomLeft());
    rim.setColorAt(0, withAlpha(Qt::white, scene.palette.dark ? 0.12 : 0.7));
    rim.setColorAt(1, withAlpha(Qt::white, 0));
    p.setPen(QPen(QBrush(rim), 1));
    p.setBrush(Qt::NoBrush);
    // Half a unit inwards keeps the one-wide rim inside the case. It fades out towards the bottom.
    p.drawPath(rounded(caseRect.adjusted(0.5, 0.5, -0.5, -0.5), caseRadius));

    // Plate.
    const double inset = 0.55 * g.pad;
    const QRectF plate = caseRect.adjusted(inset, inset, -inset, -inset);
    paintShadow(p, plate, 0.3 * g.unit, Qt::black, 0.35, 2, {0, 1});
    p.fillPath(rounded(plate, 0.3 * g.unit), scene.palette.plate());
    p.restore();
}

QRectF capPaintRect(const LayoutKey& key, double width)
{
    // Has to cover what paintCap draws outside the cap, or partial repaints leave remains. The
    // press glow reaches 4, the selection glow 2 + 2.5 = 4.5 and the focus ring 3.5 plus half its
    // pen, 4.
    constexpr double kGlow = 10;
    return KeyboardGeometry(width).capRect(key).adjusted(-kGlow, -kGlow, kGlow, kGlow);
}

void paintKeyCaps(QPainter& p, const KeyboardScene& scene, const QRectF& area)
{
    const KeyboardGeometry g(scene.width);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const LayoutKey& key : LayoutKey::all()) {
        // Tests the full reach instead of the bare cap, so a neighbour whose glow enters the area
        // is redrawn too.
        if (!area.intersects(capPaintRect(key, scene.width)))
            continue;
        const QRectF cell = g.capRect(key);
        // Undoes the translation and whatever pen, brush and font paintCap left behind before the
        // next cap.
        p.save();
        p.translate(cell.topLeft());
        paintCap(p, key, scene, g.unit);
        p.restore();
    }
    p.restore();
}

void paintKeyboard(QPainter& p, const KeyboardScene& scene)
{
    paintKeyboardBackground(p, scene);
    const KeyboardGeometry g(scene.width);
    // The area is wider than the keyboard so that no cap is skipped.
    paintKeyCaps(p, scene, QRectF(0, 0, g.width, g.height).adjusted(-20, -20, 20, 20));
}

}  // namespace tacta
