#pragma once

#include <cstdint>
#include <optional>

namespace tacta {

// What the settings window knows of one key event when the Keyboard page
// decides whether the key selects a drawn key.
struct KeyEventFacts {
    enum class Type { Press, Release };
    Type type = Type::Press;
    bool autoRepeat = false;
    bool windowActive = true;
    bool dialogOpen = false;
    // Ctrl or Alt is held: the key belongs to a shortcut.
    bool shortcutModifier = false;
    // What holds the keyboard focus: nothing that uses keys (nothing, the
    // drawn keyboard, a control the pointer clicked), a control reached with
    // the keyboard, a text field, or an open list or menu.
    enum class Focus { Free, Control, Text, OpenList };
    Focus focus = Focus::Free;
    // The key's code through the key-code table; none for keys it lacks.
    std::optional<std::uint16_t> code;
};

struct KeyEventDecision {
    enum class Action { None, Select, Repeat, Release, ModifierDown, ModifierUp };
    Action action = Action::None;
    bool swallow = false;

    friend bool operator==(const KeyEventDecision&, const KeyEventDecision&) = default;
};

// Keys select only while the window is active, no dialog is open, no text
// field or open list or menu has the focus and no shortcut modifier is held. A control reached
// with the keyboard keeps the keys that work it (Space, Return, Escape, the
// arrows and paging keys); Tab keeps moving the focus; modifier keys are
// drawn but never selected and always pass on; codes the key-code table does
// not hold (128 and up) pass on untouched.
KeyEventDecision decideKeyEvent(const KeyEventFacts& facts);

}  // namespace tacta
