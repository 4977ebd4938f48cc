#pragma once

#include <cstdint>
#include <optional>

namespace tacta {

// One key event of a window as the try-it step sees it.
struct KeyEventFacts {
    bool press = true;
    // The event's time in ms as the display server stamped it; 0 when unknown.
    std::uint64_t time = 0;
    // The toolkit's auto-repeat mark. X11 repeats come as release and press
    // pairs, and the mark is missed whenever the press has not yet arrived
    // when the release is read: it is a hint, never the whole answer.
    bool markedRepeat = false;
};

// What came before for the same key.
struct KeyHistory {
    bool down = false;
    // The time of this key's release when that release was the window's
    // very last key event.
    std::optional<std::uint64_t> releasedJustBefore;
};

enum class KeyMeaning {
    firstDown,   // counts, and the key is drawn down
    repeatDown,  // drawn down, not counted
    up,          // a real release: the key is drawn up
    repeatUp,    // the release half of a repeat: the key stays down
};

// Pure rule: a key that is down does not count again until a real release,
// and a press right after the same key's release with the same time is the
// display server's repeat.
KeyMeaning keyMeaning(const KeyHistory& key, const KeyEventFacts& event);

}  // namespace tacta
