/*
 * Checks the model that lists the keys of the active profile carrying their own sound. Each test
 * changes the profile, sounds or selection through the fixture and then reads the model back at
 * once, with no wait in between, so the model has to follow state changes synchronously. The
 * selection object is shared with the model, which lets tests observe a chip click from outside.
 */
#include "KeyboardFixture.h"
#include "ui/keyboard/CustomKeysModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::test;

namespace {

class CustomKeys : public ::testing::Test {
protected:
    // Values are flattened to strings, so a boolean role reads as "true" or "false".
    QStringList rows(int role) const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.index(r).data(role).toString();
        return out;
    }

    // Declaration order matters: the model is built from the fixture and the selection, and the
    // tester from the model, so each is destroyed before what it points to.
    KeyboardFixture fixture;
    KeySelection selection;
    CustomKeysModel model{fixture.services(), &selection};
    // Fatal mode aborts the run as soon as the model's signals and rows disagree, even where no
    // expectation looks.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(CustomKeys, EmptyProfileNamesTheBaseSwitch)
{
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.emptyText(), "None yet: every key plays Holy Panda. Pick a key to give it its own sound.");
    fixture.state.setBasePack("default", "gone");
    EXPECT_EQ(model.emptyText(), "None yet: every key plays No switch. Pick a key to give it its own sound.");
}

TEST_F(CustomKeys, ChipsSortByKeyNameAsPlainText)
{
    fixture.state.setUserSounds({userSound("AAAA", "Clap", 500, UserSound::Source::Recorded)});
    // Seven overrides give six rows: "junk" is no key number and is dropped, while the key whose
    // recording is gone keeps its row. F10 precedes F9 because text order compares '1' with '9'.
    fixture.setOverrides({
        {"61", pressOf("fun:bubbles/pop.wav")},   // Right Alt
        {"56", pressOf("user:AAAA")},             // Left Shift
        {"55", pressOf("user:GONE")},             // Left Super
        {"109", pressOf("pack:cream/a.wav")},     // F10
        {"101", pressOf("pack:cream/a.wav")},     // F9
        {"0", pressOf("fun:bubbles/blub.wav")},   // A
        {"junk", pressOf("fun:bubbles/pop.wav")},
    });
    EXPECT_EQ(rows(CustomKeysModel::KeyNameRole),
              (QStringList{"A", "F10", "F9", "Left Shift", "Left Super", "Right Alt"}));
    EXPECT_EQ(rows(CustomKeysModel::SoundNameRole),
              (QStringList{"Blub · Bubbles", "Cream", "Cream", "Clap", "Deleted sound", "Pop · Bubbles"}));
    EXPECT_EQ(rows(CustomKeysModel::HelpRole).first(), "Select A and hear it");
    EXPECT_EQ(model.count(), 6);

    // Renaming the sound elsewhere shows at once.
    fixture.state.setUserSounds({userSound("AAAA", "Snap", 500, UserSound::Source::Recorded)});
    EXPECT_EQ(rows(CustomKeysModel::SoundNameRole).at(3), "Snap");
}

TEST_F(CustomKeys, ChipClickSelectsOnlyThatKeyAndPlaysIt)
{
    fixture.setOverrides({{"0", pressOf("fun:bubbles/pop.wav")}, {"1", pressOf("fun:bubbles/pop.wav")}});
    // Key 1 starts out selected, so its "false" below shows that the click replaced the selection
    // instead of adding to it.
    selection.assign({1, 2, 3});
    model.selectChip(0);
    EXPECT_EQ(selection.set(), QSet<std::uint16_t>{0});
    EXPECT_EQ(rows(CustomKeysModel::IsSelectedRole), (QStringList{"true", "false"}));
    ASSERT_EQ(fixture.keyPreviews.size(), 1u);
    EXPECT_EQ(fixture.keyPreviews[0].first, 0);
}

TEST_F(CustomKeys, ResetAllAsksThenClearsTheProfileItNamed)
{
    Profile other = Profile::makeDefault("cream");
    other.id = "other";
    other.name = "Other";
    other.overrides.insert("5", pressOf("fun:bubbles/pop.wav"));
    fixture.state.setProfiles(QList<Profile>(fixture.state.profiles()) << other);
    fixture.setOverrides({{"0", pressOf("fun:bubbles/pop.wav")},
                          {"1", pressOf("user:X")},
                          {"2", pressOf("pack:cream/a.wav")}});
    selection.assign({0});

    model.openReset();
    EXPECT_TRUE(model.resetOpen());
    EXPECT_EQ(model.resetTitle(), "Reset every key in “Default” to Holy Panda?");
    EXPECT_EQ(model.resetMessage(), "All 3 keys lose their own sound. Your recordings stay in My Sounds.");
    model.closeReset();
    EXPECT_EQ(model.count(), 3);

    model.openReset();
    // The active profile changes while the question is open. Confirming must still clear the
    // profile named in the title, so the other one keeps its single override.
    fixture.state.setActiveProfileId("other");
    model.confirmReset();
    EXPECT_FALSE(model.resetOpen());
    EXPECT_TRUE(fixture.state.profiles().at(0).overrides.isEmpty());
    EXPECT_EQ(fixture.state.profiles().at(1).overrides.size(), 1);
    EXPECT_TRUE(selection.set().isEmpty());
}

TEST_F(CustomKeys, ResetAllAsksNothingOfAProfileWithoutOwnSounds)
{
    model.openReset();
    EXPECT_FALSE(model.resetOpen());

    // Right after a reset, asking again asks nothing.
    fixture.setOverrides({{"0", pressOf("fun:bubbles/pop.wav")}});
    model.openReset();
    model.confirmReset();
    ASSERT_EQ(model.count(), 0);
    model.openReset();
    EXPECT_FALSE(model.resetOpen());
}

}  // namespace
