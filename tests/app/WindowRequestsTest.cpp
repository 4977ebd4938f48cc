/*
 * Checks how window requests travel through AppState to whatever opener is installed, and what
 * happens to them while there is none. The recording opener writes down each identifier together
 * with the tab or step the state holds at that moment, so one string shows both that a window
 * opened and that the state was set first. NotifyCounter is attached after the setup steps, so it
 * counts just the change notices of the calls under test.
 */
#include "app/AppState.h"

#include "NotifyCounter.h"

#include <gtest/gtest.h>

#include <memory>

using tacta::AppState;
using tacta::OnboardingStep;
using tacta::SettingsTab;
using tacta::test::NotifyCounter;

namespace {

class RecordingOpener final : public tacta::WindowOpener {
public:
    explicit RecordingOpener(AppState& state) : m_state(state) {}
    void openWindow(const QString& identifier) override
    {
        // What the window would show when it opens.
        QString line = identifier;
        // Read at opening time: had the tab been set after opening, switching from Stats to
        // Keyboard would record "settings:stats" instead of "settings:keyboard".
        if (identifier == tacta::window::kSettings)
            line += u':' + m_state.settingsTabRaw();
        if (identifier == tacta::window::kOnboarding)
            line += u':' + m_state.onboardingStepRaw();
        opened << line;
    }
    QStringList opened;

private:
    AppState& m_state;
};

class WindowRequests : public ::testing::Test {
protected:
    void installOpener() { state.setWindowOpener(opener); }

    AppState state;
    // Must stay declared after state, since its initialiser binds a reference to it. Nothing is
    // installed until a test calls installOpener().
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>(state);
};

TEST_F(WindowRequests, WithoutAnOpenerNothingOpensOnceItIsThereTheSameCallOpens)
{
    // Dropped rather than queued: after the opener arrives, the list holds one "about", not two.
    state.openWindow(tacta::window::kAbout);
    EXPECT_TRUE(opener->opened.isEmpty());
    installOpener();
    state.openWindow(tacta::window::kAbout);
    EXPECT_EQ(opener->opened, QStringList{QStringLiteral("about")});
}

TEST_F(WindowRequests, QueuedRequestsRunOnceInOrder)
{
    state.requestWindow([this] { state.openWindow(tacta::window::kWhatsNew); });
    state.requestWindow([this] { state.showOnboarding(OnboardingStep::Permission); });
    EXPECT_EQ(state.pendingWindowActions().size(), 2);
    EXPECT_TRUE(opener->opened.isEmpty());

    installOpener();
    // Attached after both requests, so the notices of queueing them are not counted.
    NotifyCounter counter(&state);
    state.runPendingWindowActions();
    EXPECT_EQ(opener->opened, (QStringList{"whats-new", "onboarding:permission"}));
    EXPECT_TRUE(state.pendingWindowActions().isEmpty());
    // One notice for the whole batch of two actions, not one for each.
    EXPECT_EQ(counter.count("pendingWindowActions"), 1);

    state.runPendingWindowActions();  // nothing left; still announced
    EXPECT_EQ(opener->opened.size(), 2);
    EXPECT_EQ(counter.count("pendingWindowActions"), 2);
}

TEST_F(WindowRequests, ARequestWithAnOpenerOpensAtOnce)
{
    installOpener();
    NotifyCounter counter(&state);
    state.requestWindow([this] { state.openWindow(tacta::window::kWhatsNew); });
    EXPECT_EQ(opener->opened, QStringList{"whats-new"});
    EXPECT_EQ(counter.count("pendingWindowActions"), 0);
}

TEST_F(WindowRequests, OpenSettingsWithoutATabKeepsThePage)
{
    installOpener();
    state.setSettingsTab(SettingsTab::Stats);
    NotifyCounter counter(&state);
    state.openSettings();
    // Naming the tab already shown opens the window again but must not announce a change.
    state.openSettings(SettingsTab::Stats);
    EXPECT_EQ(counter.count("settingsTab"), 0);
    state.openSettings(SettingsTab::Keyboard);
    EXPECT_EQ(opener->opened, (QStringList{"settings:stats", "settings:stats", "settings:keyboard"}));
    EXPECT_EQ(counter.count("settingsTab"), 1);
}

TEST_F(WindowRequests, ShowOnboardingWithTheCurrentStepOpensWithoutAStepChange)
{
    installOpener();
    NotifyCounter counter(&state);
    // A new AppState already stands at Welcome, so the window opens with no step notice.
    state.showOnboarding(OnboardingStep::Welcome);
    EXPECT_EQ(opener->opened, QStringList{"onboarding:welcome"});
    EXPECT_EQ(counter.count("onboardingStep"), 0);
}

TEST_F(WindowRequests, TheLatestOpenerWins)
{
    installOpener();
    auto second = std::make_shared<RecordingOpener>(state);
    state.setWindowOpener(second);
    state.openWindow(tacta::window::kAbout);
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_EQ(second->opened, QStringList{"about"});
}

}  // namespace
