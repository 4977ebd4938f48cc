/*
 * Checks the Sounds page model against a real AppState and a small fixed catalogue of packs. A
 * click on a card goes through the page into the active profile, and the cards, the checks and the
 * now playing figures are read back from there. The tests therefore also change the state
 * directly, standing in for the menu or the Keyboard page, and expect the page to follow. Previews
 * leave through a callback that only notes the pack id, so nothing is played.
 */
#include "ui/settings/SoundsPageModel.h"
#include "ui/settings/SoundsTexts.h"

#include "app/AppState.h"
#include "model/SoundRef.h"

#include "ui/PackTestCatalog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tacta;
using tacta::test::FixturePack;
using tacta::test::PackTestCatalog;

namespace {

// The packs are listed out of display order on purpose of the checks below: the page shows linear,
// tactile, then clicky, and sorts by name within a kind. Cream comes first here, but Alpaca is the
// first card.
QList<FixturePack> library()
{
    return {{"cream", "Cream", "linear", "Smooth and deep"},
            {"holypanda", "Holy Panda", "tactile", "A round bump"},
            {"blue", "Blue", "clicky", "Loud"},
            {"alpaca", "Alpaca", "linear", "Soft"}};
}

// Adds a fun pack without any keys to the two shared ones, for the case where a click has nothing
// to turn on.
QList<FixturePack> funPacks()
{
    QList<FixturePack> fun = test::twoFunPacks();
    fun.append({"silent", "Silent", "fun", "Maps no keys"});
    return fun;
}

// The cards as "id", with "✓" on active ones.
QStringList cards(const PackCardListModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        out << index.data(PackCardListModel::PackIdRole).toString()
                   + (index.data(PackCardListModel::ActiveRole).toBool() ? QStringLiteral(" ✓") : QString());
    }
    return out;
}

