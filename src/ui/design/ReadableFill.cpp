#include "ReadableFill.h"

#include <algorithm>
#include <cmath>

namespace tacta {

namespace {

double luminance(const QColor& color)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableFill(const QColor& fill, const QColor& text, double ratio)
{
    if (luminance(text) < luminance(fill) || contrastRatio(fill, text) >= ratio)
        return fill;
    const QColor hsl = fill.toHsl();
    constexpr double kStep = 0.005;
    for (double lightness = hsl.lightnessF(); lightness > 0; lightness -= kStep) {
        const QColor darker = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness), hsl.alphaF());
        if (contrastRatio(darker, text) >= ratio)
            return darker.toRgb();
    }
    return QColor::fromRgbF(0, 0, 0, fill.alphaF());
}

}  // namespace tacta
