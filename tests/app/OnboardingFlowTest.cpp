/*
 * Tests the onboarding tour at two levels: the free functions that work out steps, dots and footer
 * from plain values, then an OnboardingFlow that applies them to an AppState. The rule tests are
 * tables, so a new case is a new row. The flow tests put a step and a key access into the state,
 * call appear(), press buttons through primary(), secondary() or advance(), and read the resulting
 * step back from the state. appear() has to come before the buttons, since it settles which step
 * is shown. A fake clock makes delays pass when a test moves it.
 */
#include "app/OnboardingFlow.h"

#include "app/AppState.h"
#include "app/OnboardingPermissionStep.h"
#include "adapters/input/InputAccessHelper.h"
#include "support/FileContents.h"
#include "support/TempDir.h"
#include "support/FakeClock.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tacta::AppState;
using tacta::BundleLocation;
using tacta::KeyAccess;
using tacta::OnboardingStep;
using Kind = tacta::BundleLocation::Kind;
constexpr auto Install = OnboardingStep::Install;
constexpr auto Welcome = OnboardingStep::Welcome;
constexpr auto Permission = OnboardingStep::Permission;
constexpr auto TryIt = OnboardingStep::TryIt;
constexpr auto MakeItYours = OnboardingStep::MakeItYours;
constexpr auto Finish = OnboardingStep::Finish;

// The order is Install, Welcome, Permission, TryIt, MakeItYours, Finish, and the shorter list
// leaves out Install. The same step therefore sits one index lower in kFive than in kSix, which
// matters when reading the dot rows below.
const QList<OnboardingStep> kSix = tacta::onboardingSteps(true);
const QList<OnboardingStep> kFive = tacta::onboardingSteps(false);

