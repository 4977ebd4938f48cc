/*
 * Checks which change signals AppState sends: a table pairs each compared property with a write
 * that keeps its initial value and one that changes it, and a NotifyCounter attached to the state
 * records what was announced. The table drives two tests, one with a fresh state per row and one
 * that sends all rows through a single state. The remaining tests cover list comparison, refused
 * numbers, properties that announce every write, initial values, and the text and variant forms
 * that views use.
 */
#include "app/AppState.h"

#include "NotifyCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using tacta::AppState;
using tacta::OnboardingStep;
using tacta::OutputDevice;
using tacta::Profile;
using tacta::Settings;
using tacta::SettingsTab;
using tacta::StatsData;
using tacta::UserSound;
using tacta::test::NotifyCounter;

namespace {

// One row per property. writeEqual has to write what a fresh AppState already holds, so a changed
// default in AppState needs a changed row here. alsoAnnounced stays null unless the same write
// sends a second signal, as hasAccessibility does with keyAccess.
struct WriteCase {
    const char* property;
    std::function<void(AppState&)> writeEqual;
    std::function<void(AppState&)> writeOther;
    // A property announced with it, as its other form.
    const char* alsoAnnounced = nullptr;
};

// The duration is fixed, so two sounds built here differ only in the id and name passed in.
UserSound sound(const QString& id, const QString& name)
{
    UserSound s;
    s.id = id;
    s.name = name;
    s.durationMs = 300;
    return s;
}

// Gives a default profile with one override whose volume is the only variable part. Two calls with
// the same volume build separate but equal profiles, which is what the list comparison test needs.
Profile profileWithVolume(double volume)
{
    Profile p = Profile::makeDefault(QStringLiteral("holypanda"));
    p.overrides.insert(QStringLiteral("36"), tacta::KeyOverride{QStringLiteral("user:A"), {}, volume});
    return p;
}

// Built on the first call and shared after that. The lambdas capture nothing and act only on the
// state they are given, so the rows can be replayed on any number of states.
const std::vector<WriteCase>& writeCases()
{
    // Several optionals go from nullopt to a value that is easily mistaken for none:
    // pendingKeySelection gets key code 0 and launchAtLoginProblem a default QString. Both have to
    // count as changes, so a setter must compare the optionals themselves and not a fallback such
    // as value_or(0).
    static const std::vector<WriteCase> cases = {
        {"isEnabled", [](AppState& s) { s.setIsEnabled(true); }, [](AppState& s) { s.setIsEnabled(false); }},
        {"volume", [](AppState& s) { s.setVolume(0.7); }, [](AppState& s) { s.setVolume(0.0); }},
        {"activeProfileId", [](AppState& s) { s.setActiveProfileId(QStringLiteral("default")); },
         [](AppState& s) { s.setActiveProfileId(QStringLiteral("work")); }},
        {"keyUpSounds", [](AppState& s) { s.setKeyUpSounds(true); }, [](AppState& s) { s.setKeyUpSounds(false); }},
        {"stereoWidth", [](AppState& s) { s.setStereoWidth(0.7); }, [](AppState& s) { s.setStereoWidth(1.0); }},
        {"keepAudioReady", [](AppState& s) { s.setKeepAudioReady(false); },
         [](AppState& s) { s.setKeepAudioReady(true); }},
        {"showKeyCountInMenuBar", [](AppState& s) { s.setShowKeyCountInMenuBar(true); },
         [](AppState& s) { s.setShowKeyCountInMenuBar(false); }},
        {"launchAtLogin", [](AppState& s) { s.setLaunchAtLogin(false); }, [](AppState& s) { s.setLaunchAtLogin(true); }},
        {"launchAtLoginProblem", [](AppState& s) { s.setLaunchAtLoginProblem(std::nullopt); },
         [](AppState& s) { s.setLaunchAtLoginProblem(QString()); }},
        {"muteInApps", [](AppState& s) { s.setMuteInApps({}); },
         [](AppState& s) { s.setMuteInApps({QStringLiteral("org.gnome.Terminal")}); }},
        {"muteOnCall", [](AppState& s) { s.setMuteOnCall(false); }, [](AppState& s) { s.setMuteOnCall(true); }},
        {"outputDeviceUID", [](AppState& s) { s.setOutputDeviceUID(std::nullopt); },
         [](AppState& s) { s.setOutputDeviceUID(QStringLiteral("")); }},
        {"hasCompletedOnboarding", [](AppState& s) { s.setHasCompletedOnboarding(false); },
         [](AppState& s) { s.setHasCompletedOnboarding(true); }},
        {"lastSeenVersion", [](AppState& s) { s.setLastSeenVersion(std::nullopt); },
         [](AppState& s) { s.setLastSeenVersion(QStringLiteral("1.0")); }},
        {"profiles", [](AppState& s) { s.setProfiles({Profile::makeDefault(QStringLiteral("holypanda"))}); },
         [](AppState& s) { s.setProfiles({Profile::makeDefault(QStringLiteral("cream"))}); }},
        {"packProblem", [](AppState& s) { s.setPackProblem(std::nullopt); },
         [](AppState& s) { s.setPackProblem(QStringLiteral("Missing")); }},
        {"userSoundsVersion", [](AppState& s) { s.setUserSoundsVersion(0); }, [](AppState& s) { s.setUserSoundsVersion(1); }},
        {"userSounds", [](AppState& s) { s.setUserSounds({}); },
         [](AppState& s) { s.setUserSounds({sound(QStringLiteral("A"), QStringLiteral("Clap"))}); }},
        {"hasAccessibility", [](AppState& s) { s.setHasAccessibility(true); },
         [](AppState& s) { s.setHasAccessibility(false); }, "keyAccess"},
        {"secureInputActive", [](AppState& s) { s.setSecureInputActive(false); },
         [](AppState& s) { s.setSecureInputActive(true); }},
        {"frontAppBundleId", [](AppState& s) { s.setFrontAppBundleId(std::nullopt); },
         [](AppState& s) { s.setFrontAppBundleId(QStringLiteral("firefox")); }},
        {"micInUse", [](AppState& s) { s.setMicInUse(false); }, [](AppState& s) { s.setMicInUse(true); }},
        {"isRecordingOwnSound", [](AppState& s) { s.setIsRecordingOwnSound(false); },
         [](AppState& s) { s.setIsRecordingOwnSound(true); }},
        {"outputDevices", [](AppState& s) { s.setOutputDevices({}); },
         [](AppState& s) { s.setOutputDevices({OutputDevice{1, QStringLiteral("sink"), QStringLiteral("Speakers")}}); }},
        {"keysToday", [](AppState& s) { s.setKeysToday(0); }, [](AppState& s) { s.setKeysToday(5); }},
        {"streak", [](AppState& s) { s.setStreak(0); }, [](AppState& s) { s.setStreak(2); }},
        {"stats", [](AppState& s) { s.setStats(StatsData{}); },
         [](AppState& s) {
             // Only one field departs from the default, so the setter has to compare the contents
             // of the struct to see the change.
             StatsData d;
             d.bestWPM = 80;
             s.setStats(d);
         }},
        {"settingsTab", [](AppState& s) { s.setSettingsTab(SettingsTab::Sounds); },
         [](AppState& s) { s.setSettingsTab(SettingsTab::Stats); }},
        {"pendingKeySelection", [](AppState& s) { s.setPendingKeySelection(std::nullopt); },
         [](AppState& s) { s.setPendingKeySelection(std::uint16_t(0)); }},
        {"onboardingStep", [](AppState& s) { s.setOnboardingStep(OnboardingStep::Welcome); },
         [](AppState& s) { s.setOnboardingStep(OnboardingStep::Permission); }},
        {"isOnboardingOpen", [](AppState& s) { s.setIsOnboardingOpen(false); },
         [](AppState& s) { s.setIsOnboardingOpen(true); }},
    };
    return cases;
}

// Each row makes three writes: the equal one must stay silent, the other one must announce exactly
// the expected names, and repeating it must add nothing.
TEST(AppStateNotifications, AnEqualWriteTellsNobodyAndAChangeTellsItsOwnObserversOnce)
{
    for (const WriteCase& c : writeCases()) {
        SCOPED_TRACE(c.property);
        // A new state for each row puts back the initial values that writeEqual relies on, and
        // keeps one row's writes out of the next.
        AppState state;
        NotifyCounter counter(&state);
        c.writeEqual(state);
        EXPECT_EQ(counter.announced(), QStringList{});
        c.writeOther(state);
        QStringList expected{QString::fromLatin1(c.property)};
        // Both lists are sorted before they are compared, so the order in which a property and its
        // second form are announced does not matter.
        if (c.alsoAnnounced)
            expected << QString::fromLatin1(c.alsoAnnounced);
        expected.sort();
        QStringList announced = counter.announced();
        announced.sort();
        EXPECT_EQ(announced, expected);
        // The counter keeps its earlier entries, so an unchanged list proves that this second, now
        // equal, write was silent.
        c.writeOther(state);
        announced = counter.announced();
        announced.sort();
        EXPECT_EQ(announced, expected);
    }
}

// Runs all rows on one state. The count of 1 per name also shows that no row sets off the signal
// of another, for instance that replacing the profiles leaves activeProfileId unannounced.
TEST(AppStateNotifications, EveryChangeSignalOfTheStateIsCovered)
{
    AppState state;
    NotifyCounter counter(&state);
    for (const WriteCase& c : writeCases())
        c.writeOther(state);
    // The opener and the queue have no row in the table because an equal write announces them too.
    // Here they get the values a fresh state already has and still add one signal each.
    state.setWindowOpener(nullptr);
    state.setPendingWindowActions({});
    // 32 compared properties plus the two that always announce.
    EXPECT_EQ(counter.announced().size(), 34);
    // The 34 come from 31 rows, keyAccess as the second signal of hasAccessibility, and the two
    // writes above. A new row raises the number.
    for (const QString& name : counter.announced())
        EXPECT_EQ(counter.count(name), 1) << name.toStdString();
}

TEST(AppStateNotifications, ListsCompareElementByElement)
{
    AppState state;
    state.setProfiles({profileWithVolume(0.4)});
    state.setOutputDevices({OutputDevice{1, QStringLiteral("a"), QStringLiteral("A")}});
    state.setUserSounds({sound(QStringLiteral("A"), QStringLiteral("Clap"))});
    // Attached only after the lists are filled, so the set-up writes are not counted.
    NotifyCounter counter(&state);

    // These lists are built anew with equal contents, so silence here means that the setters
    // compare values down to the volume inside a profile's override.
    state.setProfiles({profileWithVolume(0.4)});
    state.setOutputDevices({OutputDevice{1, QStringLiteral("a"), QStringLiteral("A")}});
    state.setUserSounds({sound(QStringLiteral("A"), QStringLiteral("Clap"))});
    EXPECT_EQ(counter.announced(), QStringList{});

    // Each list keeps its length and differs in one detail: the override volume goes from 0.4 to
    // 0.5, the first field of the device from 1 to 2, and the sound gets another name.
    state.setProfiles({profileWithVolume(0.5)});
    state.setOutputDevices({OutputDevice{2, QStringLiteral("a"), QStringLiteral("A")}});
    state.setUserSounds({sound(QStringLiteral("A"), QStringLiteral("Clap 2"))});
    // The names are expected in alphabetical order, not in the order of the writes above.
    EXPECT_EQ(counter.announced(),
              (QStringList{QStringLiteral("outputDevices"), QStringLiteral("profiles"), QStringLiteral("userSounds")}));
}

// A NaN is unequal even to itself, so an equality check alone would take each NaN write as a
// change, store it and announce it. The setters therefore have to turn such values down before
// they compare.
TEST(AppStateNotifications, NonFiniteVolumesAndWidthsAreRefused)
{
    AppState state;
    NotifyCounter counter(&state);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        state.setVolume(bad);
        state.setStereoWidth(bad);
    }
    // Six writes, three per property, leave no announcement, and both values stay at their initial
    // 0.7.
    EXPECT_EQ(counter.announced(), QStringList{});
    EXPECT_DOUBLE_EQ(state.volume(), 0.7);
    EXPECT_DOUBLE_EQ(state.stereoWidth(), 0.7);
}

