/*
 * Drives the fun pack menu and the fun sound list against a small catalog and a real AppState.
 * Actions such as toggle(), resetFunKeys() and choose() end up as key overrides in the active
 * profile, and the tests then read either that profile or the model's checked rows. Overrides are
 * also written straight into the state, to show that the models derive their marks from the
 * profile. The expected rows and titles come from the two fun packs of the test catalog.
 */
#include "ui/packs/FunPackMenuModel.h"
#include "ui/packs/FunSoundListModel.h"

#include "app/AppState.h"

#include "PackTestCatalog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tacta;
using tacta::test::PackTestCatalog;

namespace {

// The packs are attached once both members exist. The state is declared last and so is destroyed
// before the catalog it is attached to.
class FunPackModelsTest : public ::testing::Test {
protected:
    FunPackModelsTest() : packs(test::twoSwitches(), test::twoFunPacks()) { packs.attach(state); }

    void giveOverrides(std::initializer_list<std::pair<int, KeyOverride>> overrides)
    {
        // Overrides are keyed by the key code as decimal text, so code 49 is stored under "49".
        // Inserting replaces an earlier override of the same key and leaves the others alone.
        state.updateProfile(state.activeProfileId(), [&](Profile& profile) {
            for (const auto& [code, value] : overrides)
                profile.overrides.insert(QString::number(code), value);
        });
    }

    PackTestCatalog packs;
    AppState state;
};

// Serves both models, which name their roles differently. Titles come in row order, and a row
// without data for the checked role counts as unchecked.
QStringList checkedTitles(const QAbstractItemModel& model, int titleRole, int checkedRole)
{
    QStringList titles;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data(checkedRole).toBool())
            titles << model.index(row, 0).data(titleRole).toString();
    return titles;
}

TEST_F(FunPackModelsTest, MenuItemsFollowTheOnTestAndResetClearsOnlyTheThreeKeys)
{
    FunPackMenuModel menu(&state, packs.catalog());
    QAbstractItemModelTester tester(&menu, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(menu.rowCount(), 2);
    EXPECT_TRUE(checkedTitles(menu, FunPackMenuModel::TitleRole, FunPackMenuModel::CheckedRole).isEmpty());

    menu.toggle(0);
    EXPECT_EQ(checkedTitles(menu, FunPackMenuModel::TitleRole, FunPackMenuModel::CheckedRole),
              QStringList{"Bubbles"});
    // Key 49 is one of the three keys the pack uses, 36, 49 and 51; the other two still have the
    // pack's sounds.
    giveOverrides({{49, KeyOverride{"user:A", {}, 0.5}}});
    EXPECT_TRUE(checkedTitles(menu, FunPackMenuModel::TitleRole, FunPackMenuModel::CheckedRole).isEmpty())
        << "one mapped key with another sound turns the pack off";

    // Key 0 is outside those three, so the reset must leave it alone.
    giveOverrides({{0, KeyOverride{"pack:cream/a.wav", {}, 1.0}}});
    menu.resetFunKeys();
    const Profile after = state.activeProfile();
    EXPECT_FALSE(after.override(36) || after.override(49) || after.override(51));
    EXPECT_TRUE(after.override(0).has_value()) << "every other key keeps its sound";
}

TEST_F(FunPackModelsTest, SoundListGroupsByPackAndChoosesOnlyWhenAllKeysAgree)
{
    // The callback records what would be played, so the previews can be checked without sound.
    QList<std::pair<QString, float>> played;
    FunSoundListModel list(&state, packs.catalog(),
                           [&](const SoundRef& ref, float volume) { played.append({ref.string(), volume}); });
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);

    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.index(row).data(FunSoundListModel::KindRole).toString() + u':'
                    + list.index(row).data(FunSoundListModel::TitleRole).toString();
    EXPECT_EQ(rows, (QStringList{"header:Bubbles", "sound:Pop", "sound:Blub", "sound:Fizz", "header:Typewriter"}))
        << "a pack without sounds keeps its header and has no rows";

    // The two keys differ in sound and in volume. With no sound common to both, no row may be
    // marked as chosen.
    giveOverrides({{0, KeyOverride{"fun:bubbles/pop.wav", {}, 1.3}}, {1, KeyOverride{"fun:bubbles/fizz.wav", {}, 1.0}}});
    list.setCodesVariant({0, 1});
    EXPECT_TRUE(checkedTitles(list, FunSoundListModel::TitleRole, FunSoundListModel::ChosenRole).isEmpty());

    // Row 0 is the "Bubbles" header, so row 1 is "Pop". Both keys get its sound, while 1.3 and 1.0
    // stay as their volumes.
    list.choose(1);
    const Profile after = state.activeProfile();
    EXPECT_EQ(after.override(0)->press, "fun:bubbles/pop.wav");
    EXPECT_EQ(after.override(0)->volume, 1.3) << "each key keeps its volume";
    EXPECT_EQ(after.override(1)->press, "fun:bubbles/pop.wav");
    EXPECT_EQ(after.override(1)->volume, 1.0);
    EXPECT_TRUE(after.override(1)->release.isNone());
    EXPECT_EQ(checkedTitles(list, FunSoundListModel::TitleRole, FunSoundListModel::ChosenRole), QStringList{"Pop"});

    // The spy starts after the first choice, so only the two calls below can raise its count.
    QSignalSpy profiles(&state, &AppState::profilesChanged);
    list.choose(1);
    list.choose(0);  // a header
    EXPECT_EQ(profiles.count(), 0) << "choosing the chosen row stores nothing";

    list.preview(3);
    list.preview(4);  // a header plays nothing
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(played.at(0).first, "fun:bubbles/fizz.wav");
    EXPECT_EQ(played.at(0).second, 1.0f);
    EXPECT_EQ(state.activeProfile(), after) << "a preview changes nothing";
}

