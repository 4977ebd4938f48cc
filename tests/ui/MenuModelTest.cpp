/*
 * Drives the menu's main-page model and its profile list against a real AppState, then reads the
 * result back from the other side. A test changes the state and checks the texts the model
 * derives, or calls a model action and checks what reached the state. Windows are not opened:
 * requests end in a recording opener, and quitting only raises a counter. The menu and a profile
 * list built on the same state share no other link, so a choice made in one shows in the other
 * through that state.
 */
#include "ui/menu/MenuModel.h"
#include "ui/menu/ProfileListModel.h"

#include "app/AppState.h"
#include "app/WindowOpener.h"

#include "PackTestCatalog.h"
#include "UpdaterPreview.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tacta;
using tacta::test::PackTestCatalog;

namespace {

// Keeps the requested identifiers in call order, so comparing the whole list also catches a window
// asked for twice.
class RecordingOpener : public WindowOpener {
public:
    void openWindow(const QString& identifier) override { opened << identifier; }
    QStringList opened;
};

// The overrides get the keys "0" to "overrides - 1", all different, so the map holds exactly as
// many entries as asked for: 12 gives "0" to "11".
Profile makeProfile(const QString& id, const QString& name, const QString& base, int overrides = 0)
{
    Profile profile{id, name, base, {}};
    for (int code = 0; code < overrides; ++code)
        profile.overrides.insert(QString::number(code), KeyOverride{"user:A", {}, 1.0});
    return profile;
}

// Member order matters: the menu takes a pointer to the state, so it is declared after it and
// destroyed before it. The constructor body runs once all members exist, so the menu is already
// built when the packs are attached and the opener is set.
class MenuModelTest : public ::testing::Test {
protected:
    MenuModelTest() : packs(test::twoSwitches(), test::twoFunPacks())
    {
        packs.attach(state);
        state.setWindowOpener(opener);
    }

    PackTestCatalog packs;
    AppState state;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    int quits = 0;
    MenuModel menu{&state, packs.catalog(), {[this] { ++quits; }, {}}};
};

TEST_F(MenuModelTest, PermissionWarningNoticeAndStreak)
{
    QSignalSpy changed(&menu, &MenuModel::changed);
    EXPECT_FALSE(menu.showPermissionWarning());
    state.setHasAccessibility(false);
    EXPECT_TRUE(menu.showPermissionWarning());
    // Only a lower bound: the test needs the change to be announced, not a fixed number of
    // signals.
    EXPECT_GE(changed.count(), 1);

    // The shortcut shows only in the "Sound off" text; while sound is on it is set but left out.
    menu.setShortcutText("Shift+Super+K");
    EXPECT_EQ(menu.statusText(), "Sound on");
    EXPECT_EQ(menu.statusTone(), "on");
    menu.setSoundOn(false);
    EXPECT_FALSE(state.isEnabled());
    EXPECT_EQ(menu.statusText(), "Sound off · Shift+Super+K");
    EXPECT_EQ(menu.statusTone(), "off");
    menu.setSoundOn(true);
    // Sound is on again here, so the zero volume takes the place of "Sound on" as a notice.
    menu.setVolume(0.0);
    EXPECT_EQ(menu.statusText(), "Volume is at 0%");
    EXPECT_EQ(menu.statusTone(), "notice");
    EXPECT_EQ(menu.volumeSymbol(), "speaker.slash.fill");
    menu.setVolume(1.7);
    EXPECT_EQ(state.volume(), 1.0) << "the slider's range is 0 to 1";

    EXPECT_EQ(menu.streakText(), "0");
    EXPECT_FALSE(menu.streakActive());
    state.setStreak(1);
    EXPECT_EQ(menu.streakText(), "1");
    EXPECT_TRUE(menu.streakActive());
}

TEST_F(MenuModelTest, ActiveProfileFallsBackToTheFirstAndUnknownPacksAreGrey)
{
    // The first profile has 12 overrides and the second none, which tells "12 custom" from the
    // empty text used for zero.
    state.applyProfiles({makeProfile("default", "Default", "cream", 12), makeProfile("work", "Work", "holypanda")});
    state.setActiveProfileId("work");
    EXPECT_EQ(menu.profileName(), "Work");
    EXPECT_EQ(menu.switchName(), "Holy Panda");
    EXPECT_EQ(menu.switchSwatch(), "#336699");
    EXPECT_EQ(menu.customCountText(), "");

    state.setActiveProfileId("gone");
    EXPECT_EQ(menu.profileName(), "Default");
    EXPECT_EQ(menu.switchName(), "Cream");
    EXPECT_EQ(menu.customCountText(), "12 custom");

    // The active id is still "gone", so the first profile is again the one shown, now with a base
    // pack the catalog does not know.
    state.setProfiles({makeProfile("default", "Default", "vanished")});
    EXPECT_EQ(menu.switchName(), "No switch");
    EXPECT_EQ(menu.switchSwatch(), "#888888");
    EXPECT_EQ(menu.basePackId(), "vanished") << "the preview still gets the pack id";
}

TEST_F(MenuModelTest, KeyCountFollowsTypingGrouped)
{
    QSignalSpy text(&menu, &MenuModel::keysTodayTextChanged);
    // Sends 1, 1001 and so on up to 12001, then 12345, without running the event loop in between;
    // only the wait below lets pending work run.
    for (int count = 1; count <= 12345; count += 1000)
        state.setKeysToday(count);
    state.setKeysToday(12345);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.keysTodayText() == "12,345"; }, 30000));
    EXPECT_LE(text.count(), 2) << "a burst of counts is shown once it settles, not count by count";
}

