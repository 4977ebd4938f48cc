/*
 * Tests the Updater's decisions without a real update framework: whether this copy may update
 * itself, when a ready update is installed, and what the user is told after checking by hand. Rig
 * builds an Updater around fakes for the framework, the quiet moments and the clock, with its
 * settings open to the test. Calls run both ways: the Updater drives FakeFramework, and the tests
 * play the framework's part by calling the delegate that the Updater registered. The framework is
 * made inside start(), so what it should report at launch has to be set before that call, and its
 * pointer used only after it.
 */
#include "app/Updater.h"

#include "support/FakeClock.h"
#include "support/LogCapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace tacta;
using tacta::test::FakeClock;

// The framework as the Updater sees it, recording what it is asked.
class FakeFramework final : public UpdateFramework {
public:
    // Set by the Updater through setDelegate(); tests call it directly to report updates, aborts
    // and finished cycles.
    UpdateDelegate* delegate = nullptr;
    std::optional<UpdateError> startError;
    bool checks = true;
    bool downloads = true;
    bool canCheck = true;
    bool inSession = false;
    QDateTime lastCheck;
    int windowChecks = 0;
    int informationChecks = 0;
    // Records each setter call in order, as "checks=1" or "downloads=0". Tests that change the
    // fields directly leave no entry, which lets them imitate a framework that changed by itself.
    QStringList pushes;
    UpdateSession windowSession;

    void setDelegate(UpdateDelegate* d) override { delegate = d; }
    std::optional<UpdateError> start() override { return startError; }
    bool automaticallyChecks() const override { return checks; }
    void setAutomaticallyChecks(bool on) override
    {
        checks = on;
        pushes << QStringLiteral("checks=%1").arg(on);
    }
    bool automaticallyDownloads() const override { return downloads; }
    void setAutomaticallyDownloads(bool on) override
    {
        downloads = on;
        pushes << QStringLiteral("downloads=%1").arg(on);
    }
    bool canCheckForUpdates() const override { return canCheck; }
    QDateTime lastCheckDate() const override { return lastCheck; }
    bool sessionInProgress() const override { return inSession; }
    void checkForUpdates() override { ++windowChecks; }
    void checkForUpdateInformation() override { ++informationChecks; }
    // Build numbers are compared as integers, so "150" sorts below "200" and "215" above it. Text
    // that is not a number would count as 0, so the tests must use numeric builds.
    int compareVersions(const QString& a, const QString& b) const override
    {
        return a.toInt() < b.toInt() ? -1 : (a.toInt() > b.toInt() ? 1 : 0);
    }
    UpdateSession* session() override { return &windowSession; }
};

// Offers the two ways the Updater learns that nobody is looking: it can ask for lockState() at any
// time, and it is told by the quietMoment signal. The two are independent here, so fire() does not
// change the state.
class FakeQuiet final : public QuietMomentSource {
public:
    SessionLockState state;
    SessionLockState lockState() const override { return state; }
    void fire() { Q_EMIT quietMoment(); }
};

// One Updater with its fakes; `place` picks where the copy lies.
struct Rig {
    explicit Rig(const QString& place = QStringLiteral("/home/ann/Applications/Tacta"), bool builtIn = true,
                 QString supportEmail = {})
    {
        UpdaterEnvironment env;
        env.updatesBuiltIn = builtIn;
        env.bundlePath = place;
        env.home = QStringLiteral("/home/ann");
        env.removableMounts = {QStringLiteral("/media/ann/STICK")};
        env.userFolders = {QStringLiteral("/home/ann/Downloads"), QStringLiteral("/home/ann/Desktop")};
        // Called from start(), not from the constructor, and only for a copy that may update
        // itself. It captures the Rig, so a Rig must stay where it was built.
        env.makeFramework = [this]() -> std::unique_ptr<UpdateFramework> {
            auto made = std::make_unique<FakeFramework>();
            // Copied at this moment; changing the start values on the Rig later has no effect on a
            // framework already made.
            made->startError = startError;
            made->checks = startChecks;
            made->downloads = startDownloads;
            // Keeps a plain pointer for the tests while ownership passes to the Updater.
            fw = made.get();
            return made;
        };
        env.shortVersion = QStringLiteral("2.0");
        env.bundleVersion = QStringLiteral("200");
        env.supportEmail = std::move(supportEmail);
        env.webSiteHost = QStringLiteral("tacta.example.org");
        env.quietMoments = &quiet;
        env.bringToFront = [this] { ++fronts; };
        env.scheduler = &clock;
        updater = std::make_unique<Updater>(std::move(env));
        // Reads the flag when asked, so a test can change busy after start() and the next decision
        // sees it.
        updater->setIsBusy([this] { return busy; });
    }

