/*
 * Tests the keyboard page as a whole: clicks, real key events, pending selections and profile
 * changes go in, and the selection, pressed keys, badges and previews come out. Clicks and real
 * keys share the selection and the pressed set, but only clicks play a sound and let go by timer.
 * The last test starts with a page that has no services and connects it afterwards. Time moves
 * only through the fixture's clock.
 */
#include "KeyboardFixture.h"
#include "ui/keyboard/KeyboardPageModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tacta;
using namespace tacta::test;

namespace {

using Set = QSet<std::uint16_t>;

class KeyboardPage : public ::testing::Test {
protected:
    KeyboardFixture fixture;
    // Declared after the fixture because it is built from the fixture's services and must be
    // destroyed before them.
    KeyboardPageModel page{fixture.services()};
};

TEST_F(KeyboardPage, ClickSelectsPlaysAndFlashesTheKey)
{
    page.tap(0, false);
    page.tap(1, true);
    EXPECT_EQ(page.selection()->set(), (Set{0, 1}));
    // Shift-click on a selected key takes it out and still plays it.
    page.tap(0, true);
    EXPECT_EQ(page.selection()->set(), Set{1});
    ASSERT_EQ(fixture.keyPreviews.size(), 3u);
    // The preview is recorded even though this tap took key 0 out of the selection; default is the
    // id of the fixture's profile.
    EXPECT_EQ(fixture.keyPreviews[2], std::make_pair(std::uint16_t(0), QString("default")));

    EXPECT_EQ(page.pressed()->set(), (Set{0, 1}));
    // The flash lasts 140 ms: one millisecond earlier both keys must still be down.
    fixture.clock.advance(139ms);
    EXPECT_EQ(page.pressed()->set(), (Set{0, 1}));
    fixture.clock.advance(1ms);
    EXPECT_EQ(page.pressed()->set(), Set{});
}

TEST_F(KeyboardPage, TwoQuickClicksEndThePressedLookAtTheFirstRemoval)
{
    page.tap(5, false);
    fixture.clock.advance(100ms);
    page.tap(5, false);
    // The first tap's removal is due at 140 ms, which is now, and the second's at 240 ms. The
    // first one already ends the look, since the second tap doesn't extend it.
    fixture.clock.advance(40ms);
    EXPECT_EQ(page.pressed()->set(), Set{});
    // The second removal comes due at 240 ms and finds the key already gone, which must do no
    // harm.
    fixture.clock.advance(100ms);
    EXPECT_EQ(page.pressed()->set(), Set{});
}

TEST_F(KeyboardPage, RealKeysSelectWithoutPlaying)
{
    page.setShown(true);
    page.keyPressed(0, false);
    EXPECT_EQ(page.selection()->set(), Set{0});
    EXPECT_EQ(page.pressed()->set(), Set{0});
    // A held key repeats without changing the selection.
    page.tap(36, true);
    // The second argument marks a repeat. Treated as a fresh press, it would replace the selection
    // with key 0 alone and drop 36.
    page.keyPressed(0, true);
    EXPECT_EQ(page.selection()->set(), (Set{0, 36}));
    page.keyReleased(0);
    EXPECT_FALSE(page.pressed()->contains(0));
    // Modifiers are drawn, never selected.
    page.modifierChanged(56, true);
    EXPECT_TRUE(page.pressed()->contains(56));
    EXPECT_EQ(page.selection()->set(), (Set{0, 36}));
    page.modifierChanged(56, false);
    EXPECT_FALSE(page.pressed()->contains(56));
    EXPECT_EQ(fixture.keyPreviews.size(), 1u);  // the click only
}

TEST_F(KeyboardPage, CodesOutsideTheTableNeverReachTheSelection)
{
    // A valid key goes first, so a code that wrongly got through would show up as a change to the
    // selection or the pressed set.
    page.keyPressed(9, false);
    for (std::uint16_t code : {128, 200, 65535}) {
        page.keyPressed(code, false);
        page.modifierChanged(code, true);
    }
    EXPECT_EQ(page.selection()->set(), Set{9});
    EXPECT_EQ(page.pressed()->set(), Set{9});
}

TEST_F(KeyboardPage, HidingOrLosingTheWindowLetsGoOfPressedKeys)
{
    page.setShown(true);
    page.keyPressed(3, false);
    page.releaseAll();
    EXPECT_TRUE(page.pressed()->set().isEmpty());
    page.keyPressed(4, false);
    page.setShown(false);
    EXPECT_TRUE(page.pressed()->set().isEmpty());
    // Only the pressed look ends when the page is hidden; the selection stays for when it returns.
    EXPECT_EQ(page.selection()->set(), Set{4});
}

TEST_F(KeyboardPage, PendingKeyIsTakenWhenShownAndWhileShown)
{
    fixture.state.setPendingKeySelection(36);
    // A hidden page leaves the pending key in the state, and showing the page takes it and clears
    // it there.
    EXPECT_TRUE(page.selection()->set().isEmpty());
    page.setShown(true);
    EXPECT_EQ(page.selection()->set(), Set{36});
    EXPECT_EQ(fixture.state.pendingKeySelection(), std::nullopt);

    fixture.state.setPendingKeySelection(49);
    EXPECT_EQ(page.selection()->set(), Set{49});
    EXPECT_EQ(fixture.state.pendingKeySelection(), std::nullopt);

    page.setShown(false);
    fixture.state.setPendingKeySelection(0);
    EXPECT_EQ(page.selection()->set(), Set{49});
    // Code 0 is a real key, A, so a waiting 0 must stay distinct from no pending key at all.
    EXPECT_EQ(fixture.state.pendingKeySelection(), std::optional<std::uint16_t>(0));
    EXPECT_TRUE(fixture.keyPreviews.empty());
}

TEST_F(KeyboardPage, BadgesFollowTheActiveProfile)
{
    QSignalSpy changed(&page, &KeyboardPageModel::profileChanged);
    fixture.setOverrides({{"36", pressOf("fun:bubbles/pop.wav")}, {"0", pressOf("pack:gone/x.wav")}});
    EXPECT_GE(changed.count(), 1);
    const QVariantMap badges = page.badges();
    EXPECT_EQ(badges.value("36").toMap().value("kind"), "fun");
    EXPECT_EQ(badges.value("0").toMap().value("kind"), "pack");
    // The pack can't be found, so the badge falls back to gray instead of disappearing.
    EXPECT_EQ(badges.value("0").toMap().value("swatch"), "#888888");
    EXPECT_EQ(page.badgeHelp().value("36"), "Enter: Pop · Bubbles");
    EXPECT_TRUE(page.showsOtherSwitch());
    EXPECT_EQ(page.accentHex(), "#3A76E0");

    // The new base pack doesn't exist either, and the accent must turn gray rather than keep Holy
    // Panda's colour.
    fixture.state.setBasePack(fixture.state.activeProfileId(), "gone");
    EXPECT_EQ(page.accentHex(), "#888888");
}

}  // namespace