TEST_F(MenuModelTest, PagesSurviveAndRejectUnknownNames)
{
    // Of the three calls only the first may signal: the second repeats the page and the third
    // names an unknown one.
    QSignalSpy page(&menu, &MenuModel::pageChanged);
    menu.setPage("profiles");
    menu.setPage("profiles");
    menu.setPage("bogus");
    EXPECT_EQ(menu.page(), "profiles");
    EXPECT_EQ(page.count(), 1);
    menu.openSettings();
    EXPECT_EQ(menu.page(), "profiles") << "opening a window leaves the page";
}

TEST_F(MenuModelTest, ActionsOpenTheirWindows)
{
    state.setSettingsTab(SettingsTab::MySounds);
    struct Case {
        const char* name;
        std::function<void()> act;
        QString window;
        SettingsTab tab;
        OnboardingStep step;
    };
    // The order of the rows matters, as the state carries over. The first row expects the tab set
    // above; "customize keys" leaves Keyboard, which the later rows expect untouched. "welcome
    // tour" follows "fix", so it has to bring the step back from Permission to Welcome.
    const Case cases[] = {
        {"settings keeps its tab", [&] { menu.openSettings(); }, "settings", SettingsTab::MySounds, OnboardingStep::Welcome},
        {"stats card", [&] { menu.openStats(); }, "settings", SettingsTab::Stats, OnboardingStep::Welcome},
        {"customize keys", [&] { menu.openCustomize(); }, "settings", SettingsTab::Keyboard, OnboardingStep::Welcome},
        {"fix", [&] { menu.fixPermission(); }, "onboarding", SettingsTab::Keyboard, OnboardingStep::Permission},
        {"welcome tour", [&] { menu.welcomeTour(); }, "onboarding", SettingsTab::Keyboard, OnboardingStep::Welcome},
        {"what's new", [&] { menu.openWhatsNew(); }, "whats-new", SettingsTab::Keyboard, OnboardingStep::Welcome},
        {"about", [&] { menu.openAbout(); }, "about", SettingsTab::Keyboard, OnboardingStep::Welcome},
    };
    for (const Case& c : cases) {
        opener->opened.clear();
        c.act();
        EXPECT_EQ(opener->opened, QStringList{c.window}) << c.name;
        EXPECT_EQ(state.settingsTab(), c.tab) << c.name;
        EXPECT_EQ(state.onboardingStep(), c.step) << c.name;
    }
    // No updater has been set, so the check is unavailable and calling it must simply return.
    EXPECT_FALSE(menu.canCheckForUpdates());
    menu.checkForUpdates();
    menu.quit();
    EXPECT_EQ(quits, 1);
}

TEST_F(MenuModelTest, CheckForUpdatesAsksTheUpdater)
{
    UpdaterPreview preview;
    preview.setPlace("running");
    QSignalSpy updater(&menu, &MenuModel::updaterChanged);
    menu.setUpdater(preview.updater());
    EXPECT_EQ(updater.count(), 1);
    EXPECT_TRUE(menu.canCheckForUpdates());
    menu.checkForUpdates();
    EXPECT_EQ(preview.checks(), 1);

    // Without a running updater the check explains itself.
    preview.setPlace("notInApplications");
    menu.setUpdater(preview.updater());
    menu.checkForUpdates();
    EXPECT_EQ(preview.updater()->noticeTitle(), "Tacta updates itself from ~/Applications");
}

TEST_F(MenuModelTest, ProfileListChecksTheStoredIdOnly)
{
    // Stored as they are: the launch would repair the unknown base pack.
    state.setProfiles({makeProfile("default", "Default", "cream"), makeProfile("a", "Same", "holypanda"),
                       makeProfile("b", "Same", "vanished")});
    ProfileListModel list(&state, packs.catalog());
    // Watches the list for the rest of the test and aborts if its signals and rows disagree, for
    // instance during the delete below.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Flattens the rows into one line. An unchecked row starts with two spaces, so after the " | "
    // separator three spaces are seen before its name.
    const auto rows = [&] {
        QStringList out;
        for (int row = 0; row < list.rowCount(); ++row) {
            const QModelIndex index = list.index(row);
            out << (index.data(ProfileListModel::CheckedRole).toBool() ? "✓ " : "  ")
                       + index.data(ProfileListModel::NameRole).toString() + " ["
                       + index.data(ProfileListModel::CaptionRole).toString() + "]";
        }
        return out.join(" | ").toStdString();
    };
    state.setActiveProfileId("b");
    EXPECT_EQ(rows(), "  Default [Cream] |   Same [Holy Panda] | ✓ Same []")
        << "same names stay two rows; an unknown base pack has an empty caption";

    // An id that matches no profile checks no row, whereas the menu falls back.
    state.setActiveProfileId("gone");
    EXPECT_EQ(rows(), "  Default [Cream] |   Same [Holy Panda] |   Same []");
    EXPECT_EQ(menu.profileName(), "Default") << "the main page still shows the first profile";
    list.select(1);
    EXPECT_EQ(state.activeProfileId(), "a");
    EXPECT_EQ(menu.switchName(), "Holy Panda");

    // Created after the first selection, so it counts only what follows: row 1 again, and row 7,
    // which does not exist among three.
    QSignalSpy active(&state, &AppState::activeProfileIdChanged);
    list.select(1);
    list.select(7);
    EXPECT_EQ(active.count(), 0) << "choosing the active profile again notifies nobody";

    // "a" is the active profile at this point, so this removes the checked row.
    state.deleteProfile("a");
    EXPECT_EQ(list.count(), 2);
    menu.setPage("profiles");
    opener->opened.clear();
    list.editProfiles();
    EXPECT_EQ(opener->opened, QStringList{"settings"});
    EXPECT_EQ(state.settingsTab(), SettingsTab::Keyboard);
    EXPECT_EQ(menu.page(), "profiles");
}

}  // namespace