    // The framework reports an update ready; counts the installs it is asked for.
    void ready(const QString& display = QStringLiteral("2.1"), const QString& build = QStringLiteral("215"))
    {
        // The install callback only counts. The update therefore stays waiting and the process
        // goes on, which lets tests see whether a second attempt is made.
        fw->delegate->willInstallOnQuit({display, build}, [this] { ++installs; });
    }

    FakeClock clock;
    FakeQuiet quiet;
    std::optional<UpdateError> startError;
    bool startChecks = true;
    bool startDownloads = true;
    bool busy = false;
    int installs = 0;
    int fronts = 0;
    // Null until start() has made a framework, and valid only as long as the updater lives.
    FakeFramework* fw = nullptr;
    // Declared last so that it is destroyed first, while the clock and the quiet source it points
    // to still exist.
    std::unique_ptr<Updater> updater;
};

TEST(Updater, StatusFollowsWhereTheCopyLies)
{
    struct Case {
        const char* place;
        bool builtIn;
        Updater::Status status;
        bool frameworkMade;
    };
    // A build without updates is a test build wherever it lies, so that is decided before the
    // place. The folder need not be Applications: ~/Tools also runs, while Downloads, Desktop, a
    // removable mount and a temporary mount do not. System folders are left to the package
    // manager.
    const Case cases[] = {
        {"/home/ann/Applications/Tacta", true, Updater::Running, true},
        {"/home/ann/Tools/Tacta", true, Updater::Running, true},
        {"/home/ann/Downloads/Tacta", true, Updater::NotInApplications, false},
        {"/home/ann/Desktop/tacta-2.0", true, Updater::NotInApplications, false},
        {"/media/ann/STICK/Tacta", true, Updater::NotInApplications, false},
        {"/tmp/.mount_Tacta12/usr", true, Updater::NotInApplications, false},
        {"/usr/lib/tacta", true, Updater::PackageManaged, false},
        {"/opt/tacta", true, Updater::PackageManaged, false},
        {"/home/ann/Applications/Tacta", false, Updater::TestBuild, false},
        {"/home/ann/Downloads/Tacta", false, Updater::TestBuild, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Rig rig(QString::fromUtf8(c.place), c.builtIn);
        // Before start() nothing about the place has been looked at, so every copy reports the
        // same status.
        EXPECT_EQ(rig.updater->status(), Updater::TestBuild);
        rig.updater->start();
        EXPECT_EQ(rig.updater->status(), c.status);
        // Copies that may not update themselves must not create a framework at all, since it could
        // begin checking on its own.
        EXPECT_EQ(rig.fw != nullptr, c.frameworkMade);
        rig.updater->start();  // runs once
        EXPECT_EQ(rig.updater->status(), c.status);
    }
}

// The option and a key are both needed. Whitespace alone does not count as a key, and a key does
// not help when the option is off.
TEST(Updater, ABuildWithoutTheReleaseKeyIsATestBuild)
{
    const struct {
        bool option;
        const char* key;
        bool builtIn;
    } cases[] = {
        {true, "RWQf6LRCGA9i53mlYecO4IzT51TGPpvWucNSCh1CBM0QTaLn73Y7GFO3", true},
        {true, "", false},
        {true, " \n", false},
        {false, "RWQf6LRCGA9i53mlYecO4IzT51TGPpvWucNSCh1CBM0QTaLn73Y7GFO3", false},
        {false, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::updatesBuiltIn(c.option, c.key), c.builtIn) << c.option << " '" << c.key << "'";
}

TEST(Updater, AFrameworkThatDoesNotStartIsLoggedAndFailed)
{
    test::LogCapture log;
    Rig rig;
    // Has to be set before start(), which is when the factory hands it to the framework.
    rig.startError =
        UpdateError{QStringLiteral("org.example.net"), 7, QStringLiteral("anyone may change /tmp"), {}, {}};
    rig.updater->start();
    EXPECT_EQ(rig.updater->status(), Updater::Failed);
    // Why, too: a copy in a shared folder is told apart from a build without a key.
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("updates/The update framework did not start: org.example.net 7: anyone may change /tmp")))
        << log.lines().join(u'\n').toStdString();
    // A failed start is not shown by itself in this test; the user hears of it on asking, with the
    // same title as a check that failed.
    rig.updater->checkByHand();
    EXPECT_EQ(rig.updater->noticeTitle(), QStringLiteral("Tacta couldn't check for updates"));
    EXPECT_EQ(rig.updater->noticeMessage(), QStringLiteral("Please try again later. "));
}

