/*
 * Covers the models behind the General page: the output device picker, the muted applications with
 * their running-apps menu, the plain switches and the shortcut recorder. List rules such as
 * outputEntries, withAppended and recordKey are tested as free functions with tables, then the
 * models are tested over a live AppState. A model's action should end in the state, and a state
 * change should come back as new rows. Files, installed applications and shortcut backends are
 * replaced by a temporary directory and injected callbacks, so the results do not depend on the
 * desktop running the tests.
 */
#include "ui/settings/GeneralPageModel.h"
#include "ui/settings/MutedApps.h"
#include "ui/settings/OutputPickerModel.h"
#include "ui/settings/ShortcutRecorder.h"

#include "app/AppState.h"
#include "app/ToggleShortcut.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tacta;

namespace {

using Tester = QAbstractItemModelTester;
// Makes a breach of the item model contract abort the test instead of just logging it.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// Collects the display text of the rows in order, so one comparison covers count, order and
// wording.
QStringList labels(const QAbstractItemModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data(Qt::DisplayRole).toString();
    return out;
}

TEST(OutputPicker, EntriesAndTheUnavailableDevice)
{
    // The third device has an empty name, so its uid "sink_c" has to serve as the label.
    const QList<OutputDevice> devices = {{1, "sink_a", "Speakers"}, {2, "sink_b", "Headphones"}, {3, "sink_c", ""}};
    const struct {
        const char* name;
        std::optional<QString> chosen;
        QStringList labels;
        int row;
    } cases[] = {
        {"default", std::nullopt, {"System default", "Speakers", "Headphones", "sink_c"}, 0},
        {"a device", "sink_b", {"System default", "Speakers", "Headphones", "sink_c"}, 2},
        {"unplugged", "usb_headset",
         {"System default", "Speakers", "Headphones", "sink_c", "Unavailable device (using default)"}, 4},
    };
    for (const auto& c : cases) {
        const auto entries = outputEntries(devices, c.chosen);
        QStringList shown;
        for (const auto& e : entries)
            shown << e.label;
        EXPECT_EQ(shown, c.labels) << c.name;
        EXPECT_EQ(chosenRow(entries, c.chosen), c.row) << c.name;
    }
    // Keeping the stored uid on that entry lets chosenRow find it, and the user's choice survives
    // while the device is away.
    EXPECT_EQ(outputEntries({}, "x").last().uid, "x") << "the unavailable entry stands for the stored uid";
}

TEST(OutputPicker, ModelFollowsTheStateAndChoosingDefaultDropsTheUnavailableRow)
{
    AppState state;
    state.setOutputDevices({{1, "sink_a", "Speakers"}});
    // The device is absent from the list when the picker is built, so the model must begin with
    // the unavailable row.
    state.setOutputDeviceUID(QStringLiteral("usb_headset"));
    OutputPickerModel picker(state);
    Tester tester(&picker, kFatal);
    EXPECT_EQ(labels(picker), QStringList({"System default", "Speakers", "Unavailable device (using default)"}));
    EXPECT_EQ(picker.currentIndex(), 2);
    EXPECT_TRUE(picker.index(2).data(OutputPickerModel::UnavailableRole).toBool());

    // Plugged back in: its own name again, still chosen.
    state.setOutputDevices({{1, "sink_a", "Speakers"}, {7, "usb_headset", "USB Headset"}});
    EXPECT_EQ(labels(picker), QStringList({"System default", "Speakers", "USB Headset"}));
    EXPECT_EQ(picker.currentIndex(), 2);

    // Unplugged once more, so the placeholder is back when the default is chosen. That choice
    // clears the stored uid, and with nothing left to stand for, the placeholder row goes.
    state.setOutputDevices({{1, "sink_a", "Speakers"}});
    picker.choose(0);
    EXPECT_EQ(state.outputDeviceUID(), std::nullopt);
    EXPECT_EQ(labels(picker), QStringList({"System default", "Speakers"}));
    picker.choose(1);
    EXPECT_EQ(state.outputDeviceUID(), "sink_a");
    // There is no row 9, so the earlier choice must stand.
    picker.choose(9);
    EXPECT_EQ(state.outputDeviceUID(), "sink_a");
}

TEST(MutedApps, AppendOnceAndRemoveEveryCopy)
{
    // In the last row "b" and "c" are appended in order, the second "b" and the existing "a" are
    // skipped, and the empty id is dropped, giving a, b, c.
    const struct {
        QStringList muted;
        QStringList added;
        QStringList result;
    } appends[] = {
        {{}, {"a"}, {"a"}},
        {{"a"}, {"a"}, {"a"}},
        {{"a"}, {"b", "c", "b", "a", ""}, {"a", "b", "c"}},
    };
    for (const auto& c : appends)
        EXPECT_EQ(settings::withAppended(c.muted, c.added), c.result) << c.added.join(',').toStdString();
    // Both copies of "a" go and the rest keep their order; removing an id that is not there
    // changes nothing.
    EXPECT_EQ(settings::withoutApp({"a", "b", "a", "c"}, "a"), QStringList({"b", "c"}));
    EXPECT_EQ(settings::withoutApp({"b"}, "a"), QStringList({"b"}));
}

void write(const QString& path, const QByteArray& text)
{
    // Opening a file for writing does not create its folder, so the parents are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Gives the models an AppDirectory that looks in the temporary folder alone, with a running list
// that each test can set.
class MutedAppsTest : public ::testing::Test {
protected:
    MutedAppsTest()
    {
        // Three kinds of entry: an application with an icon, one without, and a link, which is not
        // an application and must be refused.
        write(dir.file("apps/org.example.Editor.desktop"), "[Desktop Entry]\nType=Application\nName=Editor\nIcon=ed\n");
        write(dir.file("apps/chat.desktop"), "[Desktop Entry]\nType=Application\nName=Chat\n");
        write(dir.file("apps/site.desktop"), "[Desktop Entry]\nType=Link\nName=Site\n");
        // The icon lookup asks just whether the file exists, so the content need not be a real
        // image.
        write(dir.file("icons/ed.png"), "png");
        directory.find = [this](const QString& id) { return findDesktopApp(id, {dir.file("apps")}); };
        directory.iconFile = [this](const QString& icon) {
            return QFile::exists(dir.file("icons/" + icon + ".png")) ? dir.file("icons/" + icon + ".png") : QString();
        };
        // Reads the member at call time, so a test can change running after the models have been
        // built.
        directory.running = [this] { return running; };
    }
    test::TempDir dir;
    AppState state;
    AppDirectory directory;
    QList<RunningApp> running;
};

TEST_F(MutedAppsTest, RowsShowInstalledAppsAndKeepUnknownOnes)
{
    state.setMuteInApps({"org.example.Editor", "gone.app"});
    MutedAppsModel muted(state, directory);
    Tester tester(&muted, kFatal);
    ASSERT_EQ(muted.count(), 2);
    EXPECT_EQ(muted.index(0).data(MutedAppsModel::NameRole).toString(), "Editor");
    EXPECT_TRUE(muted.index(0).data(MutedAppsModel::LocatedRole).toBool());
    EXPECT_EQ(muted.index(0).data(MutedAppsModel::IconRole).toUrl(), QUrl::fromLocalFile(dir.file("icons/ed.png")));
    // Not installed any more: no icon, its id as name, and it can still be removed.
    EXPECT_EQ(muted.index(1).data(MutedAppsModel::NameRole).toString(), "gone.app");
    EXPECT_FALSE(muted.index(1).data(MutedAppsModel::LocatedRole).toBool());
    EXPECT_TRUE(muted.index(1).data(MutedAppsModel::IconRole).toUrl().isEmpty());
    // An application that cannot be located must still be removable by its id, or its row would be
    // stuck in the list.
    muted.remove("gone.app");
    EXPECT_EQ(state.muteInApps(), QStringList({"org.example.Editor"}));
    muted.remove("org.example.Editor");
    EXPECT_EQ(muted.count(), 0);
}

TEST_F(MutedAppsTest, AddAppTakesApplicationEntriesOnceInPanelOrder)
{
    state.setMuteInApps({"chat"});
    MutedAppsModel muted(state, directory);
    Tester tester(&muted, kFatal);
    // Just the first entry is new. The link has the wrong type, "chat" is muted already, the
    // second Editor is a repeat, missing.desktop does not exist and the last URL is not a local
    // file. Editor therefore lands after "chat".
    muted.addDesktopFiles({QUrl::fromLocalFile(dir.file("apps/org.example.Editor.desktop")),
                           QUrl::fromLocalFile(dir.file("apps/site.desktop")),
                           QUrl::fromLocalFile(dir.file("apps/chat.desktop")),
                           QUrl::fromLocalFile(dir.file("apps/org.example.Editor.desktop")),
                           QUrl::fromLocalFile(dir.file("apps/missing.desktop")), QUrl("https://example.org/x.desktop")});
    EXPECT_EQ(state.muteInApps(), QStringList({"chat", "org.example.Editor"}));

    // Created after the first batch, so it counts signals from the two calls that should change
    // nothing.
    QSignalSpy muteChanges(&state, &AppState::muteInAppsChanged);
    muted.addDesktopFiles({});  // cancelled
    muted.addApp("chat");
    EXPECT_EQ(muteChanges.count(), 0);
}

TEST_F(MutedAppsTest, RunningAppMenuAddsOnceAndIgnoresAppsWithoutId)
{
    MutedAppsModel muted(state, directory);
    RunningAppsModel menu(muted, directory);
    Tester tester(&menu, kFatal);
    // Set after the menu model exists, so the rows appear through refresh. The last application
    // has neither id nor name and is shown as "App".
    running = {{"Zed", "Zed"}, {"chat", "Chat"}, {std::nullopt, ""}};
    menu.refresh();
    EXPECT_EQ(labels(menu), QStringList({"Zed", "Chat", "App"}));
    // Row 1 is "chat": the first choice adds it and the second finds it there. Row 2 has no id to
    // store and row 7 does not exist, so the list ends with one entry.
    menu.choose(1);
    menu.choose(1);
    menu.choose(2);
    menu.choose(7);
    EXPECT_EQ(state.muteInApps(), QStringList({"chat"}));
    // Already muted applications stay in the menu.
    menu.refresh();
    EXPECT_EQ(menu.count(), 3);
}

TEST(GeneralPage, SwitchesWriteTheStateAndWaylandDisablesPerAppMuting)
{
    AppState state;
    // Both models share one state and differ in the flag that says whether per-app muting is
    // available.
    GeneralPageModel x11(state, true);
    GeneralPageModel wayland(state, false);
    EXPECT_TRUE(x11.perAppMutingNote().isEmpty());
    EXPECT_TRUE(wayland.perAppMutingNote().contains("X11 session"));

    // Each of the three writes differs from the value a new state holds, so each must announce
    // itself exactly once.
    QSignalSpy changed(&x11, &GeneralPageModel::changed);
    x11.setLaunchAtLogin(true);
    x11.setShowKeyCount(false);
    x11.setMuteOnCall(true);
    EXPECT_TRUE(state.launchAtLogin());
    EXPECT_FALSE(state.showKeyCountInMenuBar());
    EXPECT_TRUE(state.muteOnCall());
    EXPECT_EQ(changed.count(), 3);

    EXPECT_EQ(x11.launchAtLoginProblem(), "");
    // The problem text is set on the state and read through the model, which shows that the model
    // passes it on.
    state.setLaunchAtLoginProblem(QStringLiteral("Your desktop didn't allow Tacta to start at login"));
    EXPECT_EQ(x11.launchAtLoginProblem(), "Your desktop didn't allow Tacta to start at login");
}

// Feeds single key presses to recordKey and checks the verdict, the binding's text and whether a
// hint is given.
TEST(ShortcutRecorder, KeyRules)
{
    using O = settings::RecordedKey::Outcome;
    // Default-constructed flags are empty, which means no modifier is held.
    const Qt::KeyboardModifiers none;
    // Shift by itself is not enough for a letter, since Shift+K is ordinary typing, while function
    // keys need no modifier. Modifiers matter for Backspace as well: alone it clears, with Ctrl it
    // is judged as a binding and refused. Escape cancels either way.
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        O outcome;
        const char* binding;
    } cases[] = {
        {"Escape cancels", Qt::Key_Escape, none, O::Cancel, ""},
        {"Escape with a modifier still cancels", Qt::Key_Escape, Qt::ControlModifier, O::Cancel, ""},
        {"Backspace clears", Qt::Key_Backspace, none, O::Clear, ""},
        {"Delete clears", Qt::Key_Delete, none, O::Clear, ""},
        {"a modifier alone waits", Qt::Key_Control, Qt::ControlModifier, O::KeepListening, ""},
        {"Super alone waits", Qt::Key_Super_L, Qt::MetaModifier, O::KeepListening, ""},
        {"letter without modifier", Qt::Key_K, none, O::Refuse, ""},
        {"letter with Shift only", Qt::Key_K, Qt::ShiftModifier, O::Refuse, ""},
        {"digit with Ctrl", Qt::Key_5, Qt::ControlModifier, O::Accept, "Ctrl+5"},
        {"Shift+Super+K", Qt::Key_K, Qt::ShiftModifier | Qt::MetaModifier, O::Accept, "Shift+Super+K"},
        {"keypad flag ignored", Qt::Key_J, Qt::AltModifier | Qt::KeypadModifier, O::Accept, "Alt+J"},
        {"F-key alone", Qt::Key_F5, none, O::Accept, "F5"},
        {"F12 with Ctrl", Qt::Key_F12, Qt::ControlModifier, O::Accept, "Ctrl+F12"},
        {"F13 cannot be grabbed", Qt::Key_F13, none, O::Refuse, ""},
        {"punctuation", Qt::Key_Comma, Qt::ControlModifier, O::Refuse, ""},
        {"Ctrl+Backspace is a binding attempt, refused", Qt::Key_Backspace, Qt::ControlModifier, O::Refuse, ""},
    };
    for (const auto& c : cases) {
        const auto result = settings::recordKey(c.key, c.mods);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        // The binding is read for accepted keys alone; other outcomes are compared as an empty
        // string.
        EXPECT_EQ(result.outcome == O::Accept ? result.binding.text() : QString(), c.binding) << c.name;
        // A hint must come with each refusal and with no other outcome, so the user learns why a
        // key was not taken and sees no complaint otherwise.
        EXPECT_EQ(result.outcome == O::Refuse, !result.hint.isEmpty()) << c.name;
    }
}

TEST(ShortcutRecorder, DesktopSettingsProgram)
{
    // Stands in for the search for installed programs by answering from a fixed list, held by
    // value so the returned callback stays usable.
    const auto installed = [](QStringList programs) {
        return [programs](const QString& p) { return programs.contains(p); };
    };
    // The desktop name may be a colon-separated list, as in XDG_CURRENT_DESKTOP, so GNOME must be
    // found inside "ubuntu:GNOME".
    EXPECT_EQ(settings::shortcutSettingsCommand("ubuntu:GNOME", installed({"gnome-control-center"})),
              QStringList({"gnome-control-center", "keyboard"}));
    EXPECT_EQ(settings::shortcutSettingsCommand("KDE", installed({"systemsettings"})),
              QStringList({"systemsettings", "kcm_keys"}));
    // A command needs both a known desktop and its program installed. Lacking either one gives an
    // empty list, even if another desktop's program is present.
    EXPECT_EQ(settings::shortcutSettingsCommand("GNOME", installed({})), QStringList());
    EXPECT_EQ(settings::shortcutSettingsCommand("", installed({"gnome-control-center"})), QStringList());
    EXPECT_EQ(settings::shortcutSettingsCommand("sway", installed({"gnome-control-center"})), QStringList());
}

// Follows one recorder through refusal, acceptance, cancelling and clearing. The steps build on
// each other, because each expects the binding that the step before left behind.
TEST(ShortcutRecorder, RecordsClearsAndCancelsThroughTheStoredShortcut)
{
    test::TempDir dir;
    ToggleShortcut::Backends backends;  // nothing can bind: the command row
    backends.executable = "/usr/bin/tacta";
    // The file does not exist yet, so the recorder first shows the built-in binding,
    // Shift+Super+K.
    ToggleShortcut shortcut(dir.file("shortcuts.json"), backends);
    shortcut.start();
    ShortcutRecorderModel recorder(&shortcut, {});
    EXPECT_TRUE(recorder.needsCommand());
    EXPECT_EQ(recorder.command(), "/usr/bin/tacta --toggle-sound");
    EXPECT_FALSE(recorder.subtitle().contains("Click to record")) << "nothing records here";
    EXPECT_TRUE(recorder.subtitle().contains("command below"));
    EXPECT_EQ(recorder.text(), "Shift+Super+K");
    // Returning false tells the caller that the key was not used, so typing passes through while
    // nothing is being recorded.
    EXPECT_FALSE(recorder.keyPressed(Qt::Key_J, Qt::AltModifier)) << "not listening";

    recorder.startRecording();
    EXPECT_EQ(recorder.text(), "Type shortcut…");
    // A plain J is refused as a binding but still consumed, and the recorder goes on listening so
    // that the user can try again.
    EXPECT_TRUE(recorder.keyPressed(Qt::Key_J, Qt::NoModifier));
    EXPECT_TRUE(recorder.recording());
    EXPECT_FALSE(recorder.hint().isEmpty());
    EXPECT_TRUE(recorder.keyPressed(Qt::Key_J, Qt::AltModifier | Qt::ControlModifier));
    EXPECT_FALSE(recorder.recording());
    // Modifiers come out in a fixed order, Ctrl before Alt, although Alt was named first in the
    // call.
    EXPECT_EQ(recorder.text(), "Ctrl+Alt+J");
    // The outer optional says whether anything is stored and the inner one holds the binding,
    // hence the two steps to reach its text.
    EXPECT_EQ(ToggleShortcut::readStored(dir.file("shortcuts.json"))->value().text(), "Ctrl+Alt+J");

    recorder.startRecording();
    recorder.keyPressed(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(recorder.text(), "Ctrl+Alt+J") << "Escape keeps the binding";

    recorder.startRecording();
    recorder.keyPressed(Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(recorder.text(), "None");
    EXPECT_FALSE(recorder.needsCommand()) << "nothing bound, nothing to bind by hand";
    EXPECT_EQ(recorder.subtitle(), "Works in every app. Click to record a new one.");
    // The outer optional is set and the inner one is empty: the user chose to have no shortcut. An
    // empty outer optional would mean that nothing was stored, so the two must stay distinct.
    EXPECT_EQ(ToggleShortcut::readStored(dir.file("shortcuts.json")), std::optional<std::optional<ShortcutBinding>>(std::in_place));
}

}  // namespace
