#pragma once

#include "model/KeyLayout.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>

namespace tacta {

// How a keycap is coloured.
enum class KeyCapStyle { Alpha, Modifier, Accent };
KeyCapStyle keyCapStyle(std::uint16_t code);

// Each channel moved toward `other` by `amount` (clamped to 0...1); keeps the alpha.
QColor mixed(const QColor& self, const QColor& other, double amount);
// The label colour on an accent cap: dark grey on light accents, else white.
QColor accentLabel(const QString& hex);

struct CapColors {
    QColor top;
    QColor side;
    QColor text;
};

// The colours of the drawn keyboard in one scheme.
struct KeyboardPalette {
    bool dark = false;
    QString accentHex;

    QColor caseTop() const;
    QColor caseBottom() const;
    QColor plate() const;
    CapColors capColors(KeyCapStyle style) const;
};

// The keyboard's size and the key unit at a width; it keeps 157 : 63.
struct KeyboardGeometry {
    static constexpr double kAspect = 157.0 / 63.0;

    explicit KeyboardGeometry(double width);
    double width;
    double height;
    double pad;
    double unit;

    // The cell a key's cap is drawn in (without the gap), in view points.
    QRectF capRect(const LayoutKey& key) const;
    // The key under a point, or none.
    std::optional<std::uint16_t> keyAt(QPointF point) const;
};

// The measures of one cap at a unit size.
struct CapMetrics {
    CapMetrics(const LayoutKey& key, double unit, bool pressed, bool hovering);
    // Part way: `press` 0 up ... 1 down (a spring may pass either end),
    // `hover` 0 resting ... 1 lifted by the pointer.
    CapMetrics(const LayoutKey& key, double unit, double press, double hover);
    double gap;
    double width;
    double height;
    double radius;
    double faceBottomInset;
    double faceDrop;
    double shadowOpacity;
    double shadowSize;

    // The face rectangle within the cap's box (origin at the box's top left).
    QRectF faceRect() const;
};

// Whether a label is drawn large in the centre (single characters and arrows)
// or small in the bottom-left corner (words).
bool isCentredLabel(const QString& label);
double centredLabelSize(double unit);
double cornerLabelSize(double unit);
double badgeSize(double unit);

}  // namespace tacta
