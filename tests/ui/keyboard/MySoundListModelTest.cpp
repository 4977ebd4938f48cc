/*
 * Checks the list of the user's own sounds against a keyboard fixture whose state the tests edit
 * directly. Rows come from that state, and the chosen marks from the selection together with the
 * active profile's overrides. Choosing a row writes overrides back, while previewing one is
 * recorded by the fixture. A model tester watches the list throughout and aborts the run when it
 * breaks the rules of Qt's item models.
 */
#include "KeyboardFixture.h"
#include "ui/keyboard/MySoundListModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::test;

namespace {

class MySoundList : public ::testing::Test {
protected:
    MySoundList()
    {
        // The members already exist when this body runs, so the sounds reach a live model and
        // tester.
        fixture.state.setUserSounds({userSound("AAAA", "Clap", 840, UserSound::Source::Recorded),
                                     userSound("BBBB", "Door", 1234, UserSound::Source::Imported)});
    }

    QStringList column(int role) const
    {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.index(r).data(role).toString();
        return out;
    }

    KeyboardFixture fixture;
    KeySelection selection;
    // Is given a pointer to the selection, so it is declared after it: members are destroyed in
    // reverse order.
    MySoundListModel list{fixture.services(), &selection};
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(MySoundList, RowsShowNameLengthAndSource)
{
    EXPECT_EQ(column(MySoundListModel::TitleRole), (QStringList{"Clap", "Door"}));
    // Milliseconds are shown as seconds with two decimals: 1234 becomes 1.23.
    EXPECT_EQ(column(MySoundListModel::SubtitleRole), (QStringList{"0.84 s · recorded", "1.23 s · imported"}));
    fixture.state.setUserSounds({userSound("AAAA", "Clapping", 840, UserSound::Source::Recorded),
                                 userSound("BBBB", "Door", 1234, UserSound::Source::Imported)});
    EXPECT_EQ(column(MySoundListModel::TitleRole), (QStringList{"Clapping", "Door"}));
}

TEST_F(MySoundList, ChosenOnlyWhenEverySelectedKeyPlaysTheSound)
{
    struct Case {
        QMap<QString, KeyOverride> overrides;
        QStringList chosen;
    };
    // One matching key of two marks nothing, whether the other has a different sound or no
    // override. A sound both keys share marks no row either when it isn't a user sound.
    const Case cases[] = {
        {{{"36", pressOf("user:AAAA")}, {"49", pressOf("user:AAAA")}}, {"true", "false"}},
        {{{"36", pressOf("user:AAAA")}, {"49", pressOf("user:BBBB")}}, {"false", "false"}},
        {{{"36", pressOf("user:AAAA")}}, {"false", "false"}},
        {{{"36", pressOf("fun:bubbles/pop.wav")}, {"49", pressOf("fun:bubbles/pop.wav")}}, {"false", "false"}},
    };
    selection.assign({36, 49});
    for (const Case& c : cases) {
        fixture.setOverrides(c.overrides);
        EXPECT_EQ(column(MySoundListModel::IsChosenRole), c.chosen);
    }
}

TEST_F(MySoundList, ChooseGivesTheSelectedKeysTheSoundKeepingVolumes)
{
    fixture.setOverrides({{"36", pressOf("fun:bubbles/pop.wav", 0.5)}});
    selection.assign({36, 49});
    list.choose(1);
    const Profile p = fixture.state.activeProfile();
    // Key 36 had a volume of 0.5 and keeps it; key 49 had no override and starts at 1.0.
    EXPECT_EQ(p.override(36)->press, "user:BBBB");
    EXPECT_EQ(p.override(36)->volume, 0.5);
    EXPECT_EQ(p.override(49)->press, "user:BBBB");
    EXPECT_EQ(p.override(49)->volume, 1.0);
    EXPECT_EQ(column(MySoundListModel::IsChosenRole), (QStringList{"false", "true"}));

    list.preview(0);
    // A count of one also shows that choose() asked for no preview.
    ASSERT_EQ(fixture.soundPreviews.size(), 1u);
    EXPECT_EQ(fixture.soundPreviews[0], std::make_pair(QString("user:AAAA"), 1.0f));
}

TEST_F(MySoundList, SoundDeletedElsewhereLeavesTheList)
{
    selection.assign({0});
    fixture.state.setUserSounds({userSound("BBBB", "Door", 1234, UserSound::Source::Imported)});
    EXPECT_EQ(column(MySoundListModel::TitleRole), QStringList{"Door"});
    // Row 0 is now the sound that was in row 1.
    list.choose(0);
    EXPECT_EQ(fixture.state.activeProfile().override(0)->press, "user:BBBB");
    // A row that is gone does nothing.
    list.choose(1);
    list.preview(1);
    EXPECT_TRUE(fixture.soundPreviews.empty());

    fixture.state.setUserSounds({});
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(MySoundList, OpenMySoundsSwitchesThePage)
{
    fixture.state.setSettingsTab(SettingsTab::Keyboard);
    list.openMySounds();
    EXPECT_EQ(fixture.state.settingsTab(), SettingsTab::MySounds);
    // A second call stays on the page instead of toggling back.
    list.openMySounds();
    EXPECT_EQ(fixture.state.settingsTab(), SettingsTab::MySounds);
}

}  // namespace
