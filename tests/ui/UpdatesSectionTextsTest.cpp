/*
 * Checks the wording and button rules of the Updates section and of the update window. Most tests
 * call free functions that map a state to text, so a table of inputs covers them. One test drives
 * UpdatesSectionModel against an UpdaterPreview, which stands in for the real updater and counts
 * the checks and installs asked of it.
 */
#include "ui/updates/UpdateWindowTexts.h"
#include "ui/updates/UpdatesSectionModel.h"
#include "ui/updates/UpdatesTexts.h"

#include "UpdaterPreview.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tacta;
using namespace tacta::updates;

namespace {

// A fixed local time, so that "yesterday" and "5 minutes ago" come out the same on any day.
const QDateTime kNow(QDate(2026, 5, 20), QTime(9, 30));

TEST(UpdatesSection, TextsPerUpdaterState)
{
    const QDateTime yesterday = kNow.addDays(-1);
    const struct {
        const char* name;
        // In order: status, whether a check can start, whether installs are automatic, the last
        // check, and the waiting version. The last check shows only while running. A waiting
        // version turns the button into "Restart to Update" and keeps it enabled even when no
        // check can start.
        UpdaterFacts facts;
        const char* autoSubtitle;
        bool switchMoves;
        const char* versionSubtitle;
        const char* button;
        bool buttonEnabled;
    } cases[] = {
        {"in Downloads", {Updater::NotInApplications, false, true, {}, {}},
         "Once Tacta is in ~/Applications.", false, "The version on this computer.", "Check for Updates…", true},
        {"test build", {Updater::TestBuild, false, true, {}, {}},
         "Off in test builds.", false, "The version on this computer.", "Check for Updates…", true},
        {"framework failed", {Updater::Failed, false, true, {}, {}},
         "Not available right now.", false, "The version on this computer.", "Check for Updates…", true},
        {"package manager", {Updater::PackageManaged, false, true, yesterday, {}},
         "Your package manager updates this copy.", false, "The version on this computer.", "Check for Updates…",
         true},
        {"running, never checked", {Updater::Running, true, true, {}, {}},
         "Quietly, while your computer is locked or restarting. Nothing to click.", true, "Not checked yet.",
         "Check for Updates…", true},
        {"running, checking now", {Updater::Running, false, true, yesterday, {}},
         "Quietly, while your computer is locked or restarting. Nothing to click.", true,
         "Last checked yesterday.", "Check for Updates…", false},
        {"running, automatic installs off", {Updater::Running, true, false, kNow.addSecs(-300), {}},
         "Off: use Check for Updates… to look for a new version.", true, "Last checked 5 minutes ago.",
         "Check for Updates…", true},
        {"running, an update waits", {Updater::Running, false, true, yesterday, "2.1"},
         "Version 2.1 is ready and goes in the next time your computer is locked.", true,
         "Last checked yesterday.", "Restart to Update", true},
        {"running, waits, automatic installs off", {Updater::Running, true, false, yesterday, "2.1 (215)"},
         "Off: use Check for Updates… to look for a new version.", true, "Last checked yesterday.",
         "Restart to Update", true},
    };
    // The five functions read the same facts, so one row pins what the section shows together.
    for (const auto& c : cases) {
        EXPECT_EQ(autoInstallSubtitle(c.facts), QString::fromUtf8(c.autoSubtitle)) << c.name;
        EXPECT_EQ(autoInstallEditable(c.facts.status), c.switchMoves) << c.name;
        EXPECT_EQ(versionSubtitle(c.facts, kNow), QString::fromUtf8(c.versionSubtitle)) << c.name;
        EXPECT_EQ(buttonText(c.facts), QString::fromUtf8(c.button)) << c.name;
        EXPECT_EQ(buttonEnabled(c.facts), c.buttonEnabled) << c.name;
    }
}

// An empty version or build becomes a question mark, each on its own.
TEST(UpdatesSection, VersionTitle)
{
    EXPECT_EQ(versionTitle("2.1", "215"), "Tacta 2.1 (215)");
    EXPECT_EQ(versionTitle("2.1", ""), "Tacta 2.1 (?)");
    EXPECT_EQ(versionTitle("", ""), "Tacta ? (?)");
}

// The steps build on each other: the counters of the preview are never reset, so later
// expectations include the earlier calls.
TEST(UpdatesSection, ModelFollowsTheUpdaterAndCallsIt)
{
    UpdaterPreview preview;
    preview.setPlace("running");
    UpdatesSectionModel model("1.0", "100");
    QSignalSpy changed(&model, &UpdatesSectionModel::changed);
    model.setUpdater(preview.updater());
    EXPECT_EQ(model.versionTitle(), "Tacta 1.0 (100)");
    EXPECT_TRUE(model.autoInstallEditable());

    preview.setCanCheck(false);
    EXPECT_FALSE(model.buttonEnabled());
    // The model itself has to refuse, as activate() can be called whatever the button looks like.
    model.activate();
    EXPECT_EQ(preview.checks(), 0) << "a disabled button does nothing";

    preview.setCanCheck(true);
    // Drops the signals from attaching the updater and from the canCheck changes, so they cannot
    // satisfy the count below.
    changed.clear();
    model.activate();
    EXPECT_EQ(preview.checks(), 1);

    model.setInstallsAutomatically(false);
    EXPECT_FALSE(preview.updater()->installsAutomatically());
    // At least one, so that several signals for one change are allowed.
    EXPECT_GE(changed.count(), 1);

    preview.makeWaiting("1.1", "110");
    EXPECT_TRUE(model.showsRestart());
    model.activate();
    EXPECT_EQ(preview.installs(), 1) << "Restart to Update installs at once";
    // Still the one check from before: with an update waiting, activate() installs instead of
    // checking.
    EXPECT_EQ(preview.checks(), 1);

    preview.setPlace("testBuild");
    // Attaches the updater again after the change of place, before the model is asked about it.
    model.setUpdater(preview.updater());
    EXPECT_FALSE(model.autoInstallEditable());
    model.setInstallsAutomatically(false);
    EXPECT_TRUE(preview.updater()->installsAutomatically()) << "the switch cannot move in a test build";
    model.activate();
    // Outside the running state the button stays enabled, because pressing it opens the
    // explanation.
    EXPECT_TRUE(preview.updater()->noticeOpen()) << "pressing explains why updates are off";
    EXPECT_EQ(preview.updater()->noticeTitle(), "Updates are off in this test build");
}

TEST(UpdateWindow, TextsPerSessionState)
{
    // The error text matters only in the Failed state, where an empty one is replaced by a general
    // sentence. In the Found state an empty current version drops the "you have" part.
    const struct {
        UpdateSession::State state;
        const char* current;
        const char* error;
        WindowTexts texts;
    } cases[] = {
        {UpdateSession::Found, "1.0", "",
         {"A new version of Tacta is available", "Tacta 2.1 is out; you have 1.0. Here is what changed."}},
        {UpdateSession::Found, "", "", {"A new version of Tacta is available", "Tacta 2.1 is out. Here is what changed."}},
        {UpdateSession::Downloading, "1.0", "",
         {"Downloading Tacta 2.1…", "Tacta checks the download before it installs anything."}},
        {UpdateSession::Ready, "1.0", "",
         {"Tacta 2.1 is ready to install", "Tacta quits, puts the new version in place and starts again."}},
        {UpdateSession::Failed, "1.0", "The download was not signed by us.",
         {"Tacta couldn't update", "The download was not signed by us."}},
        {UpdateSession::Failed, "1.0", "", {"Tacta couldn't update", "Something went wrong. Please try again later."}},
        {UpdateSession::Idle, "1.0", "", {"Software Update", ""}},
    };
    // The new version is 2.1 in all rows; the state is printed as a number to tell failing rows
    // apart.
    for (const auto& c : cases)
        EXPECT_EQ(windowTexts(c.state, "2.1", c.current, c.error), c.texts) << int(c.state) << c.current;
    EXPECT_EQ(windowTexts(UpdateSession::Ready, "", "1.0", "").title, "Tacta ? is ready to install");
}

TEST(UpdateWindow, Progress)
{
    // A fixed locale, since the decimal sign and unit names would otherwise follow the machine's
    // settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        qint64 received;
        qint64 total;
        const char* text;
        // Runs from 0 to 1, with -1 meaning that the total is unknown and no share can be given.
        double fraction;
    } cases[] = {
        {0, 8200000, "0 bytes of 8.2 MB", 0.0},
        {3400000, 8200000, "3.4 MB of 8.2 MB", 3.4 / 8.2},
        {8200000, 8200000, "8.2 MB of 8.2 MB", 1.0},
        {9000000, 8200000, "8.2 MB of 8.2 MB", 1.0},
        {1500, 0, "1.5 kB", -1},
        {-5, 0, "0 bytes", -1},
    };
    // Received bytes are held within range: 9000000 of 8200000 reads as 8.2 MB and 1.0, and -5
    // reads as 0 bytes. Units are decimal, so 1500 bytes make 1.5 kB.
    for (const auto& c : cases) {
        EXPECT_EQ(progressText(c.received, c.total, english), c.text) << c.received << "/" << c.total;
        EXPECT_DOUBLE_EQ(progressFraction(c.received, c.total), c.fraction) << c.received << "/" << c.total;
    }
}

}  // namespace