TEST(Updater, ExplainsWhyItCannotCheck)
{
    struct Case {
        const char* place;
        bool builtIn;
        const char* email;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"/home/ann/Downloads/Tacta", true, "", "Tacta updates itself from ~/Applications",
         "Move Tacta into ~/Applications, and it will keep itself up to date quietly."},
        {"/home/ann/Applications/Tacta", false, "", "Updates are off in this test build",
         "Only Tacta downloaded from tacta.example.org updates itself."},
        {"/usr/lib/tacta", true, "", "Your package manager updates Tacta",
         "This copy came with your system's packages. It gets new versions with your other system updates."},
    };
    // None of these copies has a framework, so the notice comes from the status alone and no check
    // is attempted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Rig rig(QString::fromUtf8(c.place), c.builtIn, QString::fromUtf8(c.email));
        rig.updater->start();
        QSignalSpy notices(rig.updater.get(), &Updater::noticeChanged);
        rig.updater->checkByHand();
        EXPECT_TRUE(rig.updater->noticeOpen());
        EXPECT_EQ(rig.updater->noticeTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(rig.updater->noticeMessage(), QString::fromUtf8(c.message));
        rig.updater->closeNotice();
        EXPECT_FALSE(rig.updater->noticeOpen());
        // Closing also clears the texts, so an old title cannot show up in the next notice.
        EXPECT_TRUE(rig.updater->noticeTitle().isEmpty());
    }
}

TEST(Updater, StartReadsTheFrameworksChoiceWithoutPushingItBack)
{
    struct Case {
        bool checks, downloads, expected;
    };
    // The single choice is on only if the framework both checks and downloads. A mixed pair such
    // as checks on and downloads off reads as off.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        Rig rig;
        rig.startChecks = c.checks;
        rig.startDownloads = c.downloads;
        rig.updater->start();
        EXPECT_EQ(rig.updater->installsAutomatically(), c.expected);
        // Reading a mixed pair must leave it as it is; writing the combined value back would
        // overwrite a setting that the user never touched here.
        EXPECT_TRUE(rig.fw->pushes.isEmpty()) << rig.fw->pushes.join(u' ').toStdString();
    }
}

