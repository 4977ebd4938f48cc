/*
 * Runs a table of key events through decideKeyEvent and checks both halves of the answer: what the
 * keyboard page does with the event, and whether the event is swallowed or passed on. A row starts
 * from a plain key press and changes only the facts it is about, such as focus, repeat, modifier
 * or window state. Together the rows fix which rule wins when several apply.
 */
#include "ui/keyboard/KeyEventRule.h"

#include <gtest/gtest.h>

using namespace tacta;

namespace {

using Action = KeyEventDecision::Action;
using Type = KeyEventFacts::Type;
using Focus = KeyEventFacts::Focus;

// Fills in only the code and leaves the rest at the defaults of KeyEventFacts. The rows depend on
// those defaults meaning a first key down in an active window with no dialog and no special focus;
// otherwise press(0) would not select.
KeyEventFacts press(std::optional<std::uint16_t> code)
{
    KeyEventFacts f;
    f.code = code;
    return f;
}

// Works on its own copy, so rows can't affect one another. The change is a plain function pointer,
// which a lambda converts to only when it captures nothing.
KeyEventFacts with(KeyEventFacts f, void (*change)(KeyEventFacts&))
{
    change(f);
    return f;
}

// Presses are held back by focus, dialogs and inactive windows, but releases are not: a key that
// went down before the focus moved must still lose its pressed look. Such a release passes on
// instead of being swallowed, so whoever has the focus also sees it.
TEST(KeyEventRule, DecidesWhichKeysSelect)
{
    struct Case {
        const char* what;
        // A focused control keeps only the keys it may need itself: Space, Return, Escape, arrows
        // and Page Down. Letters and Backspace still select. A text field or an open list keeps
        // letters as well.
        KeyEventFacts facts;
        // An empty {} in a row is a default KeyEventDecision, used where the keyboard page leaves
        // the event alone. That differs from {Action::None, true}, which does nothing but still
        // swallows the event.
        KeyEventDecision expected;
    };
    // Two rows are easy to break. A release marked as a repeat belongs to a key still held, so it
    // must not end the pressed look. Ctrl down arrives with the shortcut flag that Ctrl itself
    // sets, so modifiers have to be recognised before that flag rules an event out, while Q with
    // the same flag is left alone.
    const Case cases[] = {
        {"A down selects", press(0), {Action::Select, true}},
        {"Enter down selects", press(36), {Action::Select, true}},
        {"Backspace down selects", press(51), {Action::Select, true}},
        {"held key repeats", with(press(0), [](KeyEventFacts& f) { f.autoRepeat = true; }), {Action::Repeat, true}},
        {"key up", with(press(0), [](KeyEventFacts& f) { f.type = Type::Release; }), {Action::Release, true}},
        {"repeat's key up keeps it down",
         with(press(0), [](KeyEventFacts& f) { f.type = Type::Release; f.autoRepeat = true; }),
         {Action::None, true}},
        {"Tab moves the focus", press(48), {}},
        {"Ctrl+Q is a shortcut", with(press(12), [](KeyEventFacts& f) { f.shortcutModifier = true; }), {}},
        {"a text field keeps every key", with(press(0), [](KeyEventFacts& f) { f.focus = Focus::Text; }), {}},
        {"a text field keeps Space", with(press(49), [](KeyEventFacts& f) { f.focus = Focus::Text; }), {}},
        {"a control reached by keyboard keeps Space", with(press(49), [](KeyEventFacts& f) { f.focus = Focus::Control; }),
         {}},
        {"... and Return", with(press(36), [](KeyEventFacts& f) { f.focus = Focus::Control; }), {}},
        {"... and Escape", with(press(53), [](KeyEventFacts& f) { f.focus = Focus::Control; }), {}},
        {"... and the arrows", with(press(125), [](KeyEventFacts& f) { f.focus = Focus::Control; }), {}},
        {"... and Page Down", with(press(121), [](KeyEventFacts& f) { f.focus = Focus::Control; }), {}},
        {"but a letter still selects", with(press(0), [](KeyEventFacts& f) { f.focus = Focus::Control; }),
         {Action::Select, true}},
        {"and Backspace still selects", with(press(51), [](KeyEventFacts& f) { f.focus = Focus::Control; }),
         {Action::Select, true}},
        {"letting go of a control's Space passes",
         with(press(49), [](KeyEventFacts& f) { f.type = Type::Release; f.focus = Focus::Control; }),
         {Action::Release, false}},
        {"an open list keeps Escape", with(press(53), [](KeyEventFacts& f) { f.focus = Focus::OpenList; }), {}},
        {"... and letters", with(press(0), [](KeyEventFacts& f) { f.focus = Focus::OpenList; }), {}},
        {"letting go in an open list ends the pressed look",
         with(press(0), [](KeyEventFacts& f) { f.type = Type::Release; f.focus = Focus::OpenList; }),
         {Action::Release, false}},
        {"a dialog keeps its keys", with(press(36), [](KeyEventFacts& f) { f.dialogOpen = true; }), {}},
        {"inactive window", with(press(0), [](KeyEventFacts& f) { f.windowActive = false; }), {}},
        {"no code in the table", press(std::nullopt), {}},
        {"code 128 passes untouched", press(128), {}},
        {"code 300 passes untouched", press(300), {}},
        {"Shift down is drawn and passes", press(56), {Action::ModifierDown, false}},
        {"Shift up passes", with(press(56), [](KeyEventFacts& f) { f.type = Type::Release; }),
         {Action::ModifierUp, false}},
        {"Ctrl down with its own flag", with(press(59), [](KeyEventFacts& f) { f.shortcutModifier = true; }),
         {Action::ModifierDown, false}},
        {"Super repeat", with(press(55), [](KeyEventFacts& f) { f.autoRepeat = true; }), {}},
        {"modifier while a dialog is open", with(press(58), [](KeyEventFacts& f) { f.dialogOpen = true; }), {}},
        {"key up after the focus moved ends the pressed look",
         with(press(0), [](KeyEventFacts& f) { f.type = Type::Release; f.focus = Focus::Text; }),
         {Action::Release, false}},
        {"key up in an inactive window",
         with(press(0), [](KeyEventFacts& f) { f.type = Type::Release; f.windowActive = false; }),
         {Action::Release, false}},
        {"Tab up passes", with(press(48), [](KeyEventFacts& f) { f.type = Type::Release; }), {Action::Release, false}},
    };
    for (const Case& c : cases) {
        const KeyEventDecision d = decideKeyEvent(c.facts);
        // Action and swallow are compared separately, so a failing row tells which half is wrong.
        EXPECT_EQ(d.action, c.expected.action) << c.what;
        EXPECT_EQ(d.swallow, c.expected.swallow) << c.what;
    }
}

}  // namespace
