/*
 * Checks the list of switch and fun packs against an AppState whose active profile the model both
 * reads and changes. Each test attaches a small catalogue to the state first and builds the model
 * on the two afterwards. Activating a row writes to the active profile, and the result comes back
 * through the model's roles and its dataChanged signal. Rows are found by pack id, because headers
 * take up positions of their own.
 */
#include "ui/packs/SwitchListModel.h"

#include "app/AppState.h"

#include "PackTestCatalog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tacta;
using tacta::test::FixturePack;
using tacta::test::PackTestCatalog;

namespace {

// Each row as "kind:title", with "✓" on a checked row.
QStringList describe(const SwitchListModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        QString text = index.data(SwitchListModel::KindRole).toString() + u':'
                       + index.data(SwitchListModel::TitleRole).toString();
        if (index.data(SwitchListModel::CheckedRole).toBool())
            text += QStringLiteral(" ✓");
        rows << text;
    }
    return rows;
}

// Headers are passed over by their kind, so only a row that can be chosen is found. An absent pack
// gives -1.
int rowOf(const SwitchListModel& model, const QString& packId)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row).data(SwitchListModel::PackIdRole).toString() == packId
            && model.index(row).data(SwitchListModel::KindRole).toString() != "header")
            return row;
    return -1;
}

// The two pack lists go into PackTestCatalog in this order; rows is what describe() must return
// for them.
struct LayoutCase {
    const char* name;
    QList<FixturePack> switches;
    QList<FixturePack> fun;
    QStringList rows;
};

TEST(SwitchListModelTest, GroupsByKindAndLeavesOutEmptyGroups)
{
    // In the second case Bell is of kind "fun" but comes in the switch list, so it stays a switch
    // row, under a FUN header that names no keys. An empty catalogue gives no rows at all, not
    // even headers.
    const LayoutCase cases[] = {
        {"no clicky, two fun packs",
         test::twoSwitches(),
         test::twoFunPacks(),
         {"header:LINEAR", "switch:Cream", "header:TACTILE", "switch:Holy Panda ✓",
          "header:FUN · ENTER, SPACE, BACKSPACE", "fun:Bubbles", "fun:Typewriter"}},
        {"no fun packs",
         {{"holypanda", "Holy Panda", "tactile"}, {"jade", "Jade", "clicky"}, {"bell", "Bell", "fun"}},
         {},
         {"header:TACTILE", "switch:Holy Panda ✓", "header:CLICKY", "switch:Jade", "header:FUN", "switch:Bell"}},
        {"empty catalogue", {}, {}, {}},
    };
    for (const LayoutCase& c : cases) {
        PackTestCatalog packs(c.switches, c.fun);
        AppState state;
        packs.attach(state);
        SwitchListModel model(&state, packs.catalog());
        // In Fatal mode the tester aborts the run as soon as the model breaks a rule of
        // QAbstractItemModel, and it goes on checking while the model changes.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(describe(model), c.rows) << c.name;
    }
}

TEST(SwitchListModelTest, ChoosingRowsChangesTheActiveProfile)
{
    PackTestCatalog packs(test::twoSwitches(), test::twoFunPacks());
    AppState state;
    packs.attach(state);
    // Both profiles start on the same base pack and the second is the active one, so a change
    // written to the wrong profile shows up.
    Profile work = Profile::makeDefault("holypanda");
    work.id = "work";
    work.name = "Work";
    state.applyProfiles({Profile::makeDefault("holypanda"), work});
    state.setActiveProfileId("work");
    SwitchListModel model(&state, packs.catalog());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.activate(rowOf(model, "cream"));
    EXPECT_EQ(state.activeProfile().basePack, "cream");
    EXPECT_EQ(state.profiles().at(0).basePack, "holypanda") << "only the active profile changes";
    EXPECT_TRUE(model.index(rowOf(model, "cream")).data(SwitchListModel::CheckedRole).toBool());
    EXPECT_FALSE(model.index(rowOf(model, "holypanda")).data(SwitchListModel::CheckedRole).toBool());
    // The tick leaves one row and lands on another, yet both are covered by a single signal.
    EXPECT_EQ(changed.count(), 1);

    // This spy sits on the state rather than the model, so it would catch a profile written again
    // with the value it already has.
    QSignalSpy profiles(&state, &AppState::profilesChanged);
    model.activate(rowOf(model, "cream"));
    model.activate(0);  // a header
    model.activate(-1);
    // rowCount() is the first row past the end.
    model.activate(model.rowCount());
    EXPECT_EQ(profiles.count(), 0) << "the base switch again, a header and rows out of range change nothing";

    // The row number can be kept across the clicks below, since putting a fun pack on or off
    // leaves the rows where they are.
    const int bubbles = rowOf(model, "bubbles");
    model.activate(bubbles);
    // A fun pack is stored as overrides on single keys of the active profile, with the pack's id
    // in the sound's name; taking it off has to leave no override behind.
    EXPECT_EQ(state.activeProfile().override(36)->press, "fun:bubbles/pop.wav");
    EXPECT_TRUE(model.index(bubbles).data(SwitchListModel::CheckedRole).toBool());
    // HelpRole speaks of clicking and DescriptionRole of choosing, so the two texts are checked
    // apart, in both states.
    EXPECT_EQ(model.index(bubbles).data(SwitchListModel::HelpRole).toString(),
              "Click again to take it off Enter, Space and Backspace");
    EXPECT_EQ(model.index(bubbles).data(SwitchListModel::DescriptionRole).toString(),
              "On Enter, Space and Backspace; choose it again to take it off");
    model.activate(bubbles);
    EXPECT_TRUE(state.activeProfile().overrides.isEmpty());
    EXPECT_EQ(model.index(bubbles).data(SwitchListModel::HelpRole).toString(),
              "Pops and fizz. Click to put it on Enter, Space and Backspace.");
    EXPECT_EQ(model.index(bubbles).data(SwitchListModel::DescriptionRole).toString(),
              "Pops and fizz. Choose it to put it on Enter, Space and Backspace.");
}

TEST(SwitchListModelTest, TooltipsFollowTheBaseSwitch)
{
    PackTestCatalog packs(test::twoSwitches(), {});
    AppState state;
    packs.attach(state);
    SwitchListModel model(&state, packs.catalog());
    // Looks up the row and reads the role afresh at each call, so it gives the text that holds
    // after a change of state.
    const auto help = [&](const char* id) {
        return model.index(rowOf(model, id)).data(SwitchListModel::HelpRole).toString();
    };
    // A pack that isn't the base shows its bare description; the base switch has a hint added.
    EXPECT_EQ(help("cream"), "Smooth and deep");
    EXPECT_EQ(help("holypanda"), "A round bump. This is your base switch; pick another to change it.");
    state.setActiveProfileId("nobody");  // falls back to the first profile
    EXPECT_EQ(help("holypanda"), "A round bump. This is your base switch; pick another to change it.");
}

}  // namespace
