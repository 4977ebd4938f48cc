#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace tacta {

// One key of the built-in keyboard, in key units from the top-left corner.
struct LayoutKey {
    std::uint16_t code = 0;
    QString label;  // what is printed on the cap
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double centreX() const { return x + width * 0.5; }

    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;

    // The 77 keys of the built-in US ANSI keyboard, row by row, then the arrows.
    // Built once on first use from any thread.
    static const std::vector<LayoutKey>& all();
    // The same keys by code (every code occurs once).
    static const QHash<std::uint16_t, LayoutKey>& byCode();
    // The key with this code, or null when the layout has none.
    static const LayoutKey* find(std::uint16_t code);

    // The name a user sees for any key code: "Left Shift", "Keypad 7", "Key 200".
    static QString name(std::uint16_t code);
};

size_t qHash(const LayoutKey& key, size_t seed = 0) noexcept;

// The size of the whole keyboard, in key units.
inline constexpr double kLayoutWidth = 15.0;
inline constexpr double kLayoutHeight = 5.6;

}  // namespace tacta
