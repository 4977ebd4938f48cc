#include "model/KeyLayout.h"
#include "ui/keyboard/KeyNeighbours.h"

#include <gtest/gtest.h>

#include <set>

using namespace tacta;

namespace {

using Dir = KeyDirection;

TEST(KeyBeside, MovesToTheKeyNextToItOnTheDrawnKeyboard)
{
    struct Case {
        int from;  // -1: no key to start from
        Dir direction;
        std::optional<std::uint16_t> expected;
    };
    const Case cases[] = {
        {-1, Dir::Right, 53},        // nothing selected: Esc, the first key
        {200, Dir::Down, 53},        // a code with no drawn key: the first key too
        {12, Dir::Left, 48},         // Q -> Tab
        {48, Dir::Left, std::nullopt},  // Tab is at the left edge
        {48, Dir::Down, 57},         // Tab -> Caps Lock
        {48, Dir::Up, 50},           // Tab -> `
        {0, Dir::Down, 6},           // A -> Z (over the middle of A)
        {0, Dir::Left, 57},          // A -> Caps Lock
        {57, Dir::Down, 56},         // Caps Lock -> Left Shift
        {56, Dir::Down, 59},         // Left Shift -> Ctrl, under its middle
        {59, Dir::Left, 63},         // Ctrl -> fn
        {59, Dir::Right, 58},        // Ctrl -> Alt
        {58, Dir::Right, 55},        // Alt -> Super
        {49, Dir::Up, 11},           // Space -> B
        {36, Dir::Up, 42},           // Return -> backslash, over its middle
        {53, Dir::Down, 50},         // Esc -> `
        {53, Dir::Up, std::nullopt}, // the top row
        {60, Dir::Down, 126},        // Right Shift -> Up arrow
        {126, Dir::Up, 60},          // Up arrow -> Right Shift
        {126, Dir::Down, 125},       // Up -> Down
        {125, Dir::Left, 123},       // Down -> Left
        {123, Dir::Left, 61},        // Left arrow -> Right Alt
        {123, Dir::Up, 60},          // Left arrow -> Right Shift, not the Up arrow beside it
        {124, Dir::Right, std::nullopt},
        {61, Dir::Right, 123},       // Right Alt -> Left arrow
    };
    for (const Case& c : cases) {
        const auto from = c.from < 0 ? std::nullopt : std::optional(std::uint16_t(c.from));
        EXPECT_EQ(keyBeside(LayoutKey::all(), from, c.direction), c.expected)
            << "from " << c.from << " direction " << int(c.direction);
    }
}

// From Esc, moving right and down row by row reaches every drawn key: none,
// modifiers included, is out of reach of the keyboard.
TEST(KeyBeside, EveryDrawnKeyCanBeReached)
{
    std::set<std::uint16_t> reached;
    std::set<std::uint16_t> todo{53};
    while (!todo.empty()) {
        const std::uint16_t code = *todo.begin();
        todo.erase(todo.begin());
        if (!reached.insert(code).second)
            continue;
        for (Dir d : {Dir::Left, Dir::Right, Dir::Up, Dir::Down}) {
            if (const auto next = keyBeside(LayoutKey::all(), code, d); next && !reached.count(*next))
                todo.insert(*next);
        }
    }
    EXPECT_EQ(reached.size(), LayoutKey::all().size());
    EXPECT_EQ(keyBeside({}, std::nullopt, Dir::Left), std::nullopt);
}

}  // namespace
