/*
 * Drives the profile toolbar's model as a view would and checks the effect on the app state. A
 * sheet is opened for a kind, its draft name is edited, and it is then committed or closed;
 * deleting has its own open and confirm steps. Duplicate, rename and delete keep to the profile
 * that was active when they were opened, while the two pickers act on the state as it is now. The
 * tests start with Default on holypanda and Work on cream with one override, and Work is active.
 */
#include "KeyboardFixture.h"
#include "ui/keyboard/ProfileToolbarModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::test;

namespace {

class ProfileToolbar : public ::testing::Test {
protected:
    ProfileToolbar()
    {
        // makeDefault gives its profile the default id and name, so both are replaced before the
        // two profiles share a list.
        Profile work = Profile::makeDefault("cream");
        work.id = "work";
        work.name = "Work";
        work.overrides.insert("0", pressOf("fun:bubbles/pop.wav"));
        fixture.state.setProfiles({Profile::makeDefault("holypanda"), work});
        fixture.state.setActiveProfileId("work");
    }

    // Names come in list order, so the tests also catch a changed order.
    QStringList names() const
    {
        QStringList out;
        for (const Profile& p : fixture.state.profiles())
            out << p.name;
        return out;
    }

    KeyboardFixture fixture;
    ProfileToolbarModel toolbar{fixture.services()};
};

TEST_F(ProfileToolbar, SheetsProposeAName)
{
    struct Case {
        QString kind;
        QString title;
        QString draft;
        QString commitLabel;
    };
    // The draft for a new profile doesn't depend on the active one; the other two start from Work.
    const Case cases[] = {
        {"new", "New Profile", "New Profile", "Create"},
        {"rename", "Rename Profile", "Work", "Rename"},
        {"duplicate", "Duplicate Profile", "Work Copy", "Create"},
    };
    for (const Case& c : cases) {
        toolbar.openSheet(c.kind);
        EXPECT_EQ(toolbar.sheet(), c.kind);
        EXPECT_EQ(toolbar.sheetTitle(), c.title);
        EXPECT_EQ(toolbar.draftName(), c.draft);
        EXPECT_EQ(toolbar.commitLabel(), c.commitLabel);
        toolbar.closeSheet();
        EXPECT_EQ(toolbar.sheet(), "");
    }
}

TEST_F(ProfileToolbar, NameProblemsShownWhileTyping)
{
    struct Case {
        QString kind;
        QString draft;
        std::optional<QString> problem;
        bool shows;
    };
    // Names are trimmed and compared without case: 30 letters between spaces pass, and " default "
    // clashes with Default. The message quotes the trimmed draft, not the existing name. A rename
    // doesn't clash with its own profile. An entirely empty draft blocks the commit without
    // showing a warning, unlike one made of spaces.
    const Case cases[] = {
        {"new", "Gaming", std::nullopt, false},
        {"new", "", "Give the profile a name.", false},
        {"new", "   ", "Give the profile a name.", true},
        {"new", QString(31, u'k'), "Keep it to 30 characters or fewer.", true},
        {"new", "  " + QString(30, u'k') + "  ", std::nullopt, false},
        {"new", "work", "You already have a profile called “work”.", true},
        {"rename", "WORK", std::nullopt, false},
        {"rename", "Work", std::nullopt, false},
        {"rename", " default ", "You already have a profile called “default”.", true},
    };
    for (const Case& c : cases) {
        toolbar.openSheet(c.kind);
        toolbar.setDraftName(c.draft);
        EXPECT_EQ(toolbar.problem(), c.problem) << c.draft.toStdString();
        EXPECT_EQ(toolbar.showsProblem(), c.shows) << c.draft.toStdString();
        EXPECT_EQ(toolbar.canCommit(), !c.problem) << c.draft.toStdString();
        // The text is one space when there is no problem. For an empty draft it holds the message
        // even though showsProblem() is false.
        EXPECT_EQ(toolbar.problemText(), c.problem.value_or(" "));
    }
}

TEST_F(ProfileToolbar, CommitAppliesTrimmedNameOrKeepsTheSheetOpen)
{
    toolbar.openSheet("new");
    // Trimmed and compared without case, this is the taken name Work.
    toolbar.setDraftName("work ");
    EXPECT_FALSE(toolbar.commit());
    EXPECT_EQ(toolbar.sheet(), "new");
    EXPECT_EQ(fixture.state.profiles().size(), 2);

    toolbar.setDraftName("  Gaming ");
    EXPECT_TRUE(toolbar.commit());
    EXPECT_EQ(toolbar.sheet(), "");
    EXPECT_EQ(fixture.state.activeProfile().name, "Gaming");
    // The base pack matches that of Work, which was active until now; its override isn't carried
    // over.
    EXPECT_EQ(fixture.state.activeProfile().basePack, "cream");
    EXPECT_TRUE(fixture.state.activeProfile().overrides.isEmpty());
}

TEST_F(ProfileToolbar, DuplicateCopiesTheProfileItWasOpenedFor)
{
    toolbar.openSheet("duplicate");
    // The menu window switches profiles while the sheet is open.
    fixture.state.setActiveProfileId("default");
    EXPECT_TRUE(toolbar.commit());
    const Profile copy = fixture.state.activeProfile();
    EXPECT_EQ(copy.name, "Work Copy");
    // The pack comes from Work: Default, active at the commit, is on holypanda.
    EXPECT_EQ(copy.basePack, "cream");
    EXPECT_EQ(copy.overrides.size(), 1);
}

TEST_F(ProfileToolbar, RenameActsOnItsProfileAndStaysOpenWhenItIsGone)
{
    toolbar.openSheet("rename");
    toolbar.setDraftName("Office");
    fixture.state.setActiveProfileId("default");
    EXPECT_TRUE(toolbar.commit());
    EXPECT_EQ(names(), (QStringList{"Default", "Office"}));

    // The rename changed only the name; the id is still work.
    fixture.state.setActiveProfileId("work");
    toolbar.openSheet("rename");
    toolbar.setDraftName("Elsewhere");
    // The sheet's profile vanishes while the sheet is open. The commit must then fail rather than
    // rename Default, the one left.
    fixture.state.deleteProfile("work");
    EXPECT_EQ(toolbar.problem(), "This profile no longer exists.");
    EXPECT_FALSE(toolbar.canCommit());
    EXPECT_FALSE(toolbar.commit());
    EXPECT_EQ(toolbar.sheet(), "rename");
    EXPECT_EQ(names(), QStringList{"Default"});
}

TEST_F(ProfileToolbar, DeleteRemovesTheProfileItNamed)
{
    EXPECT_TRUE(toolbar.canDelete());
    toolbar.openDelete();
    EXPECT_TRUE(toolbar.deleteOpen());
    EXPECT_EQ(toolbar.deleteTitle(), "Delete the profile “Work”?");
    // The confirmation keeps pointing at Work, so Default survives although it is active when
    // confirmed.
    fixture.state.setActiveProfileId("default");
    toolbar.confirmDelete();
    EXPECT_FALSE(toolbar.deleteOpen());
    EXPECT_EQ(names(), QStringList{"Default"});
    EXPECT_EQ(fixture.state.activeProfileId(), "default");
    EXPECT_FALSE(toolbar.canDelete());

    // With one profile left the confirmation does not open.
    toolbar.openDelete();
    EXPECT_FALSE(toolbar.deleteOpen());
}

TEST_F(ProfileToolbar, DeleteOfAProfileAlreadyGoneDeletesNothing)
{
    Profile third = Profile::makeDefault("cream");
    third.id = "third";
    third.name = "Third";
    // operator<< appends in place, so a copy of the list is extended and handed back whole.
    fixture.state.setProfiles(QList<Profile>(fixture.state.profiles()) << third);
    toolbar.openDelete();
    fixture.state.deleteProfile("work");
    fixture.state.setActiveProfileId("third");
    // Work is already gone here; falling back to the active profile would delete Third.
    toolbar.confirmDelete();
    EXPECT_EQ(names(), (QStringList{"Default", "Third"}));
    EXPECT_EQ(fixture.state.activeProfileId(), "third");
}

TEST_F(ProfileToolbar, PickersFollowAndSetTheState)
{
    // Both testers stay attached to the end of the test, so the profile added there must be
    // announced correctly too.
    QAbstractItemModelTester profilesTester(toolbar.profiles(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester packsTester(toolbar.basePacks(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(toolbar.activeIndex(), 1);
    toolbar.setActiveIndex(0);
    EXPECT_EQ(fixture.state.activeProfileId(), "default");

    QStringList rows;
    const auto* packs = toolbar.basePacks();
    for (int r = 0; r < packs->rowCount(); ++r) {
        const QModelIndex i = packs->index(r);
        // The mark in front of headings tells them from packs in the joined list.
        rows << (i.data(BasePackListModel::IsHeaderRole).toBool() ? "# " : "") + i.data(BasePackListModel::NameRole).toString();
    }
    EXPECT_EQ(rows, (QStringList{"# Linear", "Cream", "# Tactile", "Holy Panda", "# Clicky", "Box Jade"}));
    // Headings count as rows, so Holy Panda, the second pack, is at index 3.
    EXPECT_EQ(toolbar.baseIndex(), 3);

    toolbar.setBaseIndex(5);
    EXPECT_EQ(fixture.state.activeProfile().basePack, "box-jade");
    // A heading picks nothing.
    toolbar.setBaseIndex(0);
    EXPECT_EQ(fixture.state.activeProfile().basePack, "box-jade");
    // Work isn't active and keeps its base.
    EXPECT_EQ(fixture.state.profiles().at(1).basePack, "cream");

    toolbar.openSheet("new");
    toolbar.setDraftName("Zed");
    toolbar.commit();
    EXPECT_EQ(toolbar.profiles()->rowCount(), 3);
    EXPECT_EQ(toolbar.activeIndex(), toolbar.profiles()->indexOf(fixture.state.activeProfileId()));
}

// The closed Base box's arrow keys step one row at a time, headings
// included: a step onto a heading goes on to the next pack that way, and
// where none is left the box is told to show the base again.
TEST_F(ProfileToolbar, AStepOntoAHeadingLandsOnAPack)
{
    // Rows: # Linear, Cream, # Tactile, Holy Panda, # Clicky, Box Jade.
    struct Case {
        const char* what;
        QString from;
        int onto;
        QString base;
    };
    // The direction follows from the row of the current base: heading 2 is below Cream (row 1) and
    // leads on to row 3, but it is above Holy Panda (row 3) and leads back to row 1.
    const Case cases[] = {
        {"Down from Cream passes Tactile", "cream", 2, "holypanda"},
        {"Down from Holy Panda passes Clicky", "holypanda", 4, "box-jade"},
        {"Up from Holy Panda passes Tactile", "holypanda", 2, "cream"},
        {"Up from Box Jade passes Clicky", "box-jade", 4, "holypanda"},
        {"Up from Cream: no pack above", "cream", 0, "cream"},
        {"a pack row is taken as it is", "cream", 5, "box-jade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.state.setBasePack("work", c.from);
        // Created after the starting base is set, so that change isn't counted.
        QSignalSpy told(&toolbar, &ProfileToolbarModel::stateChanged);
        toolbar.setBaseIndex(c.onto);
        EXPECT_EQ(fixture.state.activeProfile().basePack, c.base);
        EXPECT_EQ(toolbar.baseIndex(), toolbar.basePacks()->indexOf(c.base));
        EXPECT_FALSE(toolbar.basePacks()->index(toolbar.baseIndex()).data(BasePackListModel::IsHeaderRole).toBool());
        // The box, now on a heading, reads its index again.
        EXPECT_GE(told.count(), 1);
    }
}

}  // namespace