TEST(Updater, AssigningTheChoicePushesOnlyWhatDiffers)
{
    Rig before;
    // There is no framework yet, so the choice is only remembered; the call must not reach for
    // one.
    before.updater->setInstallsAutomatically(false);  // nothing to push to yet
    EXPECT_FALSE(before.updater->installsAutomatically());

    Rig rig;
    rig.startDownloads = false;
    rig.updater->start();
    rig.updater->setInstallsAutomatically(true);
    // Checks were on already, so only downloads is pushed.
    EXPECT_EQ(rig.fw->pushes, QStringList{QStringLiteral("downloads=1")});
    rig.fw->pushes.clear();
    // An equal assignment still brings a framework that drifted back in line.
    rig.fw->checks = false;
    // Watches for a signal that must not come: the Updater's own value stays true, and only the
    // framework is corrected.
    QSignalSpy changed(rig.updater.get(), &Updater::installsAutomaticallyChanged);
    rig.updater->setInstallsAutomatically(true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(rig.fw->pushes, QStringList{QStringLiteral("checks=1")});
    rig.fw->pushes.clear();
    rig.updater->setInstallsAutomatically(false);
    // Both were on, so both are switched off, checks first.
    EXPECT_EQ(rig.fw->pushes, (QStringList{QStringLiteral("checks=0"), QStringLiteral("downloads=0")}));
}

TEST(Updater, MirrorsCanCheckAndLastChecked)
{
    Rig rig;
    rig.updater->start();
    EXPECT_TRUE(rig.updater->canCheck());
    EXPECT_FALSE(rig.updater->lastChecked().isValid());
    rig.fw->canCheck = false;
    // Assigning the fake's field tells nobody, so the test sends the signal that a framework would
    // send with the change.
    Q_EMIT rig.fw->canCheckForUpdatesChanged();
    EXPECT_FALSE(rig.updater->canCheck());
    const QDateTime when = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00Z"), Qt::ISODate);
    rig.fw->lastCheck = when;
    Q_EMIT rig.fw->lastCheckDateChanged();
    EXPECT_EQ(rig.updater->lastChecked(), when);
}

TEST(Updater, WaitingVersionKeepsTwoBuildsOfOneVersionApart)
{
    struct Case {
        const char* display;
        const char* build;
        const char* waiting;
    };
    // The running copy is 2.0, build 200. Version 2.1 differs by name and needs no more; a waiting
    // 2.0 would look like the running one, so its build is added.
    const Case cases[] = {{"2.1", "215", "2.1"}, {"2.0", "215", "2.0 (215)"}};
    for (const Case& c : cases) {
        Rig rig;
        rig.updater->start();
        rig.ready(QString::fromUtf8(c.display), QString::fromUtf8(c.build));
        EXPECT_EQ(rig.updater->waitingVersion(), QString::fromUtf8(c.waiting));
    }
}

TEST(Updater, QuietMomentsInstallOnlyWhenAllowed)
{
    struct Case {
        const char* name;
        bool automatic;
        bool busy;
        bool waiting;
        int installs;
    };
    // The first row meets every condition and installs; each of the others takes away just one, so
    // a failing row names the condition that was ignored.
    const Case cases[] = {
        {"waiting, automatic, idle", true, false, true, 1},
        {"automatic install off", false, false, true, 0},
        {"welcome open", true, true, true, 0},
        {"nothing waits", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.updater->start();
        rig.updater->setInstallsAutomatically(c.automatic);
        rig.busy = c.busy;
        if (c.waiting)
            rig.ready();
        // Fired after the rest is set up, because a quiet moment is judged at the time it comes
        // and not saved for later.
        rig.quiet.fire();
        EXPECT_EQ(rig.installs, c.installs);
    }
}

TEST(Updater, TwoQuietMomentsWithinAMinuteStartOneInstall)
{
    test::LogCapture log;
    Rig rig;
    rig.updater->start();
    rig.ready();
    rig.quiet.fire();
    // Ten seconds after the first attempt the second moment is ignored, as an install may still be
    // under way.
    rig.clock.advanceSeconds(10);
    rig.quiet.fire();
    EXPECT_EQ(rig.installs, 1);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("updates/Installing 2.1 at a quiet moment")));
    // Now 61 seconds have passed since the first attempt. It is taken as having come to nothing,
    // so the update that still waits is tried again.
    rig.clock.advanceSeconds(51);
    rig.quiet.fire();
    EXPECT_EQ(rig.installs, 2);
}

