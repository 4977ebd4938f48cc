/*
 * Checks, table by table, the plain functions that fit the tray item to different hosts: matching
 * a watcher's entry, offering the label, choosing the icon style and judging a registration error.
 * They take values and return values, so no bus is needed.
 */
#include "dbus/StatusNotifierHost.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusNotifierHost, AWatchersEntryNamesTheItemInEveryFormHostsUse)
{
    const QStringList names{":1.23", "org.kde.StatusNotifierItem-77-1"};
    // An entry may carry a path after the name, but the name itself has to match whole. ":1.230"
    // starts with ":1.23", so a bare prefix comparison would take another connection's item for
    // ours.
    const struct {
        const char* entry;
        bool ours;
    } cases[] = {
        {":1.23", true},
        {":1.23/StatusNotifierItem", true},         // KDE, xfce4-panel
        {":1.23@/StatusNotifierItem", true},        // GNOME's extension
        {"org.kde.StatusNotifierItem-77-1", true},  // under the well-known name
        {"org.kde.StatusNotifierItem-77-1/StatusNotifierItem", true},
        {":1.230", false},  // another connection
        {":1.2", false},
        {"org.kde.StatusNotifierItem-77-10", false},
        {"org.kde.StatusNotifierItem-771-1", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::entryNamesItem(c.entry, names), c.ours) << c.entry;
    // Two empty strings are equal, yet this must not count as a match.
    EXPECT_FALSE(tacta::entryNamesItem("", {""})) << "an unknown name matches nothing";
}

TEST(StatusNotifierHost, TheLabelIsOfferedAsEachHostCanDrawIt)
{
    using tacta::LabelOffer;
    // Program names are compared whole: the applet's name with "-extra" added falls back to
    // WhenItHasText, as an unknown host does.
    const struct {
        const char* program;
        LabelOffer offer;
    } cases[] = {
        {"notification-area-applet", LabelOffer::Never},  // MATE: in place of the icon
        {"gnome-shell", LabelOffer::Always},              // must be there from the first read
        {"xfce4-panel", LabelOffer::WhenItHasText},
        {"waybar", LabelOffer::WhenItHasText},
        {"plasmashell", LabelOffer::WhenItHasText},
        {"", LabelOffer::WhenItHasText},  // the bus could not say
        {"notification-area-applet-extra", LabelOffer::WhenItHasText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::labelOfferFor(c.program), c.offer) << c.program;
}

TEST(StatusNotifierHost, OnlyAHostThatPaintsOneColourIconsGetsOne)
{
    const struct {
        const char* program;
        bool symbolic;
    } cases[] = {
        {"gnome-shell", true},  // the AppIndicator extension paints it in the top bar's colour
        {"xfce4-panel", false},
        {"plasmashell", false},
        {"lxqt-panel", false},
        {"notification-area-applet", false},
        {"", false},  // the bus could not say
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::takesSymbolicIcon(c.program), c.symbolic) << c.program;
}

TEST(StatusNotifierHost, OnlyAMissingAnswerLeavesTheRegistrationOpen)
{
    // The first three errors mean silence, after which the watcher may still take the item. The
    // others are a definite outcome, so there is nothing left to wait for.
    const struct {
        QDBusError::ErrorType error;
        bool unanswered;
    } cases[] = {
        {QDBusError::NoReply, true},  // QtDBus's own timeout
        {QDBusError::Timeout, true},
        {QDBusError::TimedOut, true},
        {QDBusError::AccessDenied, false},
        {QDBusError::UnknownMethod, false},
        {QDBusError::ServiceUnknown, false},  // the watcher went away
        {QDBusError::Disconnected, false},
        {QDBusError::Failed, false},
        {QDBusError::InvalidArgs, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::registrationUnanswered(c.error), c.unanswered) << QDBusError::errorString(c.error).toStdString();
}

}  // namespace