// Declaration order matters: the page is built from the packs, the state and the list of previews,
// so it comes after them and is destroyed before them.
class SoundsPage : public ::testing::Test {
protected:
    SoundsPage()
    {
        // The body runs after all members are built, so the page already exists when Holy Panda
        // becomes the base pack and has to pick it up from the state.
        packs.attach(state);
        state.setBasePack("default", "holypanda");
    }
    PackTestCatalog packs{library(), funPacks()};
    AppState state;
    QStringList previews;
    SoundsPageModel page{state, packs.catalog(), [this](const QString& id) { previews << id; }};
    // Checks the card model's signals and indexes at each change and aborts on a broken one, so
    // every test here also tests the model's bookkeeping.
    QAbstractItemModelTester tester{page.packs(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(SoundsPage, FilterShowsSwitchesUnderAllAndOnlyItsKindOtherwise)
{
    EXPECT_EQ(page.filter(), "");
    EXPECT_EQ(page.filterNames(), QStringList({"All", "Linear", "Tactile", "Clicky", "Fun"}));
    // The cases run in order on one page and depend on each other: "nonsense" expects the Blue
    // card only because "clicky" was set just before it.
    const struct {
        QString filter;
        QStringList cards;
        bool funHint;
    } cases[] = {
        {"", {"alpaca", "cream", "holypanda ✓", "blue"}, false},
        {"fun", {"bubbles", "silent", "typewriter"}, true},
        {"linear", {"alpaca", "cream"}, false},
        {"clicky", {"blue"}, false},
        {"nonsense", {"blue"}, false},  // ignored: the filter stays
        {"", {"alpaca", "cream", "holypanda ✓", "blue"}, false},
    };
    for (const auto& c : cases) {
        page.setFilter(c.filter);
        EXPECT_EQ(cards(*page.packs()), c.cards) << c.filter.toStdString();
        EXPECT_EQ(page.hint().startsWith("Fun packs put sounds on Enter"), c.funHint) << c.filter.toStdString();
    }
    // The last case went back to the empty filter, so this is the hint for "All".
    EXPECT_EQ(page.hint(), "Click a switch to use it for every key. ▶ plays it without switching.");

    // A new page (the page shown again) starts at "All".
    page.setFilter("fun");
    // It gets the same state as the first page, so the empty filter shows that the choice is held
    // by the page and not by the state.
    SoundsPageModel again(state, packs.catalog(), {});
    EXPECT_EQ(again.filter(), "");
}

TEST_F(SoundsPage, ClickingASwitchMovesTheCheckAndTheNowPlayingCardWithoutSound)
{
    QSignalSpy nowPlaying(&page, &SoundsPageModel::nowPlayingChanged);
    page.select("holypanda");  // its own card: nothing
    EXPECT_EQ(nowPlaying.count(), 0);
    EXPECT_EQ(page.switchName(), "Holy Panda");
    EXPECT_EQ(page.switchTypeName(), "Tactile");
    EXPECT_EQ(page.switchTypeColor(), "orange");

    page.select("cream");
    EXPECT_EQ(cards(*page.packs()), QStringList({"alpaca", "cream ✓", "holypanda", "blue"}));
    EXPECT_EQ(state.activeProfile().basePack, "cream");
    EXPECT_EQ(page.switchName(), "Cream");
    EXPECT_EQ(page.switchDescription(), "Smooth and deep");
    EXPECT_EQ(page.switchTypeColor(), "blue");
    // At least one, because a single click may reach the page as several changes.
    EXPECT_GE(nowPlaying.count(), 1);
    EXPECT_TRUE(previews.isEmpty()) << "a click plays nothing";

    page.preview("blue");
    page.previewCurrentSwitch();
    // The second entry is cream, not holypanda: previewing the current switch follows the click
    // made above.
    EXPECT_EQ(previews, QStringList({"blue", "cream"}));
    EXPECT_EQ(state.activeProfile().basePack, "cream") << "a preview chooses nothing";
}

TEST_F(SoundsPage, FunCardsTurnOnAndOffAndFollowKeysChangedElsewhere)
{
    page.setFilter("fun");
    page.select("bubbles");
    EXPECT_EQ(cards(*page.packs()), QStringList({"bubbles ✓", "silent", "typewriter"}));
    // A second click on a fun card turns it off, unlike a switch card, where clicking the current
    // one does nothing. The overrides must be gone afterwards, not merely hidden.
    page.select("bubbles");
    EXPECT_EQ(cards(*page.packs()), QStringList({"bubbles", "silent", "typewriter"}));
    EXPECT_TRUE(state.activeProfile().overrides.isEmpty());

    // On again, then Space gets another sound on the Keyboard page.
    page.select("bubbles");
    state.setKeySound("default", {49}, SoundRef::pack("cream", "a.wav"));
    // One changed key is enough to take the check away, though the pack's other keys were not
    // touched. The next click therefore turns the pack on again and does not turn it off.
    EXPECT_EQ(cards(*page.packs()), QStringList({"bubbles", "silent", "typewriter"}));
    page.select("bubbles");
    EXPECT_EQ(cards(*page.packs()), QStringList({"bubbles ✓", "silent", "typewriter"}));

    // A fun pack that maps no keys is never on and a click changes nothing.
    const Profile before = state.activeProfile();
    page.select("silent");
    EXPECT_EQ(state.activeProfile(), before);
    EXPECT_EQ(cards(*page.packs()), QStringList({"bubbles ✓", "silent", "typewriter"}));
}

TEST_F(SoundsPage, OptionsWriteTheStateAndTheVolumeReadsAsAWholePercentage)
{
    const struct {
        // Halves round up: 0.125 is 12.5 percent and reads 13%, 0.005 is 0.5 and reads 1%, while
        // 0.004 is 0.4 and reads 0%. Cutting off the fraction would fail the first two.
        double volume;
        const char* text;
    } cases[] = {{0.7, "70%"}, {0.125, "13%"}, {0.0, "0%"}, {1.0, "100%"}, {0.004, "0%"}, {0.005, "1%"}};
    for (const auto& c : cases) {
        page.setVolume(c.volume);
        EXPECT_EQ(page.volumeText(), c.text) << c.volume;
    }
    // Values outside 0 to 1 are clamped and not refused: 1.5 is stored as 1.0, and a width of -1
    // as 0.0.
    page.setVolume(1.5);
    EXPECT_EQ(state.volume(), 1.0);
    page.setStereoWidth(-1);
    EXPECT_EQ(state.stereoWidth(), 0.0);
    page.setKeyUpSounds(false);
    page.setKeepAudioReady(true);
    EXPECT_FALSE(state.keyUpSounds());
    EXPECT_TRUE(state.keepAudioReady());

    // Created after the page's own writes, so it counts just the one change that comes from
    // outside.
    QSignalSpy options(&page, &SoundsPageModel::optionsChanged);
    state.setVolume(0.3);  // from the menu
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(page.volumeText(), "30%");
}

TEST_F(SoundsPage, ProfileLineAndUnknownSwitch)
{
    // The line is left out only for a single profile without own sounds. A second profile or one
    // changed key brings it back. value_or turns the missing line into the empty text that the
    // first case expects.
    const struct {
        qsizetype profiles;
        qsizetype keys;
        const char* line;
    } cases[] = {
        {1, 0, ""},
        {1, 1, "Profile \u201CDefault\u201D \u00B7 1 key with their own sound"},
        {2, 0, "Profile \u201CDefault\u201D \u00B7 0 keys with their own sound"},
        {1, 3, "Profile \u201CDefault\u201D \u00B7 3 keys with their own sound"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::profileLine(c.profiles, "Default", c.keys).value_or(""), c.line) << c.profiles << c.keys;
    // A profile name may look like a placeholder. If the name and the count were filled in one
    // after the other, the count 2 would land in the name's own "%1".
    EXPECT_EQ(settings::profileLine(2, "100% %1 fun", 2).value_or(""),
              "Profile \u201C100% %1 fun\u201D \u00B7 2 keys with their own sound");

    EXPECT_EQ(page.profileLine(), "");
    state.setKeySound("default", {0}, SoundRef::pack("cream", "a.wav"));
    EXPECT_EQ(page.profileLine(), "Profile \u201CDefault\u201D \u00B7 1 key with their own sound");

    // A base switch the catalogue does not know.
    state.updateProfile("default", [](Profile& p) { p.basePack = "gone"; });
    // The profile keeps its unknown pack id, and the page answers with neutral texts and a grey
    // swatch instead of failing.
    EXPECT_FALSE(page.switchKnown());
    EXPECT_EQ(page.switchName(), "No switch");
    EXPECT_EQ(page.switchSwatch(), "#888888");
    EXPECT_EQ(page.switchTypeName(), "");
    EXPECT_EQ(page.switchDescription(), "");
    // Without a known switch there is nothing to play, so the callback must not run at all.
    page.previewCurrentSwitch();
    EXPECT_TRUE(previews.isEmpty());
    page.customizeKeys();
    EXPECT_EQ(state.settingsTab(), SettingsTab::Keyboard);
}

TEST_F(SoundsPage, PackProblemShowsUntilCleared)
{
    EXPECT_EQ(page.packProblem(), "");
    QSignalSpy problem(&page, &SoundsPageModel::packProblemChanged);
    state.setPackProblem(QStringLiteral("Couldn't load Cream"));
    EXPECT_EQ(page.packProblem(), "Couldn't load Cream");
    state.setPackProblem(std::nullopt);
    EXPECT_EQ(page.packProblem(), "");
    // One signal for setting the problem and one for clearing it. No problem reads as an empty
    // text.
    EXPECT_EQ(problem.count(), 2);
}

}  // namespace
