/*
 * Checks that four list models follow the profiles of the AppState they are given, and no other,
 * and that their count property keeps step with their rows. Both tests walk the table of
 * followCases(), so a model added there gets both checks. The models are reached only through
 * QAbstractItemModel, by property and signal name, which lets one test body serve them all.
 * redrawsOn() is the probe for the first test: it changes a state and reports whether the model
 * signalled.
 */
#include "ui/menu/ProfileListModel.h"
#include "ui/packs/FunPackMenuModel.h"
#include "ui/packs/FunSoundListModel.h"
#include "ui/packs/SwitchListModel.h"

#include "app/AppState.h"

#include "PackTestCatalog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tacta;
using tacta::test::PackTestCatalog;

namespace {

// The view models that show the profiles, each made over a state.
struct FollowCase {
    const char* name;
    // The caller owns the model. The state and the catalog are passed in from outside and must
    // outlive it, so the tests declare them first.
    std::function<std::unique_ptr<QAbstractItemModel>(AppState*, PackCatalog&)> make;
};

const QList<FollowCase>& followCases()
{
    static const QList<FollowCase> cases = {
        {"profile list", [](AppState* s, PackCatalog& c) { return std::make_unique<ProfileListModel>(s, c); }},
        {"switch list", [](AppState* s, PackCatalog& c) { return std::make_unique<SwitchListModel>(s, c); }},
        {"fun pack menu", [](AppState* s, PackCatalog& c) { return std::make_unique<FunPackMenuModel>(s, c); }},
        {"fun sound list",
         [](AppState* s, PackCatalog& c) {
             // The preview callback is left empty because nothing here plays a sound.
             return std::make_unique<FunSoundListModel>(s, c, FunSoundListModel::Preview{});
         }},
    };
    return cases;
}

// Whether `model` redraws when the profiles of `state` change, and when
// another of them becomes the active one.
std::pair<bool, bool> redrawsOn(AppState& state, QAbstractItemModel& model)
{
    // Either signal counts as a redraw, since a model may update its rows or reset itself. The
    // spies live for one call, so earlier changes are not counted.
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const auto redraws = [&] { return data.count() + reset.count(); };

    // The id comes from the current number of profiles: with two it is "p2", and the next call on
    // the same state, with three, makes "p3". Repeated calls therefore add distinct profiles.
    Profile added{QStringLiteral("p%1").arg(state.profiles().size()), QStringLiteral("Another"),
                  QStringLiteral("cream"), {}};
    QList<Profile> profiles = state.profiles();
    profiles.append(added);
    state.setProfiles(profiles);
    const int afterProfiles = redraws();
    state.setActiveProfileId(added.id);
    // The count kept after the first change separates the two answers. If it was 1 and is now 2,
    // both are true; if it is still 1, the switch of the active profile went unnoticed.
    return {afterProfiles > 0, redraws() > afterProfiles};
}

TEST(FollowProfilesTest, ModelsFollowOnlyTheStateTheyAreGiven)
{
    PackTestCatalog packs(test::twoSwitches(), test::twoFunPacks());
    for (const FollowCase& modelCase : followCases()) {
        SCOPED_TRACE(modelCase.name);
        AppState first;
        AppState second;
        // Both states share one catalog, so moving the model between them changes nothing but the
        // state.
        packs.attach(first);
        packs.attach(second);
        const auto model = modelCase.make(&first, packs.catalog());
        // Fatal mode aborts the run as soon as the model's signals and rows contradict each other.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy stateChanged(model.get(), SIGNAL(stateChanged()));
        const std::pair<bool, bool> both{true, true};
        const std::pair<bool, bool> neither{false, false};

        // The starting point: without a redraw here, the silence expected of this state later
        // would prove nothing.
        EXPECT_EQ(redrawsOn(first, *model), both);

        // setProperty() returns true only for a property the class declares, so this also catches
        // a model that has no "state".
        ASSERT_TRUE(model->setProperty("state", QVariant::fromValue(&second)));
        EXPECT_EQ(stateChanged.count(), 1);
        EXPECT_EQ(redrawsOn(first, *model), neither) << "the state it left no longer reaches it";
        EXPECT_EQ(redrawsOn(second, *model), both);

        model->setProperty("state", QVariant::fromValue(&second));
        EXPECT_EQ(stateChanged.count(), 1) << "the same state again is no change";
        EXPECT_EQ(redrawsOn(second, *model), both) << "and it keeps following it";

        // The second state is still alive and changing; a model without a state must have let go
        // of it.
        model->setProperty("state", QVariant::fromValue<AppState*>(nullptr));
        EXPECT_EQ(stateChanged.count(), 2);
        EXPECT_EQ(redrawsOn(second, *model), neither);
    }
}

// `count` is the number of rows whenever the rows change, and says so only
// when the number does: profiles added, renamed, or no state at all.
TEST(FollowProfilesTest, CountFollowsTheRows)
{
    PackTestCatalog packs(test::twoSwitches(), test::twoFunPacks());
    for (const FollowCase& modelCase : followCases()) {
        SCOPED_TRACE(modelCase.name);
        AppState state;
        packs.attach(state);
        state.setProfiles({Profile::makeDefault(QStringLiteral("holypanda"))});
        const auto model = modelCase.make(&state, packs.catalog());
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy countChanged(model.get(), SIGNAL(countChanged()));
        const auto count = [&] { return model->property("count").toInt(); };
        EXPECT_EQ(count(), model->rowCount());
        EXPECT_GT(count(), 0);

        // The steps build on each other: the rename changes the last profile, which is the one the
        // first step added.
        const std::function<void()> steps[] = {
            [&] { state.setProfiles(QList<Profile>(state.profiles()) << Profile{"p2", "Writing", "cream", {}}); },
            [&] {
                QList<Profile> renamed = state.profiles();
                renamed.last().name = QStringLiteral("Gaming");
                state.setProfiles(renamed);
            },
            [&] { model->setProperty("state", QVariant::fromValue<AppState*>(nullptr)); },
        };
        for (const auto& step : steps) {
            const int before = count();
            const qsizetype signalled = countChanged.count();
            step();
            EXPECT_EQ(count(), model->rowCount());
            // The spy's total keeps growing, so the difference is compared. Going from 1 row to 2
            // must signal once; a rename, 2 to 2, must not signal. A model whose rows do not
            // depend on the profiles stays silent at the first step too.
            EXPECT_EQ(countChanged.count() - signalled, count() == before ? 0 : 1)
                << "count " << before << " -> " << count();
        }
    }
}

}  // namespace
