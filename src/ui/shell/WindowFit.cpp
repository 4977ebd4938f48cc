/*
 * Pure geometry for a new window: one function limits its sizes to the free area, the other
 * centres it there, frame included.
 */
#include "WindowFit.h"

#include <algorithm>

namespace tacta {

namespace {

bool fits(const QSize& size, const QSize& area)
{
    return size.width() <= area.width() && size.height() <= area.height();
}

}  // namespace

WindowSizes fitToScreen(const WindowSizes& wanted, const QSize& available, MinimumHint hint)
{
    const bool known = available.isValid() && !available.isEmpty();
    WindowSizes fitted = wanted;
    if (known)
        fitted.size = wanted.size.boundedTo(available);
    // Equal valid limits mean a fixed size, so both must follow the shrunk size.
    const bool fixed = wanted.minimum.isValid() && wanted.minimum == wanted.maximum;
    if (fixed) {
        fitted.minimum = fitted.size;
        fitted.maximum = fitted.size;
        return fitted;
    }
    // With an unknown area an advisory minimum is kept, as there is nothing to measure it against.
    if (wanted.minimum.isValid() && (hint == MinimumHint::Enforced || (known && !fits(wanted.minimum, available))))
        fitted.minimum = QSize();
    return fitted;
}

QPoint placeInArea(const QSize& client, const QMargins& frame, const QRect& area)
{
    const QSize outer = client.grownBy(frame);
    // In an area 1000 wide, an outer width of 1200 gives -100, raised to 0.
    const int x = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    return {x + frame.left(), y + frame.top()};
}

}  // namespace tacta
