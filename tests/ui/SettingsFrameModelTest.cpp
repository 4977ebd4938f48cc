/*
 * Tests the frame around the settings pages: the sidebar list, the page subtitles, the current
 * page and the status line with the switch name. SettingsFrameModel reads from AppState and writes
 * back to it, so the tests push changes in from both sides and compare what each shows. Packs come
 * from a PackTestCatalog on disk. Rows and indexes share one page order, so index 2 is "mySounds"
 * in the list and in the selection.
 */
#include "ui/settings/SettingsFrameModel.h"
#include "ui/design/TabInfo.h"

#include "app/AppState.h"

#include "ui/PackTestCatalog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tacta;

namespace {

TEST(SettingsFrame, SidebarRowsInPageOrder)
{
    SettingsTabListModel tabs;
    // Watches the model for breaches of the item model contract and aborts the test at the first
    // one.
    QAbstractItemModelTester tester(&tabs, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        const char* tab;
        const char* title;
        const char* symbol;
        const char* color;
    } rows[] = {
        {"sounds", "Sounds", "speaker.wave.2", "orange"}, {"keyboard", "Keyboard", "keyboard", "blue"},
        {"mySounds", "My Sounds", "mic", "red"},         {"stats", "Stats", "chart.bar", "green"},
        {"general", "General", "gearshape", "gray"},
    };
    // Asserted before the loop, since the rows below are read by fixed index.
    ASSERT_EQ(tabs.rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const QModelIndex index = tabs.index(i);
        EXPECT_EQ(index.data(SettingsTabListModel::TabRole).toString(), rows[i].tab);
        EXPECT_EQ(index.data(SettingsTabListModel::TitleRole).toString(), rows[i].title);
        EXPECT_EQ(index.data(SettingsTabListModel::SymbolRole).toString(), rows[i].symbol);
        EXPECT_EQ(index.data(SettingsTabListModel::ColorRole).toString(), rows[i].color);
    }
}

TEST(SettingsFrame, PageHeaderSubtitles)
{
    const struct {
        SettingsTab tab;
        const char* subtitle;
    } rows[] = {
        {SettingsTab::Sounds, "Choose how your keyboard sounds."},
        {SettingsTab::Keyboard, "Give any key its own sound, and save setups as profiles."},
        {SettingsTab::MySounds, "Record or import your own sounds for keys."},
        {SettingsTab::Stats, "How much you type. Only counts, never what you type."},
        {SettingsTab::General, "Startup, output and muting."},
    };
    // Asks tabAppearance directly, so no state or model is needed.
    for (const auto& row : rows)
        EXPECT_EQ(tabAppearance(row.tab).subtitle, row.subtitle);
}

TEST(SettingsFrame, SelectionLivesInTheStateAndIgnoresEmptyAndSameWrites)
{
    test::PackTestCatalog packs(test::twoSwitches(), {});
    AppState state;
    SettingsFrameModel frame(state, packs.catalog());
    QSignalSpy changes(&frame, &SettingsFrameModel::currentTabChanged);
    EXPECT_EQ(frame.currentTab(), "sounds");

    // The notice count runs on through the rows. "general" raises it to 1; the empty, unknown and
    // repeated writes leave both tab and count alone; "mySounds" raises it to 2.
    const struct {
        QString write;
        const char* shown;
        int notices;
    } cases[] = {
        {"general", "general", 1}, {"", "general", 1},         {"nonsense", "general", 1},
        {"general", "general", 1}, {"mySounds", "mySounds", 2},
    };
    for (const auto& c : cases) {
        frame.setCurrentTab(c.write);
        EXPECT_EQ(frame.currentTab(), c.shown) << c.write.toStdString();
        EXPECT_EQ(changes.count(), c.notices) << c.write.toStdString();
    }
    // Five pages have indexes 0 to 4, so -1 and 5 fall just outside at either end. Both are
    // ignored, which leaves index 2, "mySounds", from the last row above.
    frame.setCurrentIndex(-1);
    frame.setCurrentIndex(5);
    EXPECT_EQ(frame.currentIndex(), 2);
    frame.setCurrentIndex(1);
    EXPECT_EQ(frame.currentTab(), "keyboard");

    // Another caller (the menu's "Customize Keys…") moves the sidebar too.
    state.openSettings(SettingsTab::Stats);
    EXPECT_EQ(frame.currentIndex(), 3);
    EXPECT_EQ(frame.currentTitle(), "Stats");
}

TEST(SettingsFrame, SidebarStatusFollowsSoundNoticesAndTheSwitch)
{
    test::PackTestCatalog packs(test::twoSwitches(), {});
    AppState state;
    // Attached before the base pack is set, so profile operations can already find "cream" in the
    // fixture catalogue.
    packs.attach(state);
    state.setBasePack("default", "cream");
    SettingsFrameModel frame(state, packs.catalog());
    EXPECT_EQ(frame.switchName(), "Cream");
    EXPECT_EQ(frame.switchSwatch(), "#336699");

    // The rows fix which message wins. Sound off beats a volume of zero and is no notice, since
    // the user chose it; zero volume and a call count as notices because the sound is on yet
    // nothing is heard.
    const struct {
        bool enabled;
        double volume;
        bool call;
        const char* text;
        bool notice;
    } cases[] = {
        {true, 0.7, false, "Sound on", false},
        {false, 0.7, false, "Sound off", false},
        {true, 0.0, false, "Volume is at 0%", true},
        {false, 0.0, false, "Sound off", false},
        {true, 0.7, true, "Muted during call", true},
    };
    for (const auto& c : cases) {
        frame.setSoundOn(c.enabled);
        state.setVolume(c.volume);
        // The call column drives two inputs together: the setting that allows muting and the
        // microphone being in use.
        state.setMuteOnCall(c.call);
        state.setMicInUse(c.call);
        EXPECT_EQ(frame.statusText(), c.text) << c.text;
        EXPECT_EQ(frame.statusIsNotice(), c.notice) << c.text;
        // The switch in the frame writes through to the state rather than keeping a copy of its
        // own.
        EXPECT_EQ(state.isEnabled(), c.enabled);
    }

    // Puts an id that the catalogue lacks straight into the profile, so the frame must fall back
    // to a placeholder name and a neutral grey.
    state.updateProfile("default", [](Profile& p) { p.basePack = "gone"; });
    EXPECT_EQ(frame.switchName(), "No switch");
    EXPECT_EQ(frame.switchSwatch(), "#888888");
}

}  // namespace
