#include "ui/keyboard/KeyEventRule.h"

#include "engine/KeyCodeMap.h"
#include "model/KeyInfo.h"

namespace tacta {

namespace {

constexpr std::uint16_t kTabKeyCode = 48;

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
                           && facts.focusTakesKeys && code != kTabKeyCode;
        return {modifier ? Action::ModifierUp : Action::Release, taken};
    }
    if (!facts.windowActive || facts.dialogOpen)
        return {};
    if (isModifierKeyCode(code))
        return {press && !facts.autoRepeat ? Action::ModifierDown : Action::None, false};
    if (facts.shortcutModifier || !facts.focusTakesKeys || code == kTabKeyCode)
        return {};
    if (press)
        return {facts.autoRepeat ? Action::Repeat : Action::Select, true};
    // X11 repeats a held key as release-press pairs: the key stays down.
    return {Action::None, true};
}

}  // namespace tacta
