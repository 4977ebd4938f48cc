/*
 * Exercises the global shortcut that turns sound on or off, from its JSON store through the key
 * grab to the texts the views show. ToggleShortcut takes a store path and a set of backends;
 * start() reads the stored choice and picks a mode, and setBinding() stores a new choice and
 * applies it at once. Grabs are tested with real key presses on an Xvfb server that xdotool types
 * into, so those tests depend on the event loop being run. A display that cannot be reached stands
 * for a desktop where no grab is possible.
 */
#include "app/ToggleShortcut.h"
#include "model/PackCatalog.h"

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tacta {
namespace {

using Stored = std::optional<std::optional<ShortcutBinding>>;

ToggleShortcut::Backends x11On(const QString& display)
{
    ToggleShortcut::Backends backends;
    // The display name is captured by value, since the backend is called long after this function
    // has returned, again whenever a binding is set.
    backends.x11 = [display](const ShortcutBinding& binding) { return makeX11Shortcut(binding, display); };
    backends.executable = QStringLiteral("/opt/Tacta/bin/tacta");
    return backends;
}

TEST(ToggleShortcut, StoredDocumentReadsBackAsWritten)
{
    test::TempDir dir;
    const struct {
        const char* text;  // null: no file
        std::optional<std::optional<QString>> binding;  // outer none: unreadable
    } cases[] = {
        {nullptr, std::nullopt},
        {"{}", std::optional<QString>("Shift+Super+K")},
        {R"({"toggleSound": null})", std::optional<QString>()},
        {R"({"toggleSound": "ctrl+alt+j"})", std::optional<QString>("Ctrl+Alt+J")},
        {R"({"toggleSound": "Hyper+J"})", std::nullopt},
        {"[1, 2]", std::nullopt},
        {"not json", std::nullopt},
    };
    // Numbering gives every case a path of its own, so the first one, which writes nothing, really
    // meets a missing file.
    int n = 0;
    for (const auto& c : cases) {
        const QString path = dir.file(QStringLiteral("shortcuts%1.json").arg(n++));
        // The block closes the file before it is read back; otherwise the text could still sit in
        // the write buffer.
        if (c.text) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        // An empty object reads as the default binding, while an explicit null reads as cleared.
        // Key names are normalised on the way in, so "ctrl+alt+j" comes back as "Ctrl+Alt+J", and
        // an unknown modifier makes the whole document unreadable.
        const auto read = ToggleShortcut::readStored(path);
        ASSERT_EQ(read.has_value(), c.binding.has_value()) << (c.text ? c.text : "no file");
        if (!read)
            continue;
        EXPECT_EQ(read->has_value(), c.binding->has_value()) << c.text;
        if (*read) {
            EXPECT_EQ((*read)->text(), **c.binding) << c.text;
        }
    }

    // Both rounds use one path, so the second write also has to replace the null left by the
    // first.
    for (const auto& binding : {std::optional<ShortcutBinding>(), std::optional(ShortcutBinding::fromText("Alt+F5"))}) {
        const QString path = dir.file(QStringLiteral("written.json"));
        ASSERT_TRUE(ToggleShortcut::writeStored(path, binding));
        EXPECT_EQ(ToggleShortcut::readStored(path), Stored(binding));
    }
}

// The user records Ctrl+Alt+J on a real X server: pressing it turns sound
// off at once, the old default does nothing any more, and the choice is
// still grabbed after a restart.
TEST(ToggleShortcut, NewBindingIsGrabbedAtOnceAndSurvivesARestart)
{
    test::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    test::TempDir dir;
    const QString store = dir.file(QStringLiteral("shortcuts.json"));
    AppState state;
    state.setIsEnabled(true);

    // Held by pointer so that the restart further down can destroy it and build another on the
    // same store.
    auto shortcut = std::make_unique<ToggleShortcut>(store, x11On(x.display()));
    QObject::connect(shortcut.get(), &ToggleShortcut::released, &state, [&] { state.setIsEnabled(!state.isEnabled()); });
    shortcut->start();
    EXPECT_EQ(shortcut->mode(), ToggleShortcut::Mode::X11Grab);
    EXPECT_EQ(shortcut->bindingText(), QStringLiteral("Shift+Super+K"));

    // Created after start(), so it counts only what setBinding() causes.
    QSignalSpy changed(shortcut.get(), &ToggleShortcut::changed);
    ASSERT_TRUE(shortcut->setBinding(ShortcutBinding::fromText(QStringLiteral("Ctrl+Alt+J"))));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shortcut->bindingText(), QStringLiteral("Ctrl+Alt+J"));
    EXPECT_EQ(shortcut->mode(), ToggleShortcut::Mode::X11Grab);

    // Has to exist before the first key press, because the total of 2 checked below includes that
    // press.
    QSignalSpy released(shortcut.get(), &ToggleShortcut::released);
    ASSERT_TRUE(x.xdotool({"key", "ctrl+alt+j"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isEnabled(); }, 10000)) << "the new binding turns sound off";

    // The old default first, then the new binding: events arrive in order, so
    // once the second press is in, a grab of the old one would have fired too.
    ASSERT_TRUE(x.xdotool({"key", "shift+super+k"}));
    ASSERT_TRUE(x.xdotool({"key", "ctrl+alt+j"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return released.count() >= 2; }, 10000));
    // Gives a late extra signal the chance to arrive before the exact count is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(released.count(), 2);
    // Two releases flip the state twice, on to off and back to on. A third from the old keys would
    // have left it off.
    EXPECT_TRUE(state.isEnabled());

    // Restart: the stored choice is read and grabbed again.
    shortcut.reset();
    // The first object must be gone by now: X refuses a key combination that another client still
    // holds, so the new grab would fail.
    shortcut = std::make_unique<ToggleShortcut>(store, x11On(x.display()));
    // The earlier connection went away with the first object, so the new one needs its own.
    QObject::connect(shortcut.get(), &ToggleShortcut::released, &state, [&] { state.setIsEnabled(!state.isEnabled()); });
    shortcut->start();
    ASSERT_TRUE(shortcut->binding());
    EXPECT_EQ(shortcut->binding()->text(), QStringLiteral("Ctrl+Alt+J"));
    ASSERT_TRUE(x.xdotool({"key", "ctrl+alt+j"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.isEnabled(); }, 10000));
}

TEST(ToggleShortcut, ClearingUngrabsAndTheKeysGoToOtherPrograms)
{
    test::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    test::TempDir dir;
    const QString store = dir.file(QStringLiteral("shortcuts.json"));
    ToggleShortcut shortcut(store, x11On(x.display()));
    shortcut.start();
    ASSERT_TRUE(shortcut.setBinding(std::nullopt));
    EXPECT_EQ(shortcut.mode(), ToggleShortcut::Mode::None);
    EXPECT_EQ(shortcut.bindingText(), QString());
    // in_place builds an outer value that holds an empty inner one, meaning "cleared". Passing
    // nullopt would make the outer layer empty and mean "unreadable".
    EXPECT_EQ(ToggleShortcut::readStored(store), Stored(std::in_place));

    // Another program can now grab the old default: a grab still held by us
    // would refuse it.
    auto other = makeX11Shortcut(defaultToggleSoundBinding(), x.display());
    EXPECT_TRUE(other);
}

TEST(ToggleShortcut, WithoutPortalOrDisplayTheCommandIsOffered)
{
    test::TempDir dir;
    ToggleShortcut::Backends backends;
    backends.x11 = [](const ShortcutBinding& binding) { return makeX11Shortcut(binding, QStringLiteral(":4999")); };
    backends.executable = QStringLiteral("/opt/Tacta/bin/tacta");
    ToggleShortcut shortcut(dir.file(QStringLiteral("shortcuts.json")), backends);
    shortcut.start();
    EXPECT_EQ(shortcut.mode(), ToggleShortcut::Mode::Command);
    EXPECT_EQ(shortcut.command(), QStringLiteral("/opt/Tacta/bin/tacta --toggle-sound"));
    // The binding is still known although nothing could grab it; only the mode tells that the keys
    // do not work.
    EXPECT_EQ(shortcut.bindingText(), QStringLiteral("Shift+Super+K"));

    // An unwritable store keeps the old binding.
    ToggleShortcut stuck(QStringLiteral("/proc/no/such/shortcuts.json"), backends);
    stuck.start();
    EXPECT_FALSE(stuck.setBinding(ShortcutBinding::fromText(QStringLiteral("Alt+F5"))));
    EXPECT_EQ(stuck.binding(), defaultToggleSoundBinding());
}

// What the first run and the menu say follows the binding after launch: a
// new recording, clearing it, and a copy left with only the command.
TEST(ToggleShortcut, ViewTextsFollowTheBindingAfterLaunch)
{
    test::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    test::TempDir dir;
    ToggleShortcut shortcut(dir.file(QStringLiteral("shortcuts.json")), x11On(x.display()));
    shortcut.start();
    PackCatalog noPacks(std::nullopt);
    ViewContext context(noPacks);
    followToggleShortcut(context, shortcut);
    // Created after followToggleShortcut(), so the first copy of the texts is not counted and the
    // signal below must come from the new binding.
    QSignalSpy changed(&context, &ViewContext::toggleShortcutKeysChanged);

    EXPECT_EQ(context.toggleShortcutKeys(), QStringLiteral("Shift+Super+K"));
    EXPECT_EQ(context.toggleShortcutLine(), QStringLiteral("Shift+Super+K turns sound on or off anywhere."));

    ASSERT_TRUE(shortcut.setBinding(ShortcutBinding::fromText(QStringLiteral("Ctrl+Alt+J"))));
    EXPECT_GE(changed.size(), 1);
    EXPECT_EQ(context.toggleShortcutKeys(), QStringLiteral("Ctrl+Alt+J"));
    EXPECT_EQ(context.toggleShortcutTitle(), QStringLiteral("Ctrl+Alt+J turns sound on or off"));
    EXPECT_EQ(context.toggleShortcutSubtitle(), QStringLiteral("From any app, any time."));

    ASSERT_TRUE(shortcut.setBinding(std::nullopt));
    // Cleared differs from command mode: neither keys nor a command are offered, as the user chose
    // to have no shortcut.
    EXPECT_TRUE(context.toggleShortcutKeys().isEmpty());
    EXPECT_TRUE(context.toggleShortcutCommand().isEmpty());
    EXPECT_EQ(context.toggleShortcutTitle(), QStringLiteral("No keys turn sound on or off"));

    // No display to grab on: the command, with where to bind it.
    ToggleShortcut::Backends none;
    none.x11 = [](const ShortcutBinding& binding) { return makeX11Shortcut(binding, QStringLiteral(":4999")); };
    none.executable = QStringLiteral("/opt/Tacta/bin/tacta");
    // Needs its own store, because the first one now holds a cleared binding, which would be read
    // back here in place of the default.
    ToggleShortcut command(dir.file(QStringLiteral("other.json")), none);
    command.start();
    ViewContext commandContext(noPacks);
    followToggleShortcut(commandContext, command);
    // The view hides the keys in command mode, although the shortcut itself still reports its
    // default binding, since showing them would promise keys that do nothing.
    EXPECT_TRUE(commandContext.toggleShortcutKeys().isEmpty());
    EXPECT_EQ(commandContext.toggleShortcutCommand(), QStringLiteral("/opt/Tacta/bin/tacta --toggle-sound"));
    EXPECT_EQ(commandContext.toggleShortcutTitle(), QStringLiteral("Bind keys to turn sound on or off"));
    EXPECT_TRUE(commandContext.toggleShortcutSubtitle().contains("keyboard settings"));
    EXPECT_TRUE(commandContext.toggleShortcutSubtitle().endsWith("/opt/Tacta/bin/tacta --toggle-sound"));
    EXPECT_TRUE(commandContext.toggleShortcutLine().contains("desktop's keyboard settings"));
}

}  // namespace
}  // namespace tacta