// Nothing is compared for these two: the second write equals the first and is announced all the
// same, which gives a count of 2 for each.
TEST(AppStateNotifications, TheOpenerAndTheQueueAnnounceEveryWrite)
{
    AppState state;
    NotifyCounter counter(&state);
    state.setWindowOpener(nullptr);
    state.setWindowOpener(nullptr);
    state.setPendingWindowActions({});
    state.setPendingWindowActions({});
    EXPECT_EQ(counter.count(QStringLiteral("windowOpener")), 2);
    EXPECT_EQ(counter.count(QStringLiteral("pendingWindowActions")), 2);
}

// The writeEqual column of the table depends on such defaults. When one changes here, for example
// the volume of 0.7, its row has to change with it.
TEST(AppStateNotifications, InitialValues)
{
    AppState state;
    EXPECT_TRUE(state.isEnabled());
    EXPECT_DOUBLE_EQ(state.volume(), 0.7);
    EXPECT_EQ(state.activeProfileId(), QStringLiteral("default"));
    EXPECT_DOUBLE_EQ(state.stereoWidth(), 0.7);
    EXPECT_TRUE(state.showKeyCountInMenuBar());
    EXPECT_TRUE(state.hasAccessibility());
    EXPECT_EQ(state.profiles(), QList<Profile>{Profile::makeDefault(QStringLiteral("holypanda"))});
    EXPECT_EQ(state.settingsTab(), SettingsTab::Sounds);
    EXPECT_EQ(state.onboardingStep(), OnboardingStep::Welcome);
    EXPECT_EQ(state.stats(), StatsData{});
    EXPECT_FALSE(state.windowOpener());
    EXPECT_TRUE(state.pendingWindowActions().isEmpty());
}

