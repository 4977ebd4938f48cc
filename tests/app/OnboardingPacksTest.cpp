/*
 * Tests the cards that offer switch and fun packs during onboarding. A made-up catalogue feeds the
 * PackCardsModel, activate() stands for a click on a card, and the outcome is read from the
 * AppState, the model's roles and the list of previewed ids. Switch cards replace the base pack of
 * a profile, while fun cards toggle on and off.
 */
#include "app/OnboardingPacks.h"

#include "app/AppState.h"
#include "FakePacks.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using tacta::PackCardsModel;
using tacta::PackInfo;
using tacta::PackType;
using tacta::test::fakePack;

std::shared_ptr<tacta::PackCatalog::Contents> catalogue(const std::vector<std::string>& switchIds)
{
    auto contents = std::make_shared<tacta::PackCatalog::Contents>();
    for (const auto& id : switchIds)
        contents->switches.push_back(fakePack(id, PackType::tactile));
    // The three key files and the five named sounds deliberately share no file name. The card text
    // "Pop, Blub, Fizz" can therefore come only from the first three entries of the sounds list,
    // and action, which has no such list, shows an empty text.
    PackInfo bubbles = fakePack("bubbles", PackType::fun,
                                std::map<std::string, std::string>{{"36", "pop.wav"}, {"49", "blub.wav"}, {"51", "fizz.wav"}});
    bubbles.manifest.sounds = std::vector<tacta::PackManifest::FunSound>{
        {"a.wav", "Pop"}, {"b.wav", "Blub"}, {"c.wav", "Fizz"}, {"d.wav", "Boing"}, {"e.wav", "Zap"}};
    PackInfo action = fakePack("action", PackType::fun, std::map<std::string, std::string>{{"36", "bang.wav"}});
    contents->fun = {action, bubbles};
    // The index is filled after both lists are complete, because it stores copies: a pack changed
    // later in a list would keep its old form here.
    for (const auto& list : {contents->switches, contents->fun})
        for (const PackInfo& pack : list)
            contents->byId.emplace(pack.id(), pack);
    return contents;
}

// Turns every role into text, so boolean roles compare as "true" and "false".
QStringList column(const QAbstractItemModel& model, int role)
{
    QStringList values;
    for (int i = 0; i < model.rowCount(); ++i)
        values << model.index(i, 0).data(role).toString();
    return values;
}

class Cards : public ::testing::Test {
protected:
    void make(const QString& kind, const std::vector<std::string>& switches)
    {
        contents = catalogue(switches);
        // The lookup reads contents when it is called and answers nullopt for an unknown id, so
        // state and cards draw on the same catalogue.
        state.setPackLookup([this](const QString& id) -> std::optional<PackInfo> {
            const auto found = contents->byId.find(id.toStdString());
            return found == contents->byId.end() ? std::nullopt : std::optional<PackInfo>(found->second);
        });
        model.setKind(kind);
        model.setCatalogue([this] { return contents; });
        model.setPreview([this](const QString& id) { previews << id; });
        model.setState(&state);
        tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    std::shared_ptr<tacta::PackCatalog::Contents> contents;
    tacta::AppState state;
    PackCardsModel model;
    QStringList previews;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(Cards, WelcomeShowsTheFeaturedPacksTheCatalogueHasAndCountsTheRest)
{
    make("switches", {"cream", "holypanda", "topre", "alpaca", "box-jade"});
    EXPECT_EQ(column(model, PackCardsModel::PackIdRole), (QStringList{"cream", "holypanda", "topre"}));
    // Five switches and two fun packs make seven; the three shown are taken off, which leaves 4.
    EXPECT_EQ(model.moreText(), "4 more switches and fun packs are in the system tray later.");
    EXPECT_EQ(column(model, PackCardsModel::SelectedRole), (QStringList{"false", "true", "false"}));
}

TEST_F(Cards, APickMakesTheBaseSwitchAndPlaysItEvenWhenAlreadyChosen)
{
    make("switches", {"cream", "holypanda", "mxblue", "topre"});
    // Counts changes of the choice, not clicks: the second click on cream plays it again but
    // selects nothing new, so the count stays at 1 while previews grows to two.
    QSignalSpy selection(&model, &PackCardsModel::selectionChanged);
    model.activate(0);
    EXPECT_EQ(state.activeBasePack(), "cream");
    EXPECT_EQ(column(model, PackCardsModel::SelectedRole), (QStringList{"true", "false", "false", "false"}));
    EXPECT_EQ(selection.count(), 1);
    model.activate(0);
    EXPECT_EQ(previews, (QStringList{"cream", "cream"}));
    EXPECT_EQ(selection.count(), 1);
}

TEST_F(Cards, WithTwoProfilesAndNoActiveOneTheFirstIsUsed)
{
    make("switches", {"cream", "holypanda"});
    tacta::Profile second = tacta::Profile::makeDefault("holypanda");
    second.id = "work";
    state.setProfiles({state.profiles().first(), second});
    // No profile has this id, so the pick has to fall back to the first one. The second profile
    // keeping holypanda shows that the change is not spread over all of them.
    state.setActiveProfileId("nobody");
    model.activate(0);
    EXPECT_EQ(state.profiles().first().basePack, "cream");
    EXPECT_EQ(state.profiles().last().basePack, "holypanda");
    EXPECT_EQ(column(model, PackCardsModel::SelectedRole), (QStringList{"true", "false"}));
}

TEST_F(Cards, FunPacksGoOnWithSoundAndOffSilentlyAndTheHintFollowsActionAndMeme)
{
    make("fun", {"holypanda"});
    EXPECT_EQ(column(model, PackCardsModel::PackIdRole), (QStringList{"action", "bubbles"}));
    EXPECT_EQ(column(model, PackCardsModel::SoundNamesRole), (QStringList{"", "Pop, Blub, Fizz"}));
    EXPECT_EQ(model.hint(), "Click one, then press Enter.");

    model.activate(1);  // bubbles: on, with sound; not one of the two the hint looks at
    EXPECT_EQ(column(model, PackCardsModel::SelectedRole), (QStringList{"false", "true"}));
    EXPECT_EQ(model.hint(), "Click one, then press Enter.");
    model.activate(0);  // action on
    EXPECT_EQ(model.hint(), "Press Enter to hear it. Click again to take it off.");
    model.activate(0);  // action off, silently
    // Three clicks leave two previews: bubbles on and action on were played, action off was not.
    EXPECT_EQ(previews, (QStringList{"bubbles", "action"}));
    EXPECT_EQ(model.hint(), "Click one, then press Enter.");
}

TEST_F(Cards, LinksOpenTheSettingsAtTheirPage)
{
    make("fun", {"holypanda"});
    // A key waiting to be selected must survive openKeySounds(), so that the settings can open on
    // it.
    state.setPendingKeySelection(std::uint16_t(36));
    model.openKeySounds();
    EXPECT_EQ(state.pendingKeySelection(), std::optional<std::uint16_t>(36));
    EXPECT_EQ(state.settingsTab(), tacta::SettingsTab::Keyboard);
    model.openMySounds();
    EXPECT_EQ(state.settingsTab(), tacta::SettingsTab::MySounds);
    EXPECT_EQ(state.onboardingStep(), tacta::OnboardingStep::Welcome);
}

}  // namespace
