// When Tacta's icon counts as out of the tray, and what happens to the menu
// window then: the rules alone.
#include "ui/menu/TrayOutlook.h"

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::menu;

namespace {

// Runs two tables of cases through plain functions, with no bus or window involved. The first
// turns what is known of the tray into an outlook; the second turns an outlook, together with what
// has been shown so far, into the next step. The names here only make failures of the first table
// readable.
const char* nameOf(TrayOutlook outlook)
{
    // Without a default label, a compiler that checks enum switches can point out an outlook that
    // has no name here.
    switch (outlook) {
    case TrayOutlook::InTray:
        return "in the tray";
    case TrayOutlook::Waiting:
        return "waiting";
    case TrayOutlook::Gone:
        return "gone";
    }
    return "?";
}

TEST(TrayOutlookTest, ATrayIsGoneOnlyWhenNoneCanStillTakeTheIcon)
{
    using R = SniRegistration;
    struct Case {
        const char* name;
        // The registration comes first, then whether a tray was there and went away, then whether
        // the grace for its return has run out. With no registration, only true, false still
        // waits; a watcher that has been asked is waited for even past the grace.
        TraySight sight;
        TrayOutlook outlook;
    };
    const Case cases[] = {
        {"started with no watcher on the bus", {R::None, false, false}, TrayOutlook::Gone},
        {"started, the watcher asked, no answer yet", {R::Asked, false, false}, TrayOutlook::Waiting},
        {"the watcher took the icon", {R::Taken, false, false}, TrayOutlook::InTray},
        {"the watcher refused the icon", {R::Refused, false, false}, TrayOutlook::Gone},
        {"the watcher did not answer in time", {R::Unanswered, false, false}, TrayOutlook::Gone},
        {"the tray went away a moment ago", {R::None, true, false}, TrayOutlook::Waiting},
        {"the tray went away and stayed away", {R::None, true, true}, TrayOutlook::Gone},
        {"a restarted panel is back and answering slowly, past the grace", {R::Asked, true, true}, TrayOutlook::Waiting},
        {"a restarted panel took the icon again", {R::Taken, true, false}, TrayOutlook::InTray},
        {"a slow watcher lists the icon after all", {R::Taken, true, true}, TrayOutlook::InTray},
        {"a restarted panel refused it", {R::Refused, true, false}, TrayOutlook::Gone},
        {"a restarted panel did not answer in time", {R::Unanswered, true, false}, TrayOutlook::Gone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trayOutlook(c.sight), c.outlook) << c.name << ": " << nameOf(trayOutlook(c.sight));
}

TEST(TrayOutlookTest, OnlyTheWindowOpenedForWantOfATrayClosesWhenTheIconIsBack)
{
    struct Case {
        const char* name;
        TrayOutlook outlook;
        // Keeps the fallback to a single time: Gone gives FallBack while this is false and Nothing
        // once it is true.
        bool fellBack;
        // Decides whether a returning icon closes the window. With InTray, NoTray leads to
        // ShowIconAndCloseWindow, while User leads to ShowIcon and leaves the user's window alone.
        WindowCause window;
        TrayStep step;
    };
    const Case cases[] = {
        {"icon back, the window opened because there was no tray", TrayOutlook::InTray, true, WindowCause::NoTray,
         TrayStep::ShowIconAndCloseWindow},
        {"icon back, the user opened the window", TrayOutlook::InTray, true, WindowCause::User, TrayStep::ShowIcon},
        {"icon back, no window", TrayOutlook::InTray, true, WindowCause::None, TrayStep::ShowIcon},
        {"icon taken at the start", TrayOutlook::InTray, false, WindowCause::None, TrayStep::ShowIcon},
        {"waiting for a tray", TrayOutlook::Waiting, false, WindowCause::None, TrayStep::Nothing},
        {"waiting with the window open", TrayOutlook::Waiting, true, WindowCause::NoTray, TrayStep::Nothing},
        {"gone, not yet shown another way", TrayOutlook::Gone, false, WindowCause::None, TrayStep::FallBack},
        {"gone, already shown another way", TrayOutlook::Gone, true, WindowCause::NoTray, TrayStep::Nothing},
        {"gone, the user's window open", TrayOutlook::Gone, true, WindowCause::User, TrayStep::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trayStep(c.outlook, c.fellBack, c.window), c.step) << c.name;
}

}  // namespace