// A mounted copy or one on a removable volume gets the install step although its path is in
// neither folder. For a copy elsewhere the path decides: it has to lie inside one of the given
// folders.
TEST(OnboardingRules, InstallIsOfferedOnlyToADownloadedCopy)
{
    // The last two rows fix what "inside" means: the folder itself does not count, and neither
    // does Téléchargements2, which a bare prefix comparison with Téléchargements would let
    // through.
    const QStringList downloads{"/home/ann/Téléchargements", "/home/ann/Bureau"};
    const struct {
        BundleLocation location;
        const char* path;
        bool listed;
    } cases[] = {
        {{Kind::inApplications, {}}, "/home/ann/Applications/Tacta", false},
        {{Kind::inApplications, {}}, "/usr", false},
        {{Kind::translocated, {}}, "/tmp/.mount_Tacta/usr", true},
        {{Kind::onVolume, "/media/ann/STICK"}, "/media/ann/STICK/tacta", true},
        {{Kind::elsewhere, {}}, "/home/ann/Téléchargements/tacta-0.1.0", true},
        {{Kind::elsewhere, {}}, "/home/ann/Bureau/tacta", true},
        {{Kind::elsewhere, {}}, "/home/ann/Documents/tacta", false},
        {{Kind::elsewhere, {}}, "/home/ann/Téléchargements", false},
        {{Kind::elsewhere, {}}, "/home/ann/Téléchargements2/tacta", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::installStepListed(c.location, QString::fromUtf8(c.path), downloads), c.listed) << c.path;
    EXPECT_EQ(kSix.size(), 6);
    EXPECT_EQ(kFive.first(), Welcome);
    EXPECT_EQ(kFive.size(), 5);
}

// Two steps drop out of the walk by the grant: Permission once access is granted, TryIt while it
// is not. From Welcome with the grant, +1 passes over Permission and lands on TryIt; from
// Permission without it, +1 passes over TryIt and lands on MakeItYours.
TEST(OnboardingRules, AdvanceSkipsByTheGrant)
{
    // An empty result means there is nowhere to go: the walk runs off an end, the starting step is
    // not listed, or the steps that remain are all skipped.
    const struct {
        QList<OnboardingStep> steps;
        OnboardingStep from;
        int delta;
        bool granted;
        std::optional<OnboardingStep> to;
    } cases[] = {
        {kSix, Install, +1, false, Welcome},
        {kSix, Install, -1, false, std::nullopt},
        {kSix, Welcome, +1, false, Permission},
        {kSix, Permission, +1, false, MakeItYours},  // "Not now" skips try-it
        {kSix, MakeItYours, -1, false, Permission},
        {kSix, Welcome, +1, true, TryIt},
        {kSix, TryIt, -1, true, Welcome},
        {kSix, Permission, +1, true, TryIt},
        {kSix, Finish, +1, true, std::nullopt},
        {kSix, MakeItYours, +1, false, Finish},
        {kFive, Welcome, -1, true, std::nullopt},
        {kFive, Install, +1, true, std::nullopt},  // not listed: nothing moves
        {{Welcome, TryIt}, Welcome, +1, false, std::nullopt},  // only skipped steps follow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tacta::stepAfter(c.steps, c.from, c.delta, c.granted), c.to)
            << tacta::rawValue(c.from).toStdString() << c.delta << c.granted;
    }
    // A grant the permission step can take back keeps that step in the walk.
    const struct {
        OnboardingStep from;
        int delta;
        OnboardingStep to;
    } kept[] = {{Welcome, +1, Permission}, {TryIt, -1, Permission}, {Permission, +1, TryIt}, {Permission, -1, Welcome}};
    // The fifth argument says the grant can be taken back. With it Permission is kept in both
    // directions, although the fourth argument says access is granted.
    for (const auto& c : kept)
        EXPECT_EQ(tacta::stepAfter(kSix, c.from, c.delta, true, true), c.to)
            << tacta::rawValue(c.from).toStdString() << c.delta;
}

// The stored step may no longer be listed when the window opens. With kFive, Install moves on to
// Welcome, the next listed step. Where no listed step follows, the result falls back to Welcome,
// which an unfinished first run turns into Install if that is listed.
TEST(OnboardingRules, AppearingNormalisesTheStep)
{
    const struct {
        QList<OnboardingStep> steps;
        OnboardingStep at;
        bool completed;
        OnboardingStep shown;
    } cases[] = {
        {kSix, Welcome, false, Install},      // a first run from a download starts with the move
        {kSix, Welcome, true, Welcome},       // the tour after completion stays on welcome
        {kFive, Install, false, Welcome},     // moved meanwhile: the first listed step after install
        {kFive, Welcome, false, Welcome},
        {kSix, Permission, false, Permission},
        {kFive, Permission, true, Permission},
        {{Install, Welcome}, Finish, false, Install},  // nothing later listed: welcome, then install first
        {{Install, Welcome}, Finish, true, Welcome},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::stepOnAppear(c.steps, c.at, c.completed), c.shown) << tacta::rawValue(c.at).toStdString();
}

TEST(OnboardingRules, DotsShowDoneCurrentWarningAndPending)
{
    using D = tacta::StepDot;
    // Steps before the current one are done, except that Permission and TryIt become warnings when
    // passed without the grant. At MakeItYours in kSix those are the third and fourth dots.
    const struct {
        QList<OnboardingStep> steps;
        OnboardingStep current;
        bool granted;
        QList<D> dots;
    } cases[] = {
        {kSix, Welcome, false, {D::done, D::current, D::pending, D::pending, D::pending, D::pending}},
        {kSix, MakeItYours, false, {D::done, D::done, D::warning, D::warning, D::current, D::pending}},
        {kSix, MakeItYours, true, {D::done, D::done, D::done, D::done, D::current, D::pending}},
        // Opened at permission while granted: its own dot is done.
        {kFive, Permission, true, {D::done, D::done, D::pending, D::pending, D::pending}},
        {kFive, Permission, false, {D::done, D::current, D::pending, D::pending, D::pending}},
        {kFive, TryIt, true, {D::done, D::done, D::current, D::pending, D::pending}},
        // Not listed: counted from the start.
        {kFive, Install, false, {D::pending, D::pending, D::pending, D::pending, D::pending}},
    };
    for (const auto& c : cases) {
        QList<D> dots;
        for (qsizetype i = 0; i < c.steps.size(); ++i)
            dots << tacta::stepDot(c.steps, i, c.current, c.granted);
        EXPECT_EQ(dots, c.dots) << tacta::rawValue(c.current).toStdString() << c.granted;
    }
    // The number is the position among the listed steps, so Welcome is 1 of 5 in one list and 2 of
    // 6 in the other.
    EXPECT_EQ(tacta::stepBarName(kFive, Welcome), "Step 1 of 5: Sound");
    EXPECT_EQ(tacta::stepBarName(kSix, Welcome), "Step 2 of 6: Sound");
    EXPECT_EQ(tacta::stepBarName(kSix, Finish), "Step 6 of 6: Done");
}

TEST(OnboardingRules, FooterButtonsFollowTheStepAndTheGrant)
{
    // Back is off on the first listed step, so Welcome has it in kSix and lacks it in kFive. On
    // Permission the grant swaps one way out for the other: "Not now" goes away as Continue
    // becomes enabled, though Continue is still not prominent there.
    const struct {
        QList<OnboardingStep> steps;
        OnboardingStep step;
        bool granted;
        bool back;
        const char* secondary;
        const char* primary;
        bool enabled;
        bool prominent;
    } cases[] = {
        {kSix, Install, false, false, "Keep it here", "", true, true},
        {kSix, Welcome, false, true, "", "Continue", true, true},
        {kFive, Welcome, false, false, "", "Continue", true, true},
        {kFive, Permission, false, true, "Not now", "Continue", false, false},
        {kFive, Permission, true, true, "", "Continue", true, false},
        {kFive, TryIt, true, true, "", "Continue", true, true},
        {kFive, MakeItYours, true, true, "Skip", "Continue", true, true},
        {kFive, Finish, false, true, "", "Start typing", true, true},
    };
    for (const auto& c : cases) {
        const auto footer = tacta::stepFooter(c.steps, c.step, c.granted);
        SCOPED_TRACE(tacta::rawValue(c.step).toStdString());
        EXPECT_EQ(footer.back, c.back);
        EXPECT_EQ(footer.secondary, c.secondary);
        EXPECT_EQ(footer.primary, c.primary);
        EXPECT_EQ(footer.primaryEnabled, c.enabled);
        EXPECT_EQ(footer.primaryProminent, c.prominent);
    }
}

// Owns the state and the clock that the flow works with. Members are destroyed in reverse order,
// so the tester goes before the flow whose bar it watches, and the flow before the state and
// clock. Keep the declarations in this order.
class Flow : public ::testing::Test {
protected:
    void make(bool installListed)
    {
        flow = std::make_unique<tacta::OnboardingFlow>();
        flow->setScheduler(clock);
        // Captured by value, because the parameter is gone once make() returns while the flow
        // keeps the callback.
        flow->setInstallListed([installListed] { return installListed; });
        // Read through this at the time of the call, so a test may change the member after make().
        flow->setTakeBackOffered([this] { return takeBackOffered; });
        flow->setState(&state);
        // In Fatal mode a broken model contract ends the whole test process instead of failing a
        // single expectation.
        tester = std::make_unique<QAbstractItemModelTester>(flow->bar(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    QStringList barDots() const
    {
        QStringList dots;
        for (int i = 0; i < flow->bar()->rowCount(); ++i)
            dots << flow->bar()->index(i, 0).data(tacta::StepBarModel::DotRole).toString();
        return dots;
    }

    tacta::test::FakeClock clock;
    AppState state;
    bool takeBackOffered = false;
    std::unique_ptr<tacta::OnboardingFlow> flow;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Follows a user who declines both offers: "Keep it here" leaves Install, and "Not now" jumps from
// Permission to MakeItYours. Permission and TryIt stay behind as warnings.
TEST_F(Flow, ADownloadedFirstRunStartsWithInstallAndKeepItHereGoesOn)
{
    make(true);
    state.setKeyAccess(KeyAccess::notAllowed);
    flow->appear();
    EXPECT_TRUE(state.isOnboardingOpen());
    EXPECT_EQ(state.onboardingStep(), Install);
    EXPECT_FALSE(flow->showsBack());
    EXPECT_EQ(flow->secondaryText(), "Keep it here");
    flow->secondary();
    EXPECT_EQ(state.onboardingStep(), Welcome);
    EXPECT_TRUE(flow->showsBack());
    EXPECT_EQ(flow->barName(), "Step 2 of 6: Sound");
    EXPECT_EQ(barDots(), (QStringList{"done", "current", "pending", "pending", "pending", "pending"}));
    flow->primary();
    EXPECT_EQ(state.onboardingStep(), Permission);
    flow->primary();  // disabled without the grant
    EXPECT_EQ(state.onboardingStep(), Permission);
    flow->secondary();  // "Not now"
    EXPECT_EQ(state.onboardingStep(), MakeItYours);
    EXPECT_EQ(barDots(), (QStringList{"done", "done", "warning", "warning", "current", "pending"}));
    flow->disappear();
    EXPECT_FALSE(state.isOnboardingOpen());
}

// The move to TryIt comes about 0.8 seconds after the grant: not yet at 0.79, done at 0.81. In the
// second run the user goes back to Welcome within that time, and the pending move must then leave
// them there.
TEST_F(Flow, TheGrantArrivingOnPermissionMovesToTryItUnlessTheUserLeft)
{
    for (bool leaveFirst : {false, true}) {
        // Each run needs its own state, because the first one ends on TryIt with access granted.
        AppState fresh;
        flow = std::make_unique<tacta::OnboardingFlow>();
        flow->setScheduler(clock);
        flow->setInstallListed([] { return false; });
        flow->setState(&fresh);
        fresh.setKeyAccess(KeyAccess::notAllowed);
        fresh.setOnboardingStep(Permission);
        flow->appear();
        fresh.setKeyAccess(KeyAccess::granted);
        EXPECT_EQ(fresh.onboardingStep(), Permission) << "not at once";
        EXPECT_TRUE(flow->primaryEnabled());
        EXPECT_TRUE(flow->secondaryText().isEmpty());
        if (leaveFirst)
            flow->advance(-1);
        clock.advanceSeconds(0.79);
        EXPECT_EQ(fresh.onboardingStep(), leaveFirst ? Welcome : Permission);
        clock.advanceSeconds(0.02);
        EXPECT_EQ(fresh.onboardingStep(), leaveFirst ? Welcome : TryIt) << leaveFirst;
    }
}

// The automatic move belongs to a grant that arrives while the step is shown. One held before
// appear() starts nothing, and five seconds is far beyond the delay.
TEST_F(Flow, AGrantHeldAtAppearanceOrWithdrawnMovesNothing)
{
    make(false);
    state.setOnboardingStep(Permission);
    state.setKeyAccess(KeyAccess::granted);
    flow->appear();
    clock.advanceSeconds(5);
    EXPECT_EQ(state.onboardingStep(), Permission);
    EXPECT_EQ(barDots().at(1), "done");
    // noKeyboard counts as no grant for the footer, so "Not now" comes back.
    state.setKeyAccess(KeyAccess::noKeyboard);
    clock.advanceSeconds(5);
    EXPECT_EQ(state.onboardingStep(), Permission);
    EXPECT_EQ(flow->secondaryText(), "Not now");
}

// Access the helper granted is taken back on the permission step: while it
// holds, the tour ("Welcome Tour…") walks through that step instead of past it.
TEST_F(Flow, TheTourKeepsThePermissionStepWhileTheHelpersGrantCanBeTakenBack)
{
    // The two granted rows differ in the take-back offer alone and so isolate its effect. In the
    // third row Permission shows up simply because access is missing.
    const struct {
        const char* name;
        KeyAccess access;
        bool takeBackOffered;
        OnboardingStep afterWelcome;
        OnboardingStep backFromTryIt;
    } cases[] = {
        {"granted through the helper", KeyAccess::granted, true, Permission, Permission},
        {"granted otherwise (X11, a group)", KeyAccess::granted, false, TryIt, Welcome},
        {"not granted", KeyAccess::notAllowed, true, Permission, Permission},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState fresh;
        flow = std::make_unique<tacta::OnboardingFlow>();
        flow->setScheduler(clock);
        flow->setInstallListed([] { return false; });
        flow->setTakeBackOffered([&c] { return c.takeBackOffered; });
        flow->setState(&fresh);
        fresh.setKeyAccess(c.access);
        fresh.setHasCompletedOnboarding(true);
        fresh.setOnboardingStep(Welcome);  // the menu's "Welcome Tour…"
        flow->appear();
        flow->primary();
        EXPECT_EQ(fresh.onboardingStep(), c.afterWelcome);
        // Only the first row enters here. It shows that an earlier grant sets off no automatic
        // move even when the step is reached by Continue rather than shown at opening.
        if (c.afterWelcome == Permission && c.access == KeyAccess::granted) {
            // The grant was there before: the step stays for the user to
            // take it back or go on.
            clock.advanceSeconds(5);
            EXPECT_EQ(fresh.onboardingStep(), Permission);
            EXPECT_TRUE(flow->primaryEnabled());
            EXPECT_TRUE(flow->secondaryText().isEmpty());
            flow->primary();
            EXPECT_EQ(fresh.onboardingStep(), TryIt);
        }
        if (c.access == KeyAccess::granted) {
            fresh.setOnboardingStep(TryIt);
            flow->advance(-1);
            EXPECT_EQ(fresh.onboardingStep(), c.backFromTryIt);
        }
        flow->disappear();
    }
}

// A copy without the helpers (this build tree's) showed the sudo command,
// which writes the same rule: the step, with the command that takes it back,
// stays in the tour while that rule is there, both ways.
TEST_F(Flow, TheTourKeepsThePermissionStepWhileThisUsersRuleExistsHelpersOrNot)
{
    // With the revoke helper installed the page would offer its button, and the "command" expected
    // below could not come up, so the test stops here on such a machine.
    ASSERT_FALSE(tacta::InputAccessHelper::isInstalled(tacta::InputAccessHelper::revokeHelperPath()))
        << "needs a copy without the helpers";
    tacta::test::TempDir rules;
    const unsigned me = ::getuid();
    // The true run has to come first: the false run removes the file it wrote, and the ASSERT on
    // that removal fails if there is none.
    for (const bool ruleThere : {true, false}) {
        SCOPED_TRACE(ruleThere ? "this user's rule in place" : "no rule");
        if (ruleThere) {
            tacta::test::writeFile(rules.file(QStringLiteral("70-tacta-input-%1.rules").arg(me)), "# the grant\n");
        } else {
            ASSERT_TRUE(QFile::remove(rules.file(QStringLiteral("70-tacta-input-%1.rules").arg(me))));
        }
        // Another user's rule says nothing about this one.
        tacta::test::writeFile(rules.file(QStringLiteral("70-tacta-input-%1.rules").arg(me + 1)), "# theirs\n");
        AppState fresh;
        flow = std::make_unique<tacta::OnboardingFlow>();
        flow->setScheduler(clock);
        flow->setInstallListed([] { return false; });
        flow->setTakeBackOffered([&] { return tacta::OnboardingFlow::takeBackOfferedFor(me, rules.path()); });
        flow->setState(&fresh);
        fresh.setKeyAccess(KeyAccess::granted);
        fresh.setHasCompletedOnboarding(true);
        fresh.setOnboardingStep(Welcome);
        flow->appear();
        flow->primary();
        EXPECT_EQ(fresh.onboardingStep(), ruleThere ? Permission : TryIt) << "Continue from Sound";
        fresh.setOnboardingStep(TryIt);
        flow->advance(-1);
        EXPECT_EQ(fresh.onboardingStep(), ruleThere ? Permission : Welcome) << "Back from Try it";

        // The page is not told of the scratch folder and offers the command in both runs: granted
        // access without the helper is enough for that.
        tacta::PermissionStepModel page;
        page.setState(&fresh);
        EXPECT_EQ(page.takeBackWayRaw(), "command");
        EXPECT_TRUE(page.revokeCommand().contains(QStringLiteral("70-tacta-input-%1.rules").arg(me)));
        flow->disappear();
    }
}

TEST_F(Flow, FinishStoresTheChoiceCompletesAndCloses)
{
    make(true);
    flow->appear();
    EXPECT_TRUE(flow->launchAtLogin()) << "a first run offers start at login";
    state.setOnboardingStep(Finish);
    EXPECT_EQ(flow->primaryText(), "Start typing");
    flow->setLaunchAtLogin(false);
    // Going back and forth keeps the choice.
    flow->advance(-1);
    flow->advance(+1);
    EXPECT_FALSE(flow->launchAtLogin());
    QSignalSpy closed(flow.get(), &tacta::OnboardingFlow::closeRequested);
    QSignalSpy loginChanges(&state, &AppState::launchAtLoginChanged);
    // The state already holds false at this point, so storing the declined choice changes nothing
    // and no login signal is expected.
    flow->primary();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(loginChanges.count(), 0) << "an unchanged value notifies nobody";
    EXPECT_FALSE(state.launchAtLogin());
    EXPECT_TRUE(state.hasCompletedOnboarding());
    EXPECT_EQ(state.onboardingStep(), Welcome);
    flow->disappear();

    // The tour again: the switch starts from what is set, not from "on".
    auto again = std::make_unique<tacta::OnboardingFlow>();
    again->setScheduler(clock);
    again->setInstallListed([] { return true; });
    again->setState(&state);
    again->appear();
    EXPECT_EQ(state.onboardingStep(), Welcome) << "after completion the tour starts at welcome";
    EXPECT_FALSE(again->launchAtLogin());
    state.setOnboardingStep(Finish);
    again->finish();
    EXPECT_FALSE(state.launchAtLogin());
}

TEST_F(Flow, ClosingWithoutFinishingKeepsTheStep)
{
    make(false);
    flow->appear();
    state.setOnboardingStep(MakeItYours);
    // Destroying the flow has to mark the tour closed by itself, since disappear() is not called
    // here. Unlike finishing, it leaves the step alone, so MakeItYours is still stored.
    flow.reset();
    EXPECT_FALSE(state.isOnboardingOpen());
    EXPECT_FALSE(state.hasCompletedOnboarding());
    EXPECT_EQ(state.onboardingStep(), MakeItYours);
}

}  // namespace