// Goes through QObject::property and setProperty, where an optional is a QVariant and a page is
// its raw text. An optional without a value reads as an invalid QVariant, and writing an invalid
// QVariant clears it again.
TEST(AppStateNotifications, QmlFormsOfOptionalsAndPages)
{
    AppState state;
    EXPECT_FALSE(state.property("outputDeviceUID").isValid());
    state.setProperty("outputDeviceUID", QStringLiteral("sink-1"));
    EXPECT_EQ(state.outputDeviceUID(), std::optional<QString>(QStringLiteral("sink-1")));
    state.setProperty("outputDeviceUID", QVariant());
    EXPECT_EQ(state.outputDeviceUID(), std::nullopt);

    state.setProperty("settingsTab", QStringLiteral("mySounds"));
    EXPECT_EQ(state.settingsTab(), SettingsTab::MySounds);
    state.setProperty("settingsTab", QStringLiteral("MySounds"));  // no such page
    EXPECT_EQ(state.settingsTab(), SettingsTab::MySounds);

    // A plain integer is converted to the 16-bit key code that the property stores.
    state.setProperty("pendingKeySelection", 36);
    EXPECT_EQ(state.pendingKeySelection(), std::optional<std::uint16_t>(36));
    // The largest 16-bit value is 65535. A bare cast would wrap 70000 to 70000 - 65536 = 4464 and
    // select that key, so the range has to be checked before the conversion. The earlier selection
    // of 36 stays.
    state.setProperty("pendingKeySelection", 70000);  // not a key code: ignored
    EXPECT_EQ(state.pendingKeySelection(), std::optional<std::uint16_t>(36));

    state.setProperty("onboardingStep", QStringLiteral("tryIt"));
    EXPECT_EQ(state.onboardingStep(), OnboardingStep::TryIt);
}

