#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace tacta::test {

// The WCAG contrast ratio of two colours: 1 (same) to 21 (black on white).
inline double contrast(const QColor& a, const QColor& b)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](const QColor& color) {
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tacta::test
