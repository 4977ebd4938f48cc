/*
 * Checks how settings and profiles enter and leave an AppState and how the two write-back loops
 * carry its changes to disk. The plain tests apply values and compare the announced properties or
 * the snapshot. The WriteBack tests arm a loop on the state and a store, change the state, deliver
 * posted work so that the loop runs again, then move a fake clock up to the store's delay and look
 * for the file.
 */
#include "app/AppState.h"
#include "app/WriteBackLoops.h"
#include "model/ProfileStore.h"
#include "model/SettingsStore.h"

#include "FakePacks.h"
#include "NotifyCounter.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using tacta::AppState;
using tacta::Profile;
using tacta::Settings;
using tacta::test::NotifyCounter;

namespace {

// Delivers queued calls to every receiver but leaves other kinds of event in the queue, so a
// loop's posted rerun happens at a point the test chooses.
void runPostedWork()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

Profile settingsProfile(const QString& id, const QString& name, const QString& basePack)
{
    Profile p;
    p.id = id;
    p.name = name;
    p.basePack = basePack;
    return p;
}

// Leaves schemaVersion at its default, since the round-trip test compares the whole struct with a
// snapshot. The active id must name a profile that the test applies.
Settings customSettings()
{
    Settings s;
    s.enabled = false;
    s.volume = 0.25;
    s.activeProfileId = QStringLiteral("work");
    s.activePackId = QStringLiteral("ignored");
    s.keyUpSounds = false;
    s.stereoWidth = 0.1;
    s.keepAudioReady = true;
    s.launchAtLogin = true;
    s.showKeyCount = false;
    s.muteInApps = {QStringLiteral("zoom")};
    s.muteOnCall = true;
    s.outputDeviceUID = QStringLiteral("sink-2");
    s.hasCompletedOnboarding = true;
    s.lastSeenVersion = QStringLiteral("0.9");
    return s;
}

TEST(ApplyingSettings, EqualSettingsTellNobody)
{
    AppState state;
    NotifyCounter counter(&state);
    state.applySettings(Settings{});
    EXPECT_EQ(counter.announced(), QStringList{});
}

TEST(ApplyingSettings, OnlyTheChangedPropertyIsAnnounced)
{
    AppState state;
    NotifyCounter counter(&state);
    Settings settings;
    settings.volume = 0.4;
    settings.activePackId = QStringLiteral("cream");  // not part of the state
    settings.schemaVersion = 7;
    state.applySettings(settings);
    EXPECT_EQ(counter.announced(), QStringList{QStringLiteral("volume")});
}

TEST(ApplyingSettings, EveryFieldReachesItsPropertyAndComesBackInTheSnapshot)
{
    AppState state;
    tacta::test::useFakePacks(state);
    // The profiles go in before the settings, so "work" already names one when the settings make
    // it active.
    state.applyProfiles({settingsProfile(QStringLiteral("default"), QStringLiteral("Default"), QStringLiteral("holypanda")),
                         settingsProfile(QStringLiteral("work"), QStringLiteral("Work"), QStringLiteral("cream"))});
    const Settings applied = customSettings();
    state.applySettings(applied);

    EXPECT_FALSE(state.isEnabled());
    EXPECT_FALSE(state.showKeyCountInMenuBar());
    EXPECT_EQ(state.outputDeviceUID(), std::optional<QString>(QStringLiteral("sink-2")));

    Settings expected = applied;
    // "ignored" is lost on the way: the snapshot takes the pack from profile "work", whose base is
    // "cream".
    expected.activePackId = QStringLiteral("cream");  // the active profile's base pack
    EXPECT_EQ(state.settingsSnapshot(), expected);
}

TEST(SettingsSnapshot, TakesTheFirstProfilesPackWhenTheActiveIdNamesNone)
{
    AppState state;
    state.setProfiles({settingsProfile(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("cream")),
                       settingsProfile(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("box-jade"))});
    // The setter keeps an id that matches neither "a" nor "b". The snapshot passes it on unchanged
    // and only the pack falls back, to "cream" from "a".
    state.setActiveProfileId(QStringLiteral("gone"));
    const Settings snapshot = state.settingsSnapshot();
    EXPECT_EQ(snapshot.activePackId, QStringLiteral("cream"));
    EXPECT_EQ(snapshot.activeProfileId, QStringLiteral("gone"));
    EXPECT_EQ(snapshot.schemaVersion, 1);
}

// The stores are locals of each test, so they are destroyed before the clock, state and folder
// held here.
class WriteBack : public ::testing::Test {
protected:
    QString settingsPath() const { return dir.file(QStringLiteral("settings.json")); }
    QString profilesDir() const { return dir.file(QStringLiteral("profiles")); }

