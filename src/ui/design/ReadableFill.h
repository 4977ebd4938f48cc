#pragma once

#include <QColor>

namespace tacta {

// The WCAG contrast ratio of two opaque colours: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// `fill` with its lightness lowered just enough (hue and saturation kept)
// that `text` drawn on it reaches `ratio`; unchanged where it already does.
// For a light text on a filled button; a text darker than the fill gets the
// fill back unchanged, as darkening could only make it worse.
QColor readableFill(const QColor& fill, const QColor& text, double ratio);

}  // namespace tacta
