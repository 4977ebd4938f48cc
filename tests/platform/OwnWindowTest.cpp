#include "platform/OwnWindow.h"

#include <QHash>

#include <gtest/gtest.h>

namespace tacta {
namespace {

constexpr uint32_t kOwnPid = 4242;
constexpr uint32_t kPortalPid = 777;

// Windows as an X server would tell of them: 10 is ours, 20 the portal's
// chooser over it, 21 the chooser's "replace?" question, 30 another program.
const QHash<uint32_t, WindowTies> kWindows = {
    {10, {kOwnPid, std::nullopt}},
    {11, {kOwnPid, 30u}},  // our dialog over another program's window
    {20, {kPortalPid, 10u}},
    {21, {kPortalPid, 20u}},
    {22, {std::nullopt, 10u}},  // a dialog that names no process
    {30, {555u, std::nullopt}},
    {31, {555u, 30u}},
    {32, {555u, 32u}},  // transient for itself
    {40, {555u, 41u}},  // a loop of two
    {41, {555u, 40u}},
    {50, {kPortalPid, 99u}},  // transient for a window that is gone
    {60, {555u, 61u}},        // a chain of nine windows down to ours
    {61, {555u, 62u}},
    {62, {555u, 63u}},
    {63, {555u, 64u}},
    {64, {555u, 65u}},
    {65, {555u, 66u}},
    {66, {555u, 67u}},
    {67, {555u, 10u}},
    {70, {555u, 0u}},  // transient for the root, as some programs say it
};

TEST(OwnWindowRule, OursAreThisProcesssWindowsAndTheDialogsShownForThem)
{
    int reads = 0;
    const auto ties = [&reads](uint32_t window) {
        ++reads;
        return kWindows.value(window);
    };
    const struct {
        const char* name;
        uint32_t window;
        bool ours;
    } cases[] = {
        {"a window of this process", 10, true},
        {"our dialog over another program", 11, true},
        {"the portal's chooser over our window", 20, true},
        {"the chooser's own question", 21, true},
        {"a dialog over ours without a process", 22, true},
        {"another program's window", 30, false},
        {"another program's dialog over its own window", 31, false},
        {"a window transient for itself", 32, false},
        {"a loop of two windows", 40, false},
        {"a dialog of a window that is gone", 50, false},
        {"a chain longer than any real one", 60, false},
        {"transient for the root", 70, false},
        {"no window", 0, false},
    };
    for (const auto& c : cases) {
        reads = 0;
        EXPECT_EQ(isOwnWindow(c.window, kOwnPid, ties), c.ours) << c.name;
        EXPECT_LE(reads, 8) << c.name << ": read past the step limit";
    }
}

}  // namespace
}  // namespace tacta