TEST(Updater, AnUpdateReadyWhileNobodyLooksGoesInAtOnce)
{
    struct Case {
        const char* name;
        SessionLockState state;
        bool automatic;
        bool busy;
        int installs;
    };
    // The first three rows each differ in one flag from {false, false, true}, the state with
    // someone at the screen. Any one of them is enough to show that nobody is looking.
    const Case cases[] = {
        {"screen locked", {true, false, true}, true, false, 1},
        {"display asleep", {false, true, true}, true, false, 1},
        {"another user in front", {false, false, false}, true, false, 1},
        {"someone at the screen", {false, false, true}, true, false, 0},
        {"locked, automatic install off", {true, false, true}, false, false, 0},
        {"locked, welcome open", {true, false, true}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.updater->start();
        rig.updater->setInstallsAutomatically(c.automatic);
        rig.busy = c.busy;
        // Must be set before ready(): the state is asked for when the update is reported, and no
        // quiet moment is fired in this test.
        rig.quiet.state = c.state;
        rig.ready();
        EXPECT_EQ(rig.installs, c.installs);
    }
}

TEST(Updater, RestartToUpdateIgnoresTheChoiceAndTheWelcome)
{
    test::LogCapture log;
    Rig rig;
    rig.updater->start();
    // With no update waiting the request does nothing, and it is not kept either: the later
    // ready() installs nothing by itself.
    rig.updater->restartToUpdate();
    EXPECT_EQ(rig.installs, 0);  // nothing waits
    rig.updater->setInstallsAutomatically(false);
    // Automatic installs are off and the welcome is open. Either would stop an install at a quiet
    // moment, but here the user asked for it.
    rig.busy = true;
    rig.ready();
    rig.updater->restartToUpdate();
    // A second request while the first is under way must not start another install.
    rig.updater->restartToUpdate();
    EXPECT_EQ(rig.installs, 1);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("updates/Installing 2.1 now (asked in Settings)")));
    // An abort lets the next try go ahead at once.
    rig.fw->delegate->didAbort({kUpdateErrorDomain, updateError::installFailed, {}, {}, {}});
    // The clock has not moved since the last attempt, so it is the abort that clears the way and
    // not the passing of time.
    rig.updater->restartToUpdate();
    EXPECT_EQ(rig.installs, 2);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("updates/Update stopped: %1 %2")
                                         .arg(kUpdateErrorDomain)
                                         .arg(updateError::installFailed)));
}

TEST(Updater, AnAbortForNoUpdateIsNotLogged)
{
    test::LogCapture log;
    Rig rig;
    rig.updater->start();
    // Finding nothing new ends a check in the ordinary way, so it must not look like a failure in
    // the log.
    rig.fw->delegate->didAbort({kUpdateErrorDomain, updateError::noUpdateFound, {}, {}, {}});
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("Update stopped"))) << line.toStdString();
}

TEST(Updater, ScheduledChecksWaitForTheWelcome)
{
    Rig rig;
    rig.updater->start();
    for (const bool busy : {false, true}) {
        rig.busy = busy;
        // The answer is a refusal: no value means the check may go ahead, and an error says why it
        // may not. Checks the user asked for pass even while the welcome is open.
        EXPECT_FALSE(rig.fw->delegate->mayPerformCheck(CheckKind::userWithWindow));
        EXPECT_FALSE(rig.fw->delegate->mayPerformCheck(CheckKind::informationOnly));
        const auto scheduled = rig.fw->delegate->mayPerformCheck(CheckKind::scheduled);
        // Only the scheduled kind depends on busy, so a refusal is expected exactly when busy is
        // true.
        EXPECT_EQ(scheduled.has_value(), busy);
        if (scheduled) {
            EXPECT_EQ(scheduled->domain, QStringLiteral("org.tacta.Tacta.updates"));
            EXPECT_EQ(scheduled->code, 1);
            EXPECT_EQ(scheduled->description, QStringLiteral("The welcome is open."));
        }
    }
}

