/*
 * Checks that shortcut bindings are read from text into one normal form, and that the command
 * backend reports the command line to run as its binding text.
 */
#include "platform/GlobalShortcut.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortcutBinding, TextRoundTrips)
{
    // The second text is what text() returns after fromText(): modifiers come in a fixed order and
    // Meta turns into Super, so Meta+1 reads Super+1. An empty one means the binding must be
    // invalid, as with the unknown modifier Hyper.
    const struct {
        const char* text;
        const char* normal;
    } cases[] = {
        {"Shift+Super+K", "Shift+Super+K"},
        {"super+shift+k", "Shift+Super+K"},
        {"Ctrl+Alt+F5", "Ctrl+Alt+F5"},
        {"Meta+1", "Super+1"},
        {"Hyper+K", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto b = tacta::ShortcutBinding::fromText(c.text);
        EXPECT_EQ(b.isValid() ? b.text() : QString(), QString(c.normal)) << c.text;
    }
    EXPECT_EQ(tacta::defaultToggleSoundBinding().text(), "Shift+Super+K");
}

// Where no X server takes a grab, the desktop's own shortcut runs the program.
TEST(GlobalShortcut, TheCommandStandsWithoutAServer)
{
    auto command = tacta::makeCommandShortcut("/opt/Tacta/bin/tacta");
    EXPECT_EQ(command->backend(), tacta::GlobalShortcut::Backend::Command);
    EXPECT_EQ(command->bindingText(), "/opt/Tacta/bin/tacta --toggle-sound");
}

}  // namespace
