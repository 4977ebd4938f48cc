/*
 * Checks what the app says when it is silent, by driving AppState through its setters and reading
 * back silenceReason() and statusNotice(). A table of conditions pins which cause wins when
 * several apply: a call before a listed front app, either of them before secure input, and zero
 * volume before secure input while sound is on. The other two tests cover change tracking, once
 * through keepObserving() and once through the statusTextsChanged signal and the property that QML
 * reads.
 */
#include "app/AppState.h"
#include "app/Observation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using tacta::AppState;

namespace {

const QString kCall = QStringLiteral("Muted during call");
const QString kApp = QStringLiteral("Muted in this app");
const QString kVolume = QStringLiteral("Volume is at 0%");
const QString kSecure = QStringLiteral("Silent: secure input is on (the screen is locked or this session is inactive)");

// The defaults describe a state with nothing to report, so a row spells out members only up to the
// last one it changes. The rows are positional: swapping the two neighbouring bools would still
// compile and change what the rows mean.
struct Conditions {
    bool enabled = true;
    double volume = 0.7;
    bool muteOnCall = false;
    bool micInUse = false;
    std::optional<QString> front = std::nullopt;
    QStringList muteInApps = {};
    bool secure = false;
};

struct NoticeCase {
    const char* name;
    Conditions conditions;
    // Kept apart from the notice because only a call or a listed app is a silence reason. Zero
    // volume and secure input appear in the notice alone, with no silence reason.
    std::optional<QString> silenceReason;
    std::optional<QString> notice;
};

TEST(StatusNotice, FirstMatchWins)
{
    const QStringList zoom{QStringLiteral("us.zoom.Zoom")};
    const std::vector<NoticeCase> cases = {
        {"nothing to say", {}, std::nullopt, std::nullopt},
        {"call and muted app together: the call", {true, 0.7, true, true, "us.zoom.Zoom", zoom, true}, kCall, kCall},
        {"microphone in use without muteOnCall", {true, 0.7, false, true}, std::nullopt, std::nullopt},
        {"muteOnCall without a microphone", {true, 0.7, true, false}, std::nullopt, std::nullopt},
        {"front app in the list", {true, 0.7, false, false, "us.zoom.Zoom", zoom}, kApp, kApp},
        {"front app differing only in case", {true, 0.7, false, false, "us.zoom.zoom", zoom}, std::nullopt,
         std::nullopt},
        {"no front app", {true, 0.7, false, false, std::nullopt, zoom}, std::nullopt, std::nullopt},
        {"sound on at 0% with secure input: the volume", {true, 0.0, false, false, {}, {}, true}, std::nullopt,
         kVolume},
        {"sound off at 0% with secure input: secure input", {false, 0.0, false, false, {}, {}, true}, std::nullopt,
         kSecure},
        {"sound off at 0%, no secure input: nothing", {false, 0.0}, std::nullopt, std::nullopt},
        {"silence reason over secure input", {true, 0.7, false, false, "us.zoom.Zoom", zoom, true}, kApp, kApp},
        {"secure input with sound on", {true, 0.5, false, false, {}, {}, true}, std::nullopt, kSecure},
        {"silence reason with sound off", {false, 0.7, true, true}, kCall, kCall},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppState state;
        state.setIsEnabled(c.conditions.enabled);
        state.setVolume(c.conditions.volume);
        state.setMuteOnCall(c.conditions.muteOnCall);
        state.setMicInUse(c.conditions.micInUse);
        state.setFrontAppBundleId(c.conditions.front);
        state.setMuteInApps(c.conditions.muteInApps);
        state.setSecureInputActive(c.conditions.secure);
        EXPECT_EQ(state.silenceReason(), c.silenceReason);
        EXPECT_EQ(state.statusNotice(), c.notice);
    }
}

TEST(StatusNotice, AnObserverReRunsWhenAnInputItConsultedChanges)
{
    AppState state;
    QObject owner;
    std::optional<QString> notice;
    // The lambda runs once on registration, so the count starts at 1; the front app and the list
    // then add one run each, which makes 3.
    auto* loop = tacta::keepObserving(&owner, [&] { notice = state.statusNotice(); });
    state.setFrontAppBundleId(QStringLiteral("zoom"));
    // The re-run arrives as a posted event, so it has to be delivered by hand here. Delivering it
    // before the next change gives each change a run of its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    state.setMuteInApps({QStringLiteral("zoom")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(notice, kApp);
    EXPECT_EQ(loop->runCount(), 3);
}

TEST(StatusNotice, QmlSeesOneSignalForEveryInput)
{
    AppState state;
    int changes = 0;
    QObject::connect(&state, &AppState::statusTextsChanged, [&] { ++changes; });
    state.setMicInUse(true);
    state.setSecureInputActive(true);
    state.setVolume(0.0);
    // Setting the same volume again must not signal, and the key count below is no input to the
    // texts, so five calls give three changes.
    state.setVolume(0.0);
    state.setKeysToday(3);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(state.property("statusNotice").toString(), kVolume);
}

}  // namespace
