#include "dbus/StatusNotifierHost.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusNotifierHost, AWatchersEntryNamesTheItemInEveryFormHostsUse)
{
    const QStringList names{":1.23", "org.kde.StatusNotifierItem-77-1"};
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
    EXPECT_FALSE(tacta::entryNamesItem("", {""})) << "an unknown name matches nothing";
}

TEST(StatusNotifierHost, OnlyHostsSeenDrawingTheLabelInPlaceOfTheIconGetNone)
{
    const struct {
        const char* program;
        bool inPlace;
    } cases[] = {
        {"notification-area-applet", true},  // MATE
        {"gnome-shell", false},
        {"xfce4-panel", false},
        {"waybar", false},
        {"", false},  // the bus could not say: labels as usual
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::hostDrawsLabelInPlaceOfIcon(c.program), c.inPlace) << c.program;
}

}  // namespace
