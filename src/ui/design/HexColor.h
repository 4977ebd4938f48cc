#pragma once

#include <QColor>
#include <QString>

namespace tacta {

// The colour a pack manifest writes as "#RRGGBB" or "RRGGBB" (spaces and tabs
// around it ignored, not line breaks). Anything else, "#RGB", "#AARRGGBB" and
// colour names included, gives kHexFallbackGray.
QColor colorFromHex(const QString& text);

inline const QColor kHexFallbackGray = QColor::fromRgbF(0.5f, 0.5f, 0.5f);

}  // namespace tacta
