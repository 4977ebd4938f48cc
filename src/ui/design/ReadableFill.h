#pragma once

#include <QColor>
#include <QPalette>

namespace tacta {

// The WCAG contrast ratio of two opaque colours: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// `top` drawn at `opacity` over the opaque `bottom`: the colour seen.
QColor blended(const QColor& top, double opacity, const QColor& bottom);

// `color` with its lightness moved away from `surface` (darker on a light
// surface, lighter on a dark one; hue and saturation kept) just enough that,
// drawn over `surface` at `opacity`, it reaches `ratio`; unchanged where it
// already does.
QColor standOutFrom(const QColor& color, const QColor& surface, double ratio, double opacity = 1.0);

// `fill` with its lightness lowered just enough (hue and saturation kept)
// that `text` drawn on it reaches `ratio`; unchanged where it already does.
// For a light text on a filled button; a text darker than the fill gets the
// fill back unchanged, as darkening could only make it worse.
QColor readableFill(const QColor& fill, const QColor& text, double ratio);

// A desktop's palette with the colours the style draws controls in made to
// stand out: the highlight under its text at 4.5:1 (chosen menu and list
// entries, the current page), and the scroll bar handles (mid, dark while
// pressed) at 3:1 over the window. The desktop's own light palette has
// neither.
QPalette readablePalette(QPalette palette);

}  // namespace tacta
