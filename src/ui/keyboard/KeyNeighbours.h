#pragma once

#include "model/KeyLayout.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tacta {

enum class KeyDirection { Left, Right, Up, Down };

// The drawn key next to `from` in a direction, for moving through the drawn
// keyboard without a pointer: left and right stay in the key's row, up and
// down go to the nearest row above or below, to the key over the middle of
// `from` (else the nearest one that overlaps it). None at the keyboard's edge.
// Without a key to start from (none, or a code the layout lacks) the first
// key of the layout.
std::optional<std::uint16_t> keyBeside(const std::vector<LayoutKey>& keys, std::optional<std::uint16_t> from,
                                       KeyDirection direction);

}  // namespace tacta