// The list is one Tab stop: Tab lands on the chosen sound (else the first),
// the arrows walk the sounds over the packs' headers and stop at the ends.
TEST_F(FunPackModelsTest, SoundListArrowsWalkTheSoundsAndTabLandsOnTheChosenOne)
{
    FunSoundListModel list(&state, packs.catalog(), {});
    // Rows: 0 "Bubbles", 1 Pop, 2 Blub, 3 Fizz, 4 "Typewriter" (no sounds).
    ASSERT_EQ(list.rowCount(), 5);
    // A start row may lie just outside the list, -1 above it or 5 below it, and the sign of the
    // steps gives the direction.
    struct Case {
        int from;
        int steps;
        int to;
    };
    const Case cases[] = {
        {-1, 1, 1},  // into the list from above: the first sound
        {5, -1, 3},  // from below: the last
        {1, 1, 2},  {2, -1, 1}, {1, 2, 3},
        {1, -1, 1},  // the first stays
        {3, 1, 3},   // the last stays: the header after it is no stop
        {0, 1, 1},   // from a header
        {4, -1, 3},
    };
    // Steps count sounds, not rows: from 0 by 1 gives 1, and from 4 by -1 gives 3. A step past
    // either end stays on the last sound reached.
    for (const Case& c : cases)
        EXPECT_EQ(list.soundFrom(c.from, c.steps), c.to) << c.from << " by " << c.steps;

    // Each pack is a list of its own for screen readers.
    const QVariantList groups = list.groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].toMap().value("title"), "Bubbles");
    // "first" is the row of the pack's first sound, 1, not that of its header, 0.
    EXPECT_EQ(groups[0].toMap().value("first"), 1);
    EXPECT_EQ(groups[0].toMap().value("titles").toStringList(), (QStringList{"Pop", "Blub", "Fizz"}));
    EXPECT_EQ(groups[1].toMap().value("title"), "Typewriter");
    EXPECT_TRUE(groups[1].toMap().value("titles").toStringList().isEmpty());

    EXPECT_EQ(list.entryRow(), 1) << "nothing chosen: the first sound";
    list.setCodesVariant({0, 1});
    QSignalSpy entry(&list, &FunSoundListModel::entryRowChanged);
    list.choose(2);
    // At least one signal is required; how many one choice may send is left open.
    EXPECT_GE(entry.count(), 1);
    EXPECT_EQ(list.entryRow(), 2) << "the chosen sound";
    EXPECT_EQ(list.chosenRows(), QVariantList{2});
}

TEST_F(FunPackModelsTest, SoundListTakesOnlyKeyCodes)
{
    FunSoundListModel list(&state, packs.catalog(), {});
    QSignalSpy codes(&list, &FunSoundListModel::codesChanged);
    // Only 36 and 51 can be key codes: "x" is no number, -1 is negative, and 70000 exceeds the
    // 16-bit maximum of 65535. Cut to 16 bits it would pass as 4464, so it has to be dropped
    // before the conversion.
    list.setCodesVariant({36, "x", -1, 70000, 51});
    EXPECT_EQ(list.codes(), (QList<std::uint16_t>{36, 51}));
    // After filtering, the first call stored this same list, so setting it again must not signal.
    list.setCodesVariant({36, 51});
    EXPECT_EQ(codes.count(), 1);
}

}  // namespace
