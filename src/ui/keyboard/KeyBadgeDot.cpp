/*
 * Centres one badge in an item just big enough for it and leaves the drawing to paintBadge. A
 * setter that gets a new value stores it, schedules a repaint and emits the one shared signal.
 */
#include "ui/keyboard/KeyBadgeDot.h"

#include "ui/keyboard/KeyboardPainter.h"

#include <QPainter>

namespace tacta {

namespace {

// Symbol dots are drawn 1.35 times the badge size.
constexpr double kSymbolDot = 1.35;

}  // namespace

KeyBadgeDot::KeyBadgeDot(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    resize();
}

void KeyBadgeDot::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    KeyBadge badge;
    // Text other than "pack" or "mine", empty text included, draws as Fun.
    badge.kind = m_kind == u"pack" ? KeyBadge::Kind::Pack
                 : m_kind == u"mine" ? KeyBadge::Kind::Mine
                                     : KeyBadge::Kind::Fun;
    badge.swatch = m_swatch;
    const QPointF centre(width() / 2, height() / 2);
    paintBadge(*painter, badge, QRectF(centre.x() - m_size / 2, centre.y() - m_size / 2, m_size, m_size));
}

void KeyBadgeDot::resize()
{
    // Size 9 gives ceil(12.15) + 2 = 15, which leaves room around an enlarged symbol dot.
    const double extent = std::ceil(m_size * kSymbolDot) + 2;
    setImplicitSize(extent, extent);
    update();
}

void KeyBadgeDot::setKind(const QString& kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    update();
    Q_EMIT changed();
}

void KeyBadgeDot::setSwatch(const QString& swatch)
{
    if (swatch == m_swatch)
        return;
    m_swatch = swatch;
    update();
    Q_EMIT changed();
}

void KeyBadgeDot::setSize(double size)
{
    // The negated test also refuses NaN, which `size <= 0` would let through.
    if (size == m_size || !(size > 0))
        return;
    m_size = size;
    resize();
    Q_EMIT changed();
}

}  // namespace tacta