TEST(Updater, CheckByHandWhileSomethingIsGoingOn)
{
    Rig rig(QStringLiteral("/home/ann/Applications/Tacta"), true, QStringLiteral("help@tacta.example.org"));
    rig.updater->start();

    // The framework is occupied but shows no session, so there is nothing to bring forward and a
    // notice asks for patience. No second check may be started.
    rig.fw->canCheck = false;
    rig.updater->checkByHand();
    EXPECT_EQ(rig.updater->noticeTitle(), QStringLiteral("Tacta is checking for updates"));
    EXPECT_EQ(rig.updater->noticeMessage(), QStringLiteral("This takes a moment. Try again in a few seconds."));
    EXPECT_EQ(rig.fw->informationChecks, 0);

    rig.fw->canCheck = true;
    // A session is already under way, so the framework is asked to show its window instead of
    // being sent a quiet information check.
    rig.fw->inSession = true;
    rig.updater->checkByHand();
    EXPECT_EQ(rig.fw->windowChecks, 1);
    EXPECT_EQ(rig.fw->informationChecks, 0);
    // Both checks so far must have brought the app forward, or the answer could open behind other
    // windows. More calls than that do no harm.
    EXPECT_GE(rig.fronts, 2);

    // The session is still marked as in progress, yet the waiting update now decides what is said.
    rig.ready();
    for (const bool automatic : {true, false}) {
        // The text has to follow the choice, because it tells when the update goes in: at the next
        // lock with automatic installs, otherwise at quit or restart.
        rig.updater->setInstallsAutomatically(automatic);
        rig.updater->checkByHand();
        EXPECT_EQ(rig.updater->noticeTitle(), QStringLiteral("Tacta 2.1 is ready"));
        EXPECT_EQ(rig.updater->noticeMessage(),
                  automatic ? QStringLiteral("It goes in quietly the next time your computer is locked. To have it "
                                             "now, use Restart to Update in Tacta Settings → General.")
                            : QStringLiteral("It goes in the next time Tacta quits or your computer restarts. To "
                                             "have it now, use Restart to Update in Tacta Settings → General."));
    }
}