namespace {

TEST(KeyboardPageServices, PageMadeByTheViewsFollowsTheStateItIsGiven)
{
    KeyboardPageModel page;
    // Before it is given a state the page shows nothing, and a tap changes nothing.
    EXPECT_TRUE(page.accentHex().isEmpty());
    EXPECT_TRUE(page.badges().isEmpty());
    // With no state and no scheduler connected, a tap still has to be harmless.
    page.tap(0, false);
    EXPECT_EQ(page.customKeys()->count(), 0);

    KeyboardFixture fixture;
    fixture.setOverrides({{"36", pressOf("fun:bubbles/pop.wav")}});
    fixture.state.setPendingKeySelection(36);
    // The page is shown while it still has no state, so the pending key can only be taken once the
    // services arrive.
    page.setShown(true);
    QSignalSpy changed(&page, &KeyboardPageModel::profileChanged);
    page.setServices(fixture.services());
    // The spy was set up just before, so this counts setServices alone: connecting announces the
    // profile once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(page.accentHex(), "#3A76E0");
    EXPECT_EQ(page.badges().keys(), QStringList{"36"});
    EXPECT_EQ(page.selection()->set(), QSet<std::uint16_t>{36});
    EXPECT_EQ(page.customKeys()->count(), 1);
    EXPECT_EQ(page.panel()->ownSoundTitle(), "Pop · Bubbles");
    EXPECT_EQ(page.toolbar()->profiles()->rowCount(), 1);

    // A second signal shows that the page now listens to the state it was given late, and the
    // custom key list empties with the overrides.
    fixture.setOverrides({});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(page.customKeys()->count(), 0);
}

}  // namespace