// The raw texts are the names that views write to settingsTab, so they are pinned here together
// with the order of kAllSettingsTabs.
TEST(SettingsTabs, RawValuesRoundTripAndUnknownTextsGiveNone)
{
    QStringList raws;
    for (SettingsTab tab : tacta::kAllSettingsTabs) {
        raws << tacta::rawValue(tab);
        EXPECT_EQ(tacta::settingsTabFromRawValue(tacta::rawValue(tab)), tab);
    }
    EXPECT_EQ(raws, (QStringList{"sounds", "keyboard", "mySounds", "stats", "general"}));
    // The lookup respects case: "Sounds" and "mysounds" give nullopt although "sounds" and
    // "mySounds" are pages.
    for (const char* bad : {"", "Sounds", "mysounds", "about"})
        EXPECT_EQ(tacta::settingsTabFromRawValue(QString::fromLatin1(bad)), std::nullopt) << bad;
}

// Steps are compared with <, so the order of the enumerators carries meaning. Install comes before
// Welcome even though a fresh state starts at Welcome.
TEST(OnboardingSteps, ComeInOrder)
{
    EXPECT_LT(OnboardingStep::Install, OnboardingStep::Welcome);
    EXPECT_LT(OnboardingStep::Welcome, OnboardingStep::Permission);
    EXPECT_LT(OnboardingStep::MakeItYours, OnboardingStep::Finish);
    for (OnboardingStep step : tacta::kAllOnboardingSteps)
        EXPECT_EQ(tacta::onboardingStepFromRawValue(tacta::rawValue(step)), step);
}

}  // namespace
