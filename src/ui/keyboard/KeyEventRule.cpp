#include "ui/keyboard/KeyEventRule.h"

#include "engine/KeyCodeMap.h"
#include "model/KeyInfo.h"

namespace tacta {

namespace {

constexpr std::uint16_t kTabKeyCode = 48;

// The keys a focused control acts on: Return, Space, Escape, keypad Enter,
// Home, Page Up, End, Page Down and the four arrows.
bool isControlKey(std::uint16_t code)
{
    switch (code) {
    case 36: case 49: case 53: case 76: case 115: case 116: case 119: case 121:
    case 123: case 124: case 125: case 126:
        return true;
    default:
        return false;
    }
}

// Whether the focused item leaves this key to the drawn keyboard.
bool focusLeavesKey(KeyEventFacts::Focus focus, std::uint16_t code)
{
    using Focus = KeyEventFacts::Focus;
    return focus == Focus::Free || (focus == Focus::Control && !isControlKey(code));
}

}  // namespace

KeyEventDecision decideKeyEvent(const KeyEventFacts& facts)
{
    using Action = KeyEventDecision::Action;
    if (!facts.code || *facts.code >= kKeyCodeCount)
        return {};
    const std::uint16_t code = *facts.code;
    const bool press = facts.type == KeyEventFacts::Type::Press;
    // Letting go of a key always ends its pressed look, wherever the focus went.
    if (!press && !facts.autoRepeat) {
        const bool modifier = isModifierKeyCode(code);
        const bool taken = !modifier && facts.windowActive && !facts.dialogOpen && !facts.shortcutModifier
                           && focusLeavesKey(facts.focus, code) && code != kTabKeyCode;
        return {modifier ? Action::ModifierUp : Action::Release, taken};
    }
    if (!facts.windowActive || facts.dialogOpen)
        return {};
    if (isModifierKeyCode(code))
        return {press && !facts.autoRepeat ? Action::ModifierDown : Action::None, false};
    if (facts.shortcutModifier || !focusLeavesKey(facts.focus, code) || code == kTabKeyCode)
        return {};
    if (press)
        return {facts.autoRepeat ? Action::Repeat : Action::Select, true};
    // X11 repeats a held key as release-press pairs: the key stays down.
    return {Action::None, true};
}

}  // namespace tacta
