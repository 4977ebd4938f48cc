/*
 * Draws the waveform from its properties. The setters go through assign, which stores a differing
 * value and emits changed; the constructor ties that signal to update, which schedules a repaint.
 * Painting goes from bars to dimmed parts to handles, so each layer covers the one before.
 * Selection positions are fractions of the item's width.
 */
#include "WaveformItem.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tacta {

WaveformItem::WaveformItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &WaveformItem::changed, this, [this] { update(); });
}

bool WaveformItem::barSelected(int index, int count, qreal start, qreal end)
{
    // Bar 2 of 4 has its centre at 0.625, so a selection from 0.5 to 1 includes it and one from 0
    // to 0.5 does not.
    const qreal centre = (index + 0.5) / qreal(std::max(count, 1));
    return start <= centre && centre <= end;
}

void WaveformItem::paint(QPainter* painter)
{
    const qreal over = handleOverhang();
    const qreal w = std::max(width(), 1.0);
    // The overhang is taken off at both ends so an undragged handle fits the item's height: 66
    // pixels leave 60 for the bars.
    const qreal h = std::max(height() - 2 * over, 1.0);
    const qreal top = over;
    painter->setPen(Qt::NoPen);

    // Bars: equal widths with one pixel between them, centred vertically.
    const int n = int(m_peaks.size());
    if (n > 0) {
        const qreal slot = w / n;
        // In slots under 2 pixels the bar keeps its 1 pixel and the gap shrinks instead; a slot of
        // 1.5 leaves a gap of 0.5.
        const qreal barWidth = std::max(slot - 1.0, 1.0);
        QColor inside = m_accent;
        inside.setAlphaF(0.9f);
        QColor outside = m_accent;
        outside.setAlphaF(0.25f);
        for (int i = 0; i < n; ++i) {
            // Peaks outside 0...1 are clamped, and silence still shows as a bar 2 pixels high.
            const qreal barHeight = std::max(std::clamp(m_peaks.at(i), 0.0, 1.0) * h, 2.0);
            const QRectF bar(i * slot + (slot - barWidth) / 2, top + (h - barHeight) / 2, barWidth, barHeight);
            painter->setBrush(barSelected(i, n, m_start, m_end) ? inside : outside);
            const qreal radius = std::min(barWidth, barHeight) / 2;
            painter->drawRoundedRect(bar, radius, radius);
        }
    }

    // The parts that are cut away.
    QColor dim = m_primary;
    dim.setAlphaF(0.08f);
    painter->setBrush(dim);
    painter->drawRect(QRectF(0, top, m_start * w, h));
    painter->drawRect(QRectF(m_end * w, top, (1 - m_end) * w, h));

    // Handles: a thin bar the full height plus overhang, with a knob in the middle.
    auto drawHandle = [&](qreal fraction, bool dragged) {
        const qreal scale = dragged ? 1.15 : 1.0;
        const qreal x = fraction * w;
        const qreal cy = top + h / 2;
        // The restore below undoes the shift, the scale and the knob's pen; otherwise the second
        // handle would be placed relative to the first and its line would get an outline.
        painter->save();
        painter->translate(x, cy);
        painter->scale(scale, scale);
        painter->setBrush(m_primary);
        const QRectF line(-1.5, -(h / 2 + over), 3, h + 2 * over);
        painter->drawRoundedRect(line, 1.5, 1.5);
        const QRectF knob(-5, -10, 10, 20);
        painter->setPen(QPen(m_background, 1));
        // The inset of half a pixel keeps the 1 pixel outline within the 10 by 20 knob.
        painter->drawRoundedRect(knob.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
        painter->restore();
    };
    // The numbers match StartEdge and EndEdge of TrimEditorModel; the default of -1 enlarges
    // neither handle.
    drawHandle(m_start, m_dragging == 0);
    drawHandle(m_end, m_dragging == 1);
}

template <typename T>
void WaveformItem::assign(T& field, const T& value)
{
    // Writing an equal value causes no signal and so no repaint.
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

void WaveformItem::setPeaks(const QList<qreal>& peaks) { assign(m_peaks, peaks); }
void WaveformItem::setSelectionStart(qreal start) { assign(m_start, start); }
void WaveformItem::setSelectionEnd(qreal end) { assign(m_end, end); }
void WaveformItem::setDragging(int edge) { assign(m_dragging, edge); }
void WaveformItem::setAccent(const QColor& color) { assign(m_accent, color); }
void WaveformItem::setPrimary(const QColor& color) { assign(m_primary, color); }
void WaveformItem::setBackground(const QColor& color) { assign(m_background, color); }

}  // namespace tacta
