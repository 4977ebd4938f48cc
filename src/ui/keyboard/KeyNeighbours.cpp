/*
 * Finds the neighbour of a drawn key from the key rectangles alone, without a table of rows.
 * keyBeside looks up the starting key, then hands over to inRow for left and right or to
 * acrossRows for up and down. Both return a pointer into the caller's vector, or null at the edge,
 * and only the code is passed out.
 */
#include "ui/keyboard/KeyNeighbours.h"

#include <cmath>

namespace tacta {

namespace {

// Slack for rounding in sums of positions and sizes, so that edges meant to touch are treated as
// touching.
constexpr double kEpsilon = 1e-6;

double centreY(const LayoutKey& key) { return key.y + key.height * 0.5; }

// Whether two keys share some width (touching edges do not count).
bool overlapsAcross(const LayoutKey& a, const LayoutKey& b)
{
    return a.x < b.x + b.width - kEpsilon && b.x < a.x + a.width - kEpsilon;
}

const LayoutKey* inRow(const std::vector<LayoutKey>& keys, const LayoutKey& from, bool right)
{
    const double middle = centreY(from);
    const LayoutKey* best = nullptr;
    for (const LayoutKey& key : keys) {
        // A key is in the row if its height spans the middle of `from`. The lower bound counts and
        // the upper does not, so a middle of 4.5 matches a key from 4.5 to 5 but not one from 4 to
        // 4.5.
        if (key.code == from.code || middle < key.y - kEpsilon || middle >= key.y + key.height - kEpsilon)
            continue;
        const double d = key.centreX() - from.centreX();
        if (right ? d <= kEpsilon : d >= -kEpsilon)
            continue;
        // The strict comparison lets the earlier key in the list win a tie.
        if (!best || std::abs(d) < std::abs(best->centreX() - from.centreX()))
            best = &key;
    }
    return best;
}

// Works in two passes: the first finds the nearest row edge, the second picks among the
// overlapping keys on that edge. Going down from a key that ends at 2, keys starting at 2 rule out
// those starting at 3.
const LayoutKey* acrossRows(const std::vector<LayoutKey>& keys, const LayoutKey& from, bool down)
{
    // The nearest edge of a row beyond `from`, among keys that overlap it.
    std::optional<double> nearest;
    for (const LayoutKey& key : keys) {
        const bool beyond = down ? key.y >= from.y + from.height - kEpsilon : key.y + key.height <= from.y + kEpsilon;
        if (!beyond || !overlapsAcross(key, from))
            continue;
        const double edge = down ? key.y : key.y + key.height;
        if (!nearest || (down ? edge < *nearest : edge > *nearest))
            nearest = edge;
    }
    if (!nearest)
        return nullptr;
    const LayoutKey* best = nullptr;
    for (const LayoutKey& key : keys) {
        const double edge = down ? key.y : key.y + key.height;
        if (std::abs(edge - *nearest) > kEpsilon || !overlapsAcross(key, from))
            continue;
        // The key over the middle of `from` wins, else the closest centre.
        const bool overMiddle = key.x <= from.centreX() + kEpsilon && from.centreX() < key.x + key.width - kEpsilon;
        const bool bestOverMiddle =
            best && best->x <= from.centreX() + kEpsilon && from.centreX() < best->x + best->width - kEpsilon;
        // Covering the middle beats a closer centre. From a key spanning 2 to 3, a wide key from
        // 2.25 to 8.25 wins over one from 1.25 to 2.25, although its centre is 2.75 away rather
        // than 0.75.
        if (!best || (overMiddle && !bestOverMiddle)
            || (overMiddle == bestOverMiddle
                && std::abs(key.centreX() - from.centreX()) < std::abs(best->centreX() - from.centreX())))
            best = &key;
    }
    return best;
}

}  // namespace

std::optional<std::uint16_t> keyBeside(const std::vector<LayoutKey>& keys, std::optional<std::uint16_t> from,
                                       KeyDirection direction)
{
    // front() below needs at least one key.
    if (keys.empty())
        return std::nullopt;
    const LayoutKey* start = nullptr;
    for (const LayoutKey& key : keys) {
        if (from && key.code == *from)
            start = &key;
    }
    if (!start)
        return keys.front().code;
    const LayoutKey* next = nullptr;
    switch (direction) {
    case KeyDirection::Left: next = inRow(keys, *start, false); break;
    case KeyDirection::Right: next = inRow(keys, *start, true); break;
    case KeyDirection::Up: next = acrossRows(keys, *start, false); break;
    case KeyDirection::Down: next = acrossRows(keys, *start, true); break;
    }
    if (!next)
        return std::nullopt;
    return next->code;
}

}  // namespace tacta
