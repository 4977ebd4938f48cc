/*
 * Adjusts colours until they reach a contrast ratio, using the WCAG formulas for luminance and
 * contrast. standOutFrom does the search, judging each shade as it looks once blended over the
 * surface; readableFill and readablePalette choose what is adjusted against what.
 */
#include "ReadableFill.h"

#include <algorithm>
#include <cmath>

namespace tacta {

namespace {

// Undoes the sRGB curve for each channel before weighting; black gives 0, white 1.
double luminance(const QColor& color)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// Black and white stand out equally from a surface of this luminance.
constexpr double kMidLuminance = 0.179;

}  // namespace

// The order of the arguments does not matter. Equal colours give 1, black and white 1.05 / 0.05 =
// 21.
double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black at opacity 0.75 over white gives 0.25 in each channel. The alpha of both colours is
// ignored.
QColor blended(const QColor& top, double opacity, const QColor& bottom)
{
    const auto mix = [opacity](double t, double b) { return float(opacity * t + (1 - opacity) * b); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

QColor standOutFrom(const QColor& color, const QColor& surface, double ratio, double opacity)
{
    const auto seen = [&](const QColor& c) { return contrastRatio(blended(c, opacity, surface), surface); };
    if (seen(color) >= ratio)
        return color;
    // At 0.179 black gives 0.229 / 0.05 and white 1.05 / 0.229, both about 4.58; above it, black
    // has more room.
    const bool darken = luminance(surface) > kMidLuminance;
    const QColor hsl = color.toHsl();
    constexpr double kStep = 0.005;
    const double step = darken ? -kStep : kStep;
    // Small steps from the colour's own lightness find the nearest shade that passes, with hue,
    // saturation and alpha kept.
    for (double lightness = hsl.lightnessF() + step; lightness > 0 && lightness < 1; lightness += step) {
        const QColor shade = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness), hsl.alphaF());
        if (seen(shade) >= ratio)
            return shade.toRgb();
    }
    // The extreme on that side is the most contrast to be had there, even if it falls short of the
    // ratio.
    return darken ? QColor::fromRgbF(0, 0, 0, color.alphaF()) : QColor::fromRgbF(1, 1, 1, color.alphaF());
}

QColor readableFill(const QColor& fill, const QColor& text, double ratio)
{
    // Text darker than its fill is left alone, whatever the ratio; only a fill under text as light
    // or lighter is moved.
    if (luminance(text) < luminance(fill))
        return fill;
    return standOutFrom(fill, text, ratio);
}

QPalette readablePalette(QPalette palette)
{
    // A little over the mark, as drawing rounds each channel.
    constexpr double kText = 4.6;
    constexpr double kControl = 3.1;
    // Fusion draws scroll bar handles at three quarters' opacity.
    constexpr double kHandleOpacity = 0.75;
    // The disabled group keeps its colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor window = palette.color(group, QPalette::Window);
        // The highlighted text acts as the surface here: it stays, and the highlight behind it
        // moves.
        palette.setColor(group, QPalette::Highlight,
                         standOutFrom(palette.color(group, QPalette::Highlight),
                                      palette.color(group, QPalette::HighlightedText), kText));
        for (const auto role : {QPalette::Mid, QPalette::Dark})
            palette.setColor(group, role, standOutFrom(palette.color(group, role), window, kControl, kHandleOpacity));
    }
    return palette;
}

}  // namespace tacta
