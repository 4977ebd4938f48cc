// List models made in QML attach to the view context they are given: they
// load its catalogue's rows and follow its state unless given one before.
#include "ui/menu/ProfileListModel.h"
#include "ui/packs/FunPackMenuModel.h"
#include "ui/packs/FunSoundListModel.h"
#include "ui/packs/SwitchListModel.h"

#include "app/AppState.h"
#include "app/ViewContext.h"

#include "ModelColumn.h"
#include "PackTestCatalog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tacta;
using tacta::test::column;
using tacta::test::PackTestCatalog;

namespace {

// One list model under test. The shared tests reach it only through its "app", "state" and "count"
// properties and its rows, so a single loop body serves unrelated classes.
struct ModelCase {
    const char* name;
    std::function<std::unique_ptr<QAbstractItemModel>()> make;  // as QML makes it
    QByteArray idRole;
    QStringList otherContextIds;  // the rows over the other context's catalogue
};

const QList<ModelCase>& modelCases()
{
    // The profile list's "default" is the profile of `first`, which it still follows after the
    // second context arrives; `second` also holds "p2". The other ids are those of otherPacks, so
    // change them together.
    static const QList<ModelCase> cases = {
        {"profile list", [] { return std::make_unique<ProfileListModel>(); }, "profileId", {"default"}},
        {"switch list", [] { return std::make_unique<SwitchListModel>(); }, "packId", {"alpaca", "rain"}},
        {"fun pack menu", [] { return std::make_unique<FunPackMenuModel>(); }, "packId", {"rain"}},
        {"fun sound list", [] { return std::make_unique<FunSoundListModel>(); }, "packId", {"rain"}},
    };
    return cases;
}

// Two contexts, each with its own catalogue and state, so that a test can tell which of the two a
// model took its rows or its state from. `second` has two profiles, which leaves room to switch
// the active one.
class ContextListModelTest : public ::testing::Test {
protected:
    ContextListModelTest()
    {
        packs.attach(first);
        packs.attach(second);
        first.setProfiles({Profile::makeDefault(QStringLiteral("holypanda"))});
        second.setProfiles({Profile::makeDefault(QStringLiteral("cream")), {"p2", "Writing", "cream", {}}});
        context.state = &first;
        otherContext.state = &second;
    }

    // Order matters here: the contexts are built from the catalogues, so those are declared first,
    // and being destroyed in reverse they also outlive the contexts.
    PackTestCatalog packs{test::twoSwitches(), test::twoFunPacks()};
    PackTestCatalog otherPacks{{{"alpaca", "Alpaca", "linear"}},
                               {{"rain", "Rain", "fun", "Drops", QJsonObject{{"36", "drop.wav"}},
                                 QJsonArray{QJsonObject{{"file", "drop.wav"}, {"name", "Drop"}}}}}};
    AppState first;
    AppState second;
    ViewContext context{packs.catalog()};
    ViewContext otherContext{otherPacks.catalog()};
};

// A context brings its catalogue's rows and, the first time, its state; a
// later one brings its rows only (the state followed stays), and none is no
// context at all.
TEST_F(ContextListModelTest, AttachesToTheContextsCatalogueAndFirstState)
{
    for (const ModelCase& modelCase : modelCases()) {
        SCOPED_TRACE(modelCase.name);
        const auto model = modelCase.make();
        // Checks the model's consistency whenever it signals a change, and aborts the test on a
        // breach, so badly paired resets or inserts show up too.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy appChanged(model.get(), SIGNAL(appChanged()));
        EXPECT_EQ(model->rowCount(), 0) << "nothing before the context";

        // setProperty() returns false for a name that is not declared, as it would then only add a
        // dynamic property; the assertion stops the test there.
        ASSERT_TRUE(model->setProperty("app", QVariant::fromValue(&context)));
        EXPECT_EQ(appChanged.count(), 1);
        EXPECT_EQ(model->property("state").value<AppState*>(), &first);
        const QStringList rows = column(*model, modelCase.idRole);
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_EQ(model->property("count").toInt(), model->rowCount());

        // Null must change nothing: the signal count stays at 1, and the old context and its rows
        // remain.
        model->setProperty("app", QVariant::fromValue<ViewContext*>(nullptr));
        EXPECT_EQ(appChanged.count(), 1);
        EXPECT_EQ(model->property("app").value<ViewContext*>(), &context);
        EXPECT_EQ(column(*model, modelCase.idRole), rows);

        // The second context is announced, count 2, and swaps the rows, yet the state is still
        // `first` although this context carries `second`.
        model->setProperty("app", QVariant::fromValue(&otherContext));
        EXPECT_EQ(appChanged.count(), 2);
        EXPECT_EQ(model->property("state").value<AppState*>(), &first);
        EXPECT_EQ(model->property("count").toInt(), model->rowCount());
        EXPECT_EQ(column(*model, modelCase.idRole), modelCase.otherContextIds);
    }
}

// A state given before the context stays the one followed; the rows still
// come from the context's catalogue.
TEST_F(ContextListModelTest, KeepsAStateGivenBeforeTheContext)
{
    for (const ModelCase& modelCase : modelCases()) {
        SCOPED_TRACE(modelCase.name);
        const auto model = modelCase.make();
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Watching starts before either property is set, so the count of 1 below covers both: the
        // state given, and no second signal when the context brings its own.
        QSignalSpy stateChanged(model.get(), SIGNAL(stateChanged()));
        ASSERT_TRUE(model->setProperty("state", QVariant::fromValue(&second)));
        ASSERT_TRUE(model->setProperty("app", QVariant::fromValue(&context)));
        EXPECT_EQ(model->property("state").value<AppState*>(), &second);
        EXPECT_EQ(stateChanged.count(), 1);
        EXPECT_EQ(model->property("count").toInt(), model->rowCount());

        // These spies are made only now, so that the rows loaded while attaching are not counted.
        QSignalSpy redraws(model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        // The fixture is shared by all passes of the loop, so `first` grows each time: it has 1
        // profile on the first pass, giving "p2", then 2, giving "p3". Ids thus never repeat.
        const QString added = QStringLiteral("p%1").arg(first.profiles().size() + 1);
        first.setProfiles(QList<Profile>(first.profiles()) << Profile{added, "Gaming", "holypanda", {}});
        // Picks the profile that is not active, so each pass makes a real change. With the first
        // one active it takes index 1, on the next pass index 0.
        const bool firstActive = second.activeProfileId() == second.profiles().first().id;
        second.setActiveProfileId(second.profiles().at(firstActive ? 1 : 0).id);
        // Either kind of update will do, but the sum must be 1: the change to `second` adds one,
        // and the profile added to `first` adds none.
        EXPECT_EQ(redraws.count() + resets.count(), 1) << "only the state it was given reaches it";
    }
}

// The profile list names each profile's switch from the context's catalogue,
// also when the state was given first.
TEST_F(ContextListModelTest, ProfileCaptionsComeFromTheContextsCatalogue)
{
    ProfileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The state goes in before the context, the order in which captions cannot be looked up yet.
    model.setState(&second);
    EXPECT_EQ(column(model, "caption"), QStringList{}) << "no catalogue yet";
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The context carries `first`, whose profile uses "holypanda", while the profiles of `second`
    // use "cream"; a "Cream" caption therefore also shows that the state given earlier was kept.
    model.setApp(&context);
    EXPECT_EQ(resets.count(), 1) << "the views learn that the captions changed";
    EXPECT_EQ(column(model, "caption"), QStringList{QStringLiteral("Cream")});
}

}  // namespace