    tacta::test::TempDir dir;
    tacta::test::FakeClock clock;
    AppState state;
    void SetUp() override { tacta::test::useFakePacks(state); }
};

TEST_F(WriteBack, ThreeSettingChangesInOneTurnRunTheSettingsLoopOnceAndTheProfilesLoopNever)
{
    tacta::SettingsStore settingsStore(settingsPath(), clock);
    tacta::ProfileStore profileStore(profilesDir(), clock);
    // Makes the present state the saved baseline, so the loop's first run has nothing to write.
    settingsStore.setLastSaved(state.settingsSnapshot());
    tacta::ObservationLoop* settingsLoop = tacta::armSettingsWriteBack(state, settingsStore);
    tacta::ObservationLoop* profilesLoop = tacta::armProfilesWriteBack(state, profileStore);

    state.setVolume(0.2);
    state.setKeyUpSounds(false);
    state.setMuteInApps({QStringLiteral("zoom")});
    runPostedWork();
    // Arming ran each loop once. The three setters share one posted rerun, which makes 2, and none
    // of them touches what the profiles loop reads.
    EXPECT_EQ(settingsLoop->runCount(), 2);
    EXPECT_EQ(profilesLoop->runCount(), 1);

    // The delay counts from the rerun, as the fake clock stood still until here: nothing at 399
    // ms, the file at 400 ms.
    clock.advance(399ms);
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
    clock.advance(1ms);
    const auto written = settingsStore.read();
    ASSERT_TRUE(written);
    EXPECT_DOUBLE_EQ(written->volume, 0.2);
    EXPECT_FALSE(written->keyUpSounds);
}

TEST_F(WriteBack, AnUnchangedStateIsNotWrittenAgain)
{
    tacta::SettingsStore settingsStore(settingsPath(), clock);
    settingsStore.setLastSaved(state.settingsSnapshot());
    tacta::armSettingsWriteBack(state, settingsStore);
    clock.advance(1s);
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

TEST_F(WriteBack, AProfileEditWritesOnlyThatProfile0_3sLater)
{
    tacta::SettingsStore settingsStore(settingsPath(), clock);
    tacta::ProfileStore profileStore(profilesDir(), clock);
    // The folder is still empty, and loading from it yields a profile with the id "default".
    state.applyProfiles(profileStore.load(QStringLiteral("holypanda")));
    settingsStore.setLastSaved(state.settingsSnapshot());
    tacta::armSettingsWriteBack(state, settingsStore);
    tacta::ObservationLoop* profilesLoop = tacta::armProfilesWriteBack(state, profileStore);
    clock.advance(1s);
    ASSERT_TRUE(QFileInfo::exists(QDir(profilesDir()).filePath(QStringLiteral("default.json"))));

    // The new profile gets the id "work" from its name and becomes the active one, so this single
    // call concerns both stores.
    state.addProfile(QStringLiteral("Work"));
    runPostedWork();
    EXPECT_EQ(profilesLoop->runCount(), 2);
    clock.advance(299ms);
    EXPECT_FALSE(QFileInfo::exists(QDir(profilesDir()).filePath(QStringLiteral("work.json"))));
    clock.advance(1ms);
    EXPECT_TRUE(QFileInfo::exists(QDir(profilesDir()).filePath(QStringLiteral("work.json"))));
    // The new active profile reached the settings too.
    clock.advance(1s);
    // Settings wait 400 ms against 300 ms for profiles, hence the further second before this read.
    EXPECT_EQ(settingsStore.read()->activeProfileId, QStringLiteral("work"));
}

TEST_F(WriteBack, AnActiveIdThatNamesNoProfileIsRepairedAndStored)
{
    tacta::SettingsStore settingsStore(settingsPath(), clock);
    Settings stored;
    stored.activeProfileId = QStringLiteral("vanished");
    // The baseline holds the vanished id, so the repaired state differs from it and arming alone
    // leads to a write.
    settingsStore.setLastSaved(stored);
    state.applySettings(stored);
    // Applying profiles replaces an active id that matches none of them, unlike
    // setActiveProfileId, which keeps it.
    state.applyProfiles({settingsProfile(QStringLiteral("default"), QStringLiteral("Default"), QStringLiteral("holypanda"))});
    EXPECT_EQ(state.activeProfileId(), QStringLiteral("default"));
    tacta::armSettingsWriteBack(state, settingsStore);
    clock.advance(1s);
    EXPECT_EQ(settingsStore.read()->activeProfileId, QStringLiteral("default"));
}

TEST_F(WriteBack, TheLoopsEndWithTheirStores)
{
    auto settingsStore = std::make_unique<tacta::SettingsStore>(settingsPath(), clock);
    tacta::armSettingsWriteBack(state, *settingsStore);
    // No time has passed since arming, so a write still waiting must go with the store as well;
    // the missing file at the end covers both cases.
    settingsStore.reset();
    state.setVolume(0.1);
    runPostedWork();  // must not touch the store that is gone
    clock.advance(1s);
    EXPECT_FALSE(QFileInfo::exists(settingsPath()));
}

}  // namespace
