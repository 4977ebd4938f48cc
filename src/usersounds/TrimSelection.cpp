/*
 * Does the arithmetic of a trim selection: edges are held as fractions of the source, and each
 * method that needs seconds is given the duration. A stored trim in milliseconds becomes fractions
 * when the selection opens, moves keep the edges apart, and the kept range goes back to seconds
 * for processing.
 */
#include "usersounds/TrimSelection.h"

#include <algorithm>

namespace tacta {

double TrimSelection::minimumGap(double duration)
{
    if (duration <= 0)
        return 0.02;
    // A 2 s source gives 0.025; below 0.1 s the cap of one half takes over.
    return std::min(0.05 / duration, 0.5);
}

void TrimSelection::move(Edge edge, double position, double duration)
{
    const double gap = minimumGap(duration);
    const double p = position <= 0 ? 0 : (position > 1 ? 1 : position);
    // Only the named edge moves; it stops at the gap instead of pushing the other. For 2 s with
    // start 0.4, dragging the end to 0.3 leaves it at 0.425. The outer bound comes last, so
    // staying within 0...1 wins over the gap.
    if (edge == Edge::End)
        end = std::min(std::max(p, start + gap), 1.0);
    else
        start = std::max(std::min(p, end - gap), 0.0);
}

std::optional<AudioProcessor::Range> TrimSelection::keptRange(double duration) const
{
    // No range means nothing needs cutting.
    if (duration <= 0 || isWhole())
        return std::nullopt;
    return AudioProcessor::Range{start * duration, end * duration};
}

QString TrimSelection::caption(double duration) const
{
    if (duration <= 0)
        return QStringLiteral(" ");
    const double s = start * duration;
    const double e = end * duration;
    QString text = QString::asprintf("%.2f \u2013 %.2f s \u00B7 %.2f s", s, e, e - s);
    if (e - s > kKeySeconds)
        text += QString::asprintf(" (a key plays the first %.0f s)", kKeySeconds);
    return text;
}

TrimSelection::Edge TrimSelection::edgeNear(double position) const
{
    // Testing the outer sides first also settles edges that coincide: a pointer left of both takes
    // the start, one right of both takes the end.
    if (position <= start)
        return Edge::Start;
    if (position >= end)
        return Edge::End;
    return end - position < position - start ? Edge::End : Edge::Start;
}

TrimSelection TrimSelection::initial(const UserSound& sound, double duration)
{
    if (!sound.trimStartMs || !sound.trimEndMs || *sound.trimStartMs >= *sound.trimEndMs || duration <= 0)
        return {};
    const double a = double(*sound.trimStartMs) / 1000.0 / duration;
    const double b = double(*sound.trimEndMs) / 1000.0 / duration;
    TrimSelection selection;
    // Clamping covers a trim that reaches past the source: 500 to 1500 ms is 0.25 to 0.75 of 2 s,
    // but 0.5 to 1 of a 1 s source. The end is held at or above the start.
    selection.start = std::min(std::max(a, 0.0), 1.0);
    selection.end = std::min(std::max(b, selection.start), 1.0);
    return selection;
}

}  // namespace tacta