TEST(Updater, ReportsWhatACheckByHandFound)
{
    enum class Outcome { found, notFound, failed };
    struct Case {
        const char* name;
        Outcome outcome;
        std::optional<QString> latest;
        std::optional<NoUpdateReason> reason;
        int errorCode;
        // Whether the framework's own window is opened. Each row expects either that window or a
        // notice, not both.
        bool window;
        const char* title;
        const char* message;
    };
    const QString upToDate = QStringLiteral("You're up to date!");
    // The running build is 200. A latest build of 215 opens the window if it was skipped or no
    // reason is given, since the user can still take it. If the system or processor cannot run it,
    // the user is told that this is the newest version, as nothing can be installed.
    const Case cases[] = {
        {"found", Outcome::found, {}, {}, 0, true, "", ""},
        {"on the latest", Outcome::notFound, QStringLiteral("200"), NoUpdateReason::onLatestVersion, 1001, false,
         "You're up to date!", "Tacta 2.0 is the newest version."},
        {"newer than the feed", Outcome::notFound, QStringLiteral("150"), NoUpdateReason::onNewerThanLatest, 1001,
         false, "You're up to date!", "Tacta 2.0 is the newest version."},
        {"skipped the newest", Outcome::notFound, QStringLiteral("215"), NoUpdateReason::skippedVersion, 1001, true,
         "", ""},
        {"newer without reason", Outcome::notFound, QStringLiteral("215"), std::nullopt, 1001, true, "", ""},
        {"system too old", Outcome::notFound, QStringLiteral("215"), NoUpdateReason::systemTooOld, 1001, false,
         "You're up to date!", "Tacta 2.0 is the newest version."},
        {"system too new", Outcome::notFound, QStringLiteral("215"), NoUpdateReason::systemTooNew, 1001, false,
         "You're up to date!", "Tacta 2.0 is the newest version."},
        {"other processor", Outcome::notFound, QStringLiteral("215"), NoUpdateReason::architectureNotSupported,
         1001, false, "You're up to date!", "Tacta 2.0 is the newest version."},
        {"no latest item", Outcome::notFound, std::nullopt, NoUpdateReason::unknown, 1001, false,
         "You're up to date!", "Tacta 2.0 is the newest version."},
        {"feed unreachable", Outcome::failed, {}, {}, updateError::feedUnreachable, false,
         "Tacta couldn't check for updates", "Please try again later. If it keeps happening, write to us at "
                                             "help@tacta.example.org."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(QStringLiteral("/home/ann/Applications/Tacta"), true, QStringLiteral("help@tacta.example.org"));
        rig.updater->start();
        // A check by hand first only asks for information; the window or the notice follows once
        // the cycle has finished.
        rig.updater->checkByHand();
        ASSERT_EQ(rig.fw->informationChecks, 1);
        UpdateDelegate* d = rig.fw->delegate;
        std::optional<UpdateError> error;
        if (c.outcome == Outcome::found) {
            d->didFindValidUpdate({QStringLiteral("2.1"), QStringLiteral("215")});
        } else {
            error = UpdateError{kUpdateErrorDomain, c.errorCode, {}, c.latest, c.reason};
            // A feed that cannot be reached is reported only by the end of the cycle, so the
            // failure has to be recognised from the error passed there.
            if (c.outcome == Outcome::notFound)
                d->didNotFindUpdate(*error);
        }
        // The decision is made here and not in the find callbacks, which merely record what was
        // seen.
        d->didFinishCycle(CheckKind::informationOnly, error);
        EXPECT_EQ(rig.fw->windowChecks, c.window ? 1 : 0);
        EXPECT_EQ(rig.updater->noticeOpen(), !c.window);
        EXPECT_EQ(rig.updater->noticeTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(rig.updater->noticeMessage(), QString::fromUtf8(c.message));
        // A cycle of another kind, or a second report, changes nothing.
        rig.updater->closeNotice();
        // The first finish used up the request, so a repeated one has nothing to answer and must
        // not reopen the notice that was just closed.
        d->didFinishCycle(CheckKind::informationOnly, error);
        d->didFinishCycle(CheckKind::scheduled, error);
        EXPECT_FALSE(rig.updater->noticeOpen());
    }
}

TEST(Updater, NotFoundOutsideAByHandCheckIsIgnored)
{
    Rig rig;
    rig.updater->start();
    UpdateDelegate* d = rig.fw->delegate;
    // Had this skipped version been remembered, the check below would open the window, as it does
    // for a skipped version found by hand. Results that come before the user asks must not carry
    // over.
    d->didNotFindUpdate({kUpdateErrorDomain, 1001, {}, QStringLiteral("215"), NoUpdateReason::skippedVersion});
    d->didFindValidUpdate({QStringLiteral("2.1"), QStringLiteral("215")});
    rig.updater->checkByHand();
    // Carries neither a latest version nor a reason, so the answer can rest only on what this
    // check reported, which is nothing newer.
    d->didFinishCycle(CheckKind::informationOnly, UpdateError{kUpdateErrorDomain, 1001, {}, {}, {}});
    EXPECT_EQ(rig.fw->windowChecks, 0);
    EXPECT_EQ(rig.updater->noticeTitle(), QStringLiteral("You're up to date!"));
}

// Both notices have the same text, so the title cannot tell a replaced notice from one left open.
// The signal count can: one opening alone would not give three changes.
TEST(Updater, ASecondNoticeReplacesTheFirst)
{
    Rig rig(QStringLiteral("/home/ann/Downloads/Tacta"));
    rig.updater->start();
    QSignalSpy notices(rig.updater.get(), &Updater::noticeChanged);
    rig.updater->checkByHand();
    rig.updater->checkByHand();
    EXPECT_TRUE(rig.updater->noticeOpen());
    EXPECT_EQ(rig.updater->noticeTitle(), QStringLiteral("Tacta updates itself from ~/Applications"));
    EXPECT_GE(notices.count(), 3);  // opened, closed, opened again
}

}  // namespace
