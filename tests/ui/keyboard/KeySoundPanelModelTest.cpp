/*
 * Drives the sound panel beside the keyboard through the state and selection it reads, then checks
 * its texts, volume, source and previews. Tests change the profile's overrides or the selected
 * keys first and ask the panel afterwards, so they also show that it follows both. Changes made
 * through the panel are read back from the active profile.
 */
#include "KeyboardFixture.h"
#include "ui/keyboard/KeySoundPanelModel.h"

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::test;

namespace {

class KeySoundPanel : public ::testing::Test {
protected:
    // The body runs after all members are built, so the panel already exists when the user sound
    // arrives and has to find it later through the state.
    KeySoundPanel() { fixture.state.setUserSounds({userSound("AAAA", "Clap", 500, UserSound::Source::Recorded)}); }

    KeyboardFixture fixture;
    KeySelection selection;
    // The panel gets pointers to the fixture's state and to the selection, so both must be
    // declared above it: members are built in this order and destroyed in reverse.
    KeySoundPanelModel panel{fixture.services(), &selection};
};

TEST_F(KeySoundPanel, StatesForKeysWithAndWithoutTheirOwnSound)
{
    struct Case {
        const char* what;
        QMap<QString, KeyOverride> overrides;
        QSet<std::uint16_t> selected;
        QString heading;
        QString title;
        QString status;
        bool hasOwnSound;
        QString volume;
    };
    // With several keys, the volume shown is that of the lowest code that has its own sound. Keys
    // 0 and 1 show 40% because key 0 has no override, and {9, 5} shows key 5's 0.125, which is
    // 12.5 and rounds to 13%. An override pointing at another switch pack counts as an own sound
    // too, though its status line differs.
    const Case cases[] = {
        {"home-row key, base", {}, {0}, "A", "Holy Panda", "Base switch · Home row", false, "100%"},
        {"F5, base", {}, {96}, "F5", "Holy Panda", "Base switch · Function row", false, "100%"},
        {"Enter, base", {}, {36}, "Enter", "Holy Panda", "Base switch · Enter", false, "100%"},
        {"code above the table", {}, {200}, "Key 200", "Holy Panda", "Base switch · Function row", false, "100%"},
        {"three keys, base", {}, {0, 1, 2}, "3 keys", "Holy Panda", "Base switch", false, "100%"},
        {"one fun, one base",
         {{"1", pressOf("fun:bubbles/pop.wav", 0.4)}},
         {0, 1},
         "2 keys",
         "Mixed sounds",
         "Some keys use the base switch",
         true,
         "40%"},
        {"two on one user sound",
         {{"36", pressOf("user:AAAA")}, {"49", pressOf("user:AAAA", 0.125)}},
         {36, 49},
         "2 keys",
         "Clap",
         "Own sound",
         true,
         "100%"},
        {"both on switch packs",
         {{"0", pressOf("pack:cream/a.wav")}, {"1", pressOf("pack:box-jade/b.wav")}},
         {0, 1},
         "2 keys",
         "Mixed sounds",
         "Another switch · Reset to use the base switch",
         true,
         "100%"},
        {"lowest key's volume is shown",
         {{"5", pressOf("user:AAAA", 0.125)}, {"9", pressOf("user:AAAA", 0.9)}},
         {9, 5},
         "2 keys",
         "Clap",
         "Own sound",
         true,
         "13%"},
    };
    for (const Case& c : cases) {
        // Both the overrides and the selection are replaced for each row, so nothing carries over
        // from the row before.
        fixture.setOverrides(c.overrides);
        selection.assign(c.selected);
        EXPECT_TRUE(panel.hasSelection()) << c.what;
        EXPECT_EQ(panel.heading(), c.heading) << c.what;
        EXPECT_EQ(panel.ownSoundTitle(), c.title) << c.what;
        EXPECT_EQ(panel.statusLine(), c.status) << c.what;
        EXPECT_EQ(panel.hasOwnSound(), c.hasOwnSound) << c.what;
        EXPECT_EQ(panel.volumeText(), c.volume) << c.what;
    }
    selection.clear();
    EXPECT_FALSE(panel.hasSelection());
}

TEST_F(KeySoundPanel, VolumeChangesOnlyKeysWithTheirOwnSound)
{
    fixture.setOverrides({{"1", pressOf("fun:bubbles/pop.wav", 0.4)}, {"2", pressOf("user:AAAA", 0.8)}});
    selection.assign({0, 1, 2});
    // Key 0 is selected but has no override, and setting a volume must not create one. 1.2 is
    // stored unchanged, so volumes above 100% are allowed.
    panel.setVolume(1.2);
    const Profile p = fixture.state.activeProfile();
    EXPECT_FALSE(p.override(0).has_value());
    EXPECT_EQ(p.override(1)->volume, 1.2);
    EXPECT_EQ(p.override(2)->volume, 1.2);
    EXPECT_EQ(panel.volumeText(), "120%");

    // Not-a-number is ignored and the earlier 1.2 stays.
    panel.setVolume(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(fixture.state.activeProfile().override(1)->volume, 1.2);
}

TEST_F(KeySoundPanel, ResetRemovesTheOverridesAndKeepsTheSelection)
{
    fixture.setOverrides({{"1", pressOf("fun:bubbles/pop.wav")}, {"7", pressOf("user:AAAA")}});
    // Key 0 has nothing to reset and key 7 has an override but isn't selected; only key 1 may
    // change.
    selection.assign({0, 1});
    panel.resetToBase();
    EXPECT_FALSE(fixture.state.activeProfile().override(1).has_value());
    EXPECT_TRUE(fixture.state.activeProfile().override(7).has_value());
    EXPECT_EQ(selection.set(), (QSet<std::uint16_t>{0, 1}));
    EXPECT_FALSE(panel.hasOwnSound());
}

TEST_F(KeySoundPanel, PreviewPlaysOnlyTheLowestKey)
{
    panel.preview();
    EXPECT_TRUE(fixture.keyPreviews.empty());
    // A QSet has no fixed order, so the panel has to look for the smallest code, here 12, rather
    // than take the first element.
    selection.assign({49, 12, 36});
    panel.preview();
    ASSERT_EQ(fixture.keyPreviews.size(), 1u);
    EXPECT_EQ(fixture.keyPreviews[0].first, 12);
}

TEST_F(KeySoundPanel, SourceFollowsTheSelectionNotTheProfile)
{
    fixture.setOverrides({{"36", pressOf("user:AAAA")},
                          {"49", pressOf("user:AAAA")},
                          {"0", pressOf("fun:bubbles/pop.wav")},
                          {"1", pressOf("pack:cream/a.wav")}});
    // Nothing is selected yet, so the source is still Fun although the profile also holds user
    // sounds.
    EXPECT_EQ(panel.source(), "Fun");
    selection.assign({36, 49});
    EXPECT_EQ(panel.source(), "Mine");
    // A pack sound belongs to neither segment, so Mine remains from the selection before.
    selection.assign({1});
    EXPECT_EQ(panel.source(), "Mine");  // a switch sound keeps the segment
    selection.assign({0});
    EXPECT_EQ(panel.source(), "Fun");
    panel.setSource("Mine");
    // The picker's own choice holds until the selection changes.
    fixture.setOverrides({{"0", pressOf("fun:bubbles/blub.wav")}});
    EXPECT_EQ(panel.source(), "Mine");
    // A name that is no known segment is ignored.
    panel.setSource("Other");
    EXPECT_EQ(panel.source(), "Mine");
}

}  // namespace
