/*
 * Tests the models behind three onboarding pages: moving the application, granting keyboard access
 * and trying the keys out. Pure functions are checked by tables, and the models run with injected
 * movers, requesters, restarters and a fake clock, so that nothing is really moved, asked or
 * waited for. The permission model joins the access held in AppState with its own record of what
 * was asked and answered, and its phase decides texts and buttons. The two command tests go
 * further and run the generated shell text in a scratch folder, with its paths and udevadm
 * replaced first.
 */
#include "app/OnboardingInstallStep.h"
#include "app/OnboardingPermissionStep.h"
#include "app/OnboardingTryIt.h"

#include "app/AppState.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

using tacta::AppState;
using tacta::KeyAccess;
using tacta::PermissionPhase;
using Request = tacta::PermissionStepModel::RequestResult;

// Dots and spaces are stripped from both ends of the error before the sentence gets its own full
// stop, while dots inside it stay. " ..Read-only file system. . " becomes "Read-only file system",
// and "v1.2 is newer" keeps its dot.
TEST(InstallStep, FailureTextEndsWithOneFullStop)
{
    const struct {
        const char* error;
        const char* shown;
    } cases[] = {
        {"Permission denied", "Couldn't move it: Permission denied. Drag Tacta to ~/Applications in your file manager instead."},
        {"No space left on device.", "Couldn't move it: No space left on device. Drag Tacta to ~/Applications in your file manager instead."},
        {" ..Read-only file system. . ", "Couldn't move it: Read-only file system. Drag Tacta to ~/Applications in your file manager instead."},
        {"v1.2 is newer", "Couldn't move it: v1.2 is newer. Drag Tacta to ~/Applications in your file manager instead."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::moveFailureText(QString::fromUtf8(c.error)), QString::fromUtf8(c.shown));
}

TEST(InstallStep, AlreadyThereStaysAfterALaterFailure)
{
    tacta::InstallStepModel model;
    // The three outcomes of a move in turn: not moved and no error means a copy is already there,
    // not moved with an error is a failure, and moved without an error is a success. Each move()
    // call uses up one entry, so a fourth call would read past the end.
    std::vector<tacta::MoveResult> results{{false, std::nullopt}, {false, QString("Disk full.")}, {true, std::nullopt}};
    std::size_t next = 0;
    model.setMover([&] { return results[next++]; });
    model.move();
    EXPECT_TRUE(model.alreadyThere());
    EXPECT_TRUE(model.errorText().isEmpty());
    model.move();
    EXPECT_TRUE(model.alreadyThere());
    EXPECT_TRUE(model.errorText().startsWith("Couldn't move it: Disk full. Drag")) << model.errorText().toStdString();
    model.move();
    EXPECT_TRUE(model.errorText().isEmpty()) << "a new try clears the old error";
}

TEST(InstallStep, AnInstalledCopyThatCouldNotRestartIsNotCalledAFailedMove)
{
    tacta::InstallStepModel model;
    // Moved together with an error text means that the copy is in place and only the restart
    // failed. The flag therefore decides which text is shown: with true the message goes to
    // restartText(), with false to errorText().
    model.setMover([] { return tacta::MoveResult{true, QString("Tacta couldn't restart from /home/ann/Applications/Tacta")}; });
    model.move();
    EXPECT_TRUE(model.errorText().isEmpty()) << model.errorText().toStdString();
    EXPECT_EQ(model.restartText(), tacta::movedButNotRestartedText());
    EXPECT_FALSE(model.alreadyThere());
    // A later real failure says so, and the restart text goes.
    model.setMover([] { return tacta::MoveResult{false, QString("Disk full")}; });
    model.move();
    EXPECT_TRUE(model.restartText().isEmpty());
    EXPECT_TRUE(model.errorText().startsWith("Couldn't move it: Disk full.")) << model.errorText().toStdString();
}

// Only a removable volume is ejected after the move; a download in a folder
// stays where it is, and the step says so.
TEST(InstallStep, SaysWhatBecomesOfTheCopyThatRunsNow)
{
    using Kind = tacta::BundleLocation::Kind;
    EXPECT_TRUE(tacta::afterMoveText(Kind::onVolume).contains("ejects")) << tacta::afterMoveText(Kind::onVolume).toStdString();
    for (const Kind from : {Kind::elsewhere, Kind::translocated, Kind::inApplications}) {
        const QString text = tacta::afterMoveText(from);
        EXPECT_FALSE(text.contains("eject")) << int(from) << ": " << text.toStdString();
        EXPECT_TRUE(text.contains("stays where it is")) << int(from) << ": " << text.toStdString();
    }
    // The running copy (a build folder) is in no removable volume.
    EXPECT_EQ(tacta::InstallStepModel().afterMoveText(), tacta::afterMoveText(Kind::elsewhere));
}

// The permission step speaks of Wayland where keys are read from the devices;
// an X11 session that holds a grant is told that it hears keys without it.
TEST(PermissionStep, SubtitleFollowsTheSession)
{
    // WAYLAND_DISPLAY outweighs DISPLAY when the session type is empty, as the last row shows with
    // both set. The second row has it empty rather than unset, and that counts as no Wayland.
    const struct {
        const char* session;
        const char* wayland;
        const char* display;
        bool needsAccess;
    } cases[] = {
        {"wayland", "wayland-1", "", true},
        {"x11", "", ":5", false},
        {"", "", ":5", false},
        {"", "wayland-0", ":5", true},
    };
    const char* const names[] = {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY"};
    // An optional tells a variable that was unset from one that was set to an empty value, so that
    // each can be put back as it was.
    std::optional<QByteArray> kept[3];
    for (int i = 0; i < 3; ++i) {
        if (qEnvironmentVariableIsSet(names[i]))
            kept[i] = qgetenv(names[i]);
    }
    for (const auto& c : cases) {
        const char* values[] = {c.session, c.wayland, c.display};
        for (int i = 0; i < 3; ++i)
            qputenv(names[i], values[i]);
        // Built inside the loop, after the variables are set, so that each row is judged by its
        // own session.
        tacta::PermissionStepModel model;
        const std::string what = std::string(c.session) + "/" + c.wayland + "/" + c.display;
        EXPECT_EQ(model.keysNeedAccess(), c.needsAccess) << what;
        EXPECT_EQ(model.subtitle().contains("On Wayland, apps only notice key presses"), c.needsAccess)
            << what << ": " << model.subtitle().toStdString();
        EXPECT_EQ(model.subtitle().contains("X11"), !c.needsAccess) << what << ": " << model.subtitle().toStdString();
        EXPECT_TRUE(model.subtitle().contains("never records what you type")) << what;
    }
    // The environment belongs to the whole process, so later tests would inherit the last row
    // without this. The loop above uses EXPECT and not ASSERT, which would return early and skip
    // the restoring.
    for (int i = 0; i < 3; ++i) {
        if (kept[i])
            qputenv(names[i], *kept[i]);
        else
            qunsetenv(names[i]);
    }
}

TEST(PermissionStep, PhaseFollowsAccessHelperAndPage)
{
    using P = PermissionPhase;
    // The rows show which input wins. A grant beats everything else, even a refusal, and a missing
    // keyboard beats the request. Without access, a missing helper gives manual, and only then do
    // the page's own flags count: not asked, refused, slow, or else waiting.
    const struct {
        KeyAccess access;
        bool helper;
        bool asked;
        bool slow;
        bool refused;
        P phase;
    } cases[] = {
        {KeyAccess::granted, false, false, false, false, P::granted},
        {KeyAccess::granted, true, true, true, true, P::granted},
        {KeyAccess::noKeyboard, true, true, false, false, P::noKeyboard},
        {KeyAccess::notAllowed, false, false, false, false, P::manual},
        {KeyAccess::notAllowed, true, false, false, false, P::notAsked},
        {KeyAccess::notAllowed, true, true, false, false, P::waiting},
        {KeyAccess::notAllowed, true, true, true, false, P::slow},
        {KeyAccess::notAllowed, true, true, false, true, P::refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::permissionPhase(c.access, c.helper, c.asked, c.slow, c.refused), c.phase) << int(c.phase);
}

// Plays the system around the model. The access member is what a fresh check would find, while the
// state holds what the application currently believes, so a test can let the two differ. Requests
// are counted, and their answers are held back until the test gives them.
class Permission : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setScheduler(clock);
        model.setAccessCheck([this] { return access; });
        // The callback is kept instead of being called, which leaves the model waiting for as long
        // as a test needs. The second argument tells the model that the helper is there; the phase
        // then starts as notAsked and not as manual.
        model.setRequester(
            [this](std::function<void(Request)> done) {
                ++requests;
                pending = std::move(done);
            },
            true);
        state.setKeyAccess(KeyAccess::notAllowed);
        model.setState(&state);
    }
    tacta::test::FakeClock clock;
    AppState state;
    tacta::PermissionStepModel model;
    KeyAccess access = KeyAccess::notAllowed;
    int requests = 0;
    std::function<void(Request)> pending;
};

TEST_F(Permission, AskWaitsTurnsSlowAndCheckAgainWaitsAnew)
{
    EXPECT_EQ(model.phaseRaw(), "notAsked");
    model.ask();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(model.phaseRaw(), "waiting");
    model.ask();  // a second press while waiting asks nothing more
    EXPECT_EQ(requests, 1);
    // The limit is 10 seconds: still waiting at 9.9, slow at 10.1. checkAgain() starts a full new
    // wait and raises attempt() to 2, so the page turns slow again only after another 10 seconds.
    clock.advanceSeconds(9.9);
    EXPECT_EQ(model.phaseRaw(), "waiting");
    clock.advanceSeconds(0.2);
    EXPECT_EQ(model.phaseRaw(), "slow");
    model.checkAgain();
    EXPECT_EQ(model.phaseRaw(), "waiting");
    EXPECT_EQ(model.attempt(), 2);
    clock.advanceSeconds(10.1);
    EXPECT_EQ(model.phaseRaw(), "slow");
    // The grant arrives: the helper answered and the access is read again.
    access = KeyAccess::granted;
    pending(Request::granted);
    EXPECT_EQ(model.phaseRaw(), "granted");
    EXPECT_TRUE(state.hasAccessibility());
}

// restart() checks the offer itself, so a call at the wrong moment does nothing. The counter stays
// at 0 before asking, rises to 1 while waiting and 2 when slow, and stays at 2 once access is
// granted.
TEST_F(Permission, RestartIsOfferedWhileWaitingAndWhenSlow)
{
    int restarts = 0;
    model.setRestarter([&] { ++restarts; });
    EXPECT_FALSE(model.offersRestart()) << "nothing asked yet";
    model.restart();
    EXPECT_EQ(restarts, 0);

    model.ask();
    EXPECT_EQ(model.phaseRaw(), "waiting");
    EXPECT_TRUE(model.offersRestart());
    model.restart();
    EXPECT_EQ(restarts, 1);

    clock.advanceSeconds(10.1);
    EXPECT_EQ(model.phaseRaw(), "slow");
    EXPECT_TRUE(model.offersRestart()) << "the slow text tells the user to restart";
    model.restart();
    EXPECT_EQ(restarts, 2);

    state.setKeyAccess(KeyAccess::granted);
    EXPECT_FALSE(model.offersRestart());
    model.restart();
    EXPECT_EQ(restarts, 2);
}

TEST_F(Permission, GrantDuringTheWaitKeepsItFromTurningSlow)
{
    model.ask();
    state.setKeyAccess(KeyAccess::granted);
    clock.advanceSeconds(11);
    EXPECT_EQ(model.phaseRaw(), "granted");
    // Taking the grant away again makes the result of the wait visible. The request still counts
    // as asked, so the phase falls back to waiting; had the timer marked the page slow in spite of
    // the grant, it would show slow here.
    state.setKeyAccess(KeyAccess::notAllowed);
    EXPECT_EQ(model.phaseRaw(), "waiting") << "the 10 s wait found the grant and changed nothing";
}

// A refusal leaves the way open for another request, which is why the second ask() counts. An
// unavailable helper does not: the page changes to the manual instructions.
TEST_F(Permission, RefusedAndUnavailableSayWhatToDo)
{
    model.ask();
    pending(Request::refused);
    EXPECT_EQ(model.phaseRaw(), "refused");
    model.ask();
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(model.phaseRaw(), "waiting");
    pending(Request::unavailable);
    EXPECT_EQ(model.phaseRaw(), "manual");
}

TEST(PermissionStep, TakeBackIsTheHelperWhereInstalledElseTheCommand)
{
    using P = PermissionPhase;
    using W = tacta::TakeBackWay;
    // With the revoke helper, the button appears in granted, waiting and slow, where access may
    // exist or be on its way. The manual phase gives the command even then, and without the helper
    // so do granted and notAsked. With no keyboard there is nothing to offer either way.
    const struct {
        P phase;
        bool revokeHelper;
        W way;
    } cases[] = {
        {P::granted, true, W::button},   {P::waiting, true, W::button},  {P::slow, true, W::button},
        {P::notAsked, true, W::none},    {P::refused, true, W::none},    {P::noKeyboard, true, W::none},
        {P::manual, true, W::command},   {P::granted, false, W::command}, {P::notAsked, false, W::command},
        {P::noKeyboard, false, W::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tacta::takeBackWay(c.phase, c.revokeHelper), c.way) << int(c.phase) << c.revokeHelper;
}

TEST_F(Permission, TakeBackRunsTheApplicationsWayBackOnlyWhereOffered)
{
    int takenBack = 0;
    // The second action is the way back and the one counted here; the first is an empty stand-by
    // that the test doesn't look at.
    state.setKeyboardAccessActions([] {}, [&takenBack] { ++takenBack; });
    model.setRevokeHelperInstalled(true);
    model.takeBack();  // not asked yet: nothing is offered
    EXPECT_EQ(takenBack, 0);
    state.setKeyAccess(KeyAccess::granted);
    EXPECT_EQ(model.takeBackWayRaw(), "button");
    model.takeBack();
    EXPECT_EQ(takenBack, 1);
    // The helper turned out missing: the page falls back to the command.
    state.setKeyAccess(KeyAccess::notAllowed);
    model.ask();
    // This answer puts the page into the manual phase, so the button gives way to the command
    // although the revoke helper is still marked as installed. takeBack() then runs nothing,
    // because the user is meant to run the command.
    pending(Request::unavailable);
    EXPECT_EQ(model.takeBackWayRaw(), "command");
    model.takeBack();
    EXPECT_EQ(takenBack, 1);
}

// The tour reaches this step with the grant in place, to take it back: the
// page stays and says so, and says where the way back is found later.
TEST_F(Permission, AGrantInPlaceStaysAndTheWayBackIsNamed)
{
    const struct {
        const char* name;
        bool grantedBefore;
        const char* status;
    } cases[] = {
        {"opened with the grant in place", true, "Keyboard access granted."},
        {"the grant arriving while shown", false, "Keyboard access granted. Moving on…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState other;
        // Set before the page sees the state, because the page tells a grant that was already
        // there from one that arrives later. Only the later one is announced with "Moving on…".
        other.setKeyAccess(c.grantedBefore ? KeyAccess::granted : KeyAccess::notAllowed);
        tacta::PermissionStepModel page;
        page.setScheduler(clock);
        page.setRevokeHelperInstalled(true);
        page.setState(&other);
        // Changes the access in the second row alone; in the first it repeats the value already
        // set.
        other.setKeyAccess(KeyAccess::granted);
        EXPECT_EQ(page.phaseRaw(), "granted");
        EXPECT_EQ(page.statusText(), QString::fromUtf8(c.status));
        EXPECT_EQ(page.takeBackWayRaw(), "button");
        EXPECT_TRUE(page.takeBackText().contains(QString::fromUtf8("More › Welcome Tour…"))) << page.takeBackText().toStdString();
    }
    // Wherever the access is granted, the texts name that place too.
    EXPECT_TRUE(tacta::keyboardAccessScope().contains(QString::fromUtf8("More › Welcome Tour…")));
}

TEST_F(Permission, OpenedGrantedOrWithoutKeyboardAsksNothing)
{
    for (KeyAccess given : {KeyAccess::granted, KeyAccess::noKeyboard}) {
        AppState other;
        other.setKeyAccess(given);
        tacta::PermissionStepModel page;
        page.setScheduler(clock);
        // Shares the fixture's counter, so a request from either page would show up as something
        // other than 0.
        page.setRequester([this](auto) { ++requests; }, true);
        page.setState(&other);
        page.ask();
        EXPECT_EQ(requests, 0);
        EXPECT_EQ(page.attempt(), 0);
        // No armed timer means that ask() did not start the 10 second wait either, which might
        // otherwise change the page later.
        EXPECT_EQ(clock.armedCount(), 0u);
        EXPECT_EQ(page.phaseRaw(), given == KeyAccess::granted ? "granted" : "noKeyboard");
    }
}

// The commands for a copy without the helpers must write exactly the helper's
// rules for the same user, and take back only that user's entries.
TEST(PermissionCommand, WritesTheHelpersRulesForThisUser)
{
    QFile helper(qEnvironmentVariable("TACTA_SOURCE_DIR") + "/src/adapters/input/input-access/tacta-input-access");
    ASSERT_TRUE(helper.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(helper.readAll());
    // The marker "<<RULES" and its line break are 8 characters long, so from points at the first
    // rule. If the marker is missing, indexOf gives -1 and from becomes 7, which the next check
    // catches.
    const qsizetype from = script.indexOf("<<RULES\n") + 8;
    ASSERT_GE(from, 8);
    QStringList rules;
    for (QString line : script.mid(from, script.indexOf("\nRULES\n", from) - from).split('\n')) {
        if (line.startsWith('#'))
            continue;
        // As the helper's shell expands them.
        line.replace("$setfacl", "/usr/bin/setfacl").replace("$uid", "4242").replace("\\$", "$");
        rules << line;
    }
    // Makes sure that rules were really found, so the comparison below can't pass on an empty
    // list.
    ASSERT_EQ(rules.size(), 3);

    QString command = tacta::inputAccessCommand(4242);
    ASSERT_TRUE(command.startsWith("sudo sh -c '"));
    ASSERT_TRUE(command.endsWith("'"));
    // The opening "sudo sh -c '" is 12 characters long. Taking 13 off the length drops that and
    // the closing quote, which leaves the text that the inner shell would get.
    QString inner = command.mid(12, command.size() - 13);
    // A single quote in the text would end the quoted argument early when a user pastes the
    // command into a terminal.
    ASSERT_FALSE(inner.contains('\''));
    tacta::test::TempDir dir;
    ASSERT_TRUE(inner.contains("/etc/udev/rules.d/70-tacta-input-4242.rules"));
    // The three replacements let the command run without root: the rule goes to the scratch
    // folder, the removal of the shared rule becomes the no-op "true", and udevadm is printed
    // instead of called.
    inner.replace("/etc/udev/rules.d/70-tacta-input-4242.rules", dir.file("rules"));
    inner.replace("rm -f /etc/udev/rules.d/70-tacta-input.rules", "true");
    inner.replace("udevadm ", "echo udevadm ");
    QProcess sh;
    sh.start("/bin/sh", {"-c", inner});
    ASSERT_TRUE(sh.waitForFinished(30000));
    EXPECT_EQ(sh.exitCode(), 0) << "needs /usr/bin/setfacl (scripts/install-deps.sh installs acl)";
    QFile written(dir.file("rules"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compared byte for byte, including the line break after the last rule, so any drift between
    // the helper script and the command shows up here.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), rules.join('\n') + '\n');

    const QString revoke = tacta::inputAccessRevokeCommand(4242);
    EXPECT_TRUE(revoke.contains("rm -f /etc/udev/rules.d/70-tacta-input-4242.rules;"));
    // -x takes out the entry of the one named user, while -b would clear every extended entry on
    // the node and so cut off other users too. -P keeps setfacl from following symbolic links.
    EXPECT_TRUE(revoke.contains("setfacl -P -x u:4242 \"$n\""));
    EXPECT_FALSE(revoke.contains("setfacl -b"));
    EXPECT_FALSE(revoke.mid(12, revoke.size() - 13).contains('\''));
}

// Run as written, with the folders moved into a scratch one and udevadm
// telling each node's properties: the command takes this user's entry off the
// nodes the rule matched, comparing whole properties, and never follows a link.
TEST(PermissionCommand, TakesBackThisUsersEntryOnlyWhereTheRuleMatched)
{
    ASSERT_TRUE(QFileInfo("/usr/bin/setfacl").isExecutable()) << "scripts/install-deps.sh installs acl";
    const unsigned me = ::getuid();
    const QString revoke = tacta::inputAccessRevokeCommand(me);
    ASSERT_TRUE(revoke.startsWith("sudo sh -c '"));
    QString inner = revoke.mid(12, revoke.size() - 13);
    ASSERT_FALSE(inner.contains('\''));
    tacta::test::TempDir dir;
    for (const char* folder : {"rules", "input", "properties"})
        ASSERT_TRUE(QDir().mkpath(dir.file(folder)));
    // A failed ASSERT in here leaves the lambda and not the test, so the test goes on after a file
    // could not be written.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    const QString rule = QStringLiteral("rules/70-tacta-input-%1.rules").arg(me);
    write(rule, "# the grant\n");
    // As the revoke helper, it leaves the rules that are not the asker's.
    const QStringList othersRules{"rules/70-tacta-input.rules", QStringLiteral("rules/70-tacta-input-%1.rules").arg(me + 1)};
    for (const QString& other : othersRules)
        write(other, "# not the asker's\n");
    struct Node {
        const char* name;
        QByteArray properties;
        bool takenBack;
    };
    // Two nodes hold the wanted text without having the property. In event1 it stands inside the
    // device name, and in event3 ID_INPUT_MOUSE=10 merely begins with ID_INPUT_MOUSE=1. A
    // substring search would take the entry off both.
    const Node nodes[] = {
        {"event0", "ID_INPUT=1\nID_INPUT_KEYBOARD=1\n", true},
        {"event1", "NAME=\"pad ID_INPUT_KEYBOARD=1\"\nID_INPUT=1\nID_INPUT_JOYSTICK=1\n", false},
        {"event2", "ID_INPUT=1\nID_INPUT_TOUCHPAD=1\n", true},
        {"event3", "ID_INPUT=1\nID_INPUT_MOUSE=10\n", false},
    };
    const QString entry = QStringLiteral("u:%1:r").arg(me);
    // Tells whether a node still carries this user's read entry. The numeric option prints the
    // user id instead of the login name, which is what the search text is built from.
    const auto entries = [&](const char* node) {
        QProcess getfacl;
        getfacl.start("getfacl", {"--omit-header", "--numeric", "--", dir.file("input/") + node});
        EXPECT_TRUE(getfacl.waitForFinished(30000));
        return QString::fromUtf8(getfacl.readAllStandardOutput()).contains(QStringLiteral("user:%1:r--").arg(me));
    };
    for (const Node& node : nodes) {
        write(QStringLiteral("input/") + node.name, {});
        write(QStringLiteral("properties/") + node.name, node.properties);
        ASSERT_EQ(QProcess::execute("setfacl", {"-m", entry, dir.file("input/") + node.name}), 0);
        // Confirms that the entry was there to begin with. Otherwise its absence at the end would
        // say nothing about the command.
        ASSERT_TRUE(entries(node.name));
    }
    // A link to the joystick, told as a keyboard.
    ASSERT_EQ(::symlink("event1", QFile::encodeName(dir.file("input/event9")).constData()), 0);
    write("properties/event9", "ID_INPUT=1\nID_INPUT_KEYBOARD=1\n");

    // Checked before replacing, because a replace that finds nothing is silent and the command
    // would then run against the real folders.
    ASSERT_TRUE(inner.contains("/etc/udev/rules.d/") && inner.contains("/dev/input/"));
    inner.replace("/etc/udev/rules.d/", dir.file("rules") + '/').replace("/dev/input/", dir.file("input") + '/');
    // A shell function comes before a program of the same name. For "info" it takes the last part
    // of the third argument, such as event0, and prints the matching file from the properties
    // folder; any other call is echoed, so the test can read it from the output.
    const QString fakeUdevadm = "udevadm() { case $1 in info) cat \"$0/properties/${3##*/}\" ;; "
                                "*) echo \"udevadm $*\" ;; esac; }\n";
    QProcess sh;
    // The argument after the script text becomes $0, which is how the function above finds the
    // scratch folder.
    sh.start("/bin/sh", {"-c", fakeUdevadm + inner, dir.path()});
    ASSERT_TRUE(sh.waitForFinished(30000));
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().constData();
    EXPECT_FALSE(QFileInfo::exists(dir.file(rule)));
    for (const QString& other : othersRules)
        EXPECT_TRUE(QFileInfo::exists(dir.file(other))) << qPrintable(other);
    // udev reloads its rules and sends no device a change event.
    EXPECT_EQ(sh.readAllStandardOutput(), "udevadm control --reload-rules\n");
    for (const Node& node : nodes)
        EXPECT_EQ(entries(node.name), !node.takenBack) << node.name;
}

TEST(TryIt, CountsFirstDownsAndDrawsHeldKeys)
{
    tacta::TryItModel model;
    QSignalSpy pressedChanges(&model, &tacta::TryItModel::pressedChanged);
    // Each step gives the count and the held keys expected after it. Repeats and lone modifiers
    // add nothing to the count, and a key up whose key down was never seen changes nothing. The
    // enum and the struct have no names, so the enumerators are reached through steps[0].
    const struct {
        enum { down, repeat, up, blur } what;
        std::uint16_t code;
        int count;
        QVariantList pressed;
    } steps[] = {
        {steps[0].down, 0, 1, {0}},
        {steps[0].repeat, 0, 1, {0}},
        {steps[0].repeat, 0, 1, {0}},
        {steps[0].down, 56, 1, {0}},   // Shift alone
        {steps[0].down, 59, 1, {0}},   // Ctrl alone
        {steps[0].down, 36, 2, {0, 36}},
        {steps[0].up, 0, 2, {36}},
        {steps[0].up, 12, 2, {36}},    // its down went to another window
        {steps[0].down, 49, 3, {36, 49}},
        {steps[0].blur, 0, 3, {}},     // focus lost: nothing stays drawn down
        {steps[0].up, 49, 3, {}},
    };
    for (const auto& s : steps) {
        switch (s.what) {
        case s.down: model.keyDown(s.code, false); break;
        case s.repeat: model.keyDown(s.code, true); break;
        case s.up: model.keyUp(s.code); break;
        case s.blur: model.releaseAll(); break;
        }
        EXPECT_EQ(model.count(), s.count) << s.code;
        EXPECT_EQ(model.pressed(), s.pressed) << s.code;
    }
    // Eleven steps, but the set of held keys changes in five: 0 down, 36 down, 0 up, 49 down and
    // the loss of focus. The others must not send the signal.
    EXPECT_EQ(pressedChanges.count(), 5);
    EXPECT_EQ(model.countText(), "3 keys heard");
    EXPECT_EQ(tacta::keysHeardText(1), "1 key heard");
    EXPECT_EQ(tacta::keysHeardText(0), "0 keys heard");

    // From a window's event: KEY_A is 30 in evdev, 38 as an X11 keycode.
    model.nativeKeyDown(38, false);
    EXPECT_TRUE(model.isPressed(0));
    model.nativeKeyUp(38);
    EXPECT_FALSE(model.isPressed(0));
    // The press of 38 above raised the count from 3 to 4. A native code of 0 stands for no key, so
    // the count stays there.
    model.nativeKeyDown(0, false);
    EXPECT_EQ(model.count(), 4);
}

}  // namespace

namespace {

// The window's own key events reach the page whichever control has focus.
TEST(TryIt, WatchesTheWindowsKeyEventsAndLetsThemThrough)
{
    tacta::TryItModel model;
    QObject window;
    model.setWatched(&window);
    // sendEvent delivers at once, so the model can be checked right after the call without an
    // event loop. The result tells whether the event is still accepted after the model has seen
    // it.
    const auto send = [&window](QEvent::Type type, quint32 scanCode, bool repeat) {
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, scanCode, 0, 0, QString(), repeat);
        QCoreApplication::sendEvent(&window, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(send(QEvent::KeyPress, 38, false));  // KEY_A
    EXPECT_TRUE(model.isPressed(0));
    // A held key: the desktop sends release and press pairs marked as repeats.
    send(QEvent::KeyRelease, 38, true);
    send(QEvent::KeyPress, 38, true);
    EXPECT_TRUE(model.isPressed(0));
    EXPECT_EQ(model.count(), 1);
    send(QEvent::KeyPress, 50, false);  // left Shift alone
    EXPECT_EQ(model.count(), 1);
    // The native 36 and the page's 36 are the same number by chance: evdev's Enter is 28, plus 8
    // on X11, while A goes from 38 to 0.
    send(QEvent::KeyPress, 36, false);  // Enter
    EXPECT_EQ(model.pressed(), (QVariantList{0, 36}));
    // Losing the window clears the held keys, since their key ups may go elsewhere. The count of
    // 2, for A and Enter, is kept.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window, &deactivate);
    EXPECT_TRUE(model.pressed().isEmpty());
    EXPECT_EQ(model.count(), 2);
}

}  // namespace

namespace {

// Wherever the access can be granted (the password box, the command), the
// page tells what it allows and how long it lasts.
TEST(PermissionStep, EveryWayToGrantSaysWhatTheAccessAllowsAndHowLongItLasts)
{
    using P = PermissionPhase;
    const QString scope = tacta::keyboardAccessScope();
    for (const char* says : {"every program you run", "all keyboards, mice and touchpads", "every key anyone types",
                             "change its key map or key repeat", "until you take it back", "logged out"})
        EXPECT_TRUE(scope.contains(QString::fromUtf8(says))) << says;
    // These are the phases in which the user can still ask for access or run the command, so each
    // must carry the full text about its reach.
    for (P phase : {P::notAsked, P::slow, P::refused, P::manual})
        EXPECT_TRUE(tacta::permissionTexts(phase).help.contains(scope)) << int(phase);
    for (P phase : {P::granted, P::noKeyboard, P::notAsked, P::waiting, P::slow, P::refused, P::manual}) {
        const QString all = tacta::permissionTexts(phase).status + tacta::permissionTexts(phase).help;
        EXPECT_FALSE(all.contains("not control") || all.contains("No other user")) << int(phase);
    }
}

TEST(PermissionStep, EveryPhaseSaysSomethingOfItsOwn)
{
    using P = PermissionPhase;
    QSet<QString> helps;
    for (P phase : {P::granted, P::noKeyboard, P::notAsked, P::waiting, P::slow, P::refused, P::manual}) {
        const auto texts = tacta::permissionTexts(phase);
        EXPECT_FALSE(texts.title.isEmpty()) << int(phase);
        EXPECT_FALSE(texts.status.isEmpty() && texts.help.isEmpty()) << int(phase);
        helps.insert(texts.status + texts.help);
        // Only a phase the button helps in shows the button.
        EXPECT_EQ(!texts.primary.isEmpty(), phase == P::notAsked || phase == P::refused) << int(phase);
    }
    // A set drops duplicates, so seven entries for seven phases prove that no two share the same
    // status and help.
    EXPECT_EQ(helps.size(), 7);
    EXPECT_EQ(tacta::permissionTexts(P::noKeyboard).title, "No keyboard found");
    EXPECT_FALSE(tacta::permissionTexts(P::noKeyboard).help.contains("password"));
}

}  // namespace

namespace {

TEST(TryIt, NamesTheBaseSwitchAndFallsBackToGray)
{
    AppState state;
    tacta::TryItModel model;
    model.setPackLookup([](const QString& id) -> std::optional<tacta::PackInfo> {
        if (id != "cream")
            return std::nullopt;
        tacta::PackInfo pack;
        pack.manifest.id = "cream";
        pack.manifest.name = "Cream";
        pack.manifest.swatch = "#F2E6C9";
        return pack;
    });
    model.setState(&state);
    EXPECT_EQ(model.switchName(), "No switch");
    EXPECT_EQ(model.accentHex(), "#888888");
    // Created after setState(), so it counts what the change of the base switch sets off and not
    // the first connection.
    QSignalSpy changes(&model, &tacta::TryItModel::switchChanged);
    state.setBasePack(state.activeProfile().id, "cream");
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(model.switchName(), "Cream");
    EXPECT_EQ(model.accentHex(), "#F2E6C9");
}

}  // namespace

namespace {

// A tap on the drawn keyboard plays that key of the profile active at the time.
TEST(TryIt, TapPreviewsTheKeyOfTheActiveProfile)
{
    AppState state;
    tacta::TryItModel model;
    QList<std::pair<std::uint16_t, QString>> heard;
    model.setPreviewer([&heard](std::uint16_t code, const tacta::Profile& profile) {
        heard.append({code, profile.id});
    });
    model.preview(36);
    EXPECT_TRUE(heard.isEmpty());  // no state yet: no profile to play
    model.setState(&state);
    // Codes have to fit 16 bits. 0xFFFF is the last one played; -1 and 0x10000 must be turned away
    // before the conversion, which would make them 65535 and 0, both of which are played as codes
    // here.
    const struct {
        int code;
        bool heard;
    } taps[] = {{36, true}, {0, true}, {0xFFFF, true}, {-1, false}, {0x10000, false}};
    for (const auto& tap : taps) {
        heard.clear();
        model.preview(tap.code);
        // An ASSERT, because first() on an empty list below would be invalid.
        ASSERT_EQ(heard.size(), tap.heard ? 1 : 0) << tap.code;
        if (tap.heard) {
            EXPECT_EQ(heard.first().first, std::uint16_t(tap.code));
            EXPECT_EQ(heard.first().second, "default");
        }
    }
    // The profile is looked up at each tap, so after the switch the same key 36 is heard with the
    // new profile's id.
    const tacta::Profile other = state.addProfile("Quiet");
    state.setActiveProfileId(other.id);
    heard.clear();
    model.preview(36);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.first().second, other.id);
    EXPECT_NE(other.id, "default");
}

}  // namespace

namespace {

// Held keys on X11: release and press pairs with the press's time, most of
// them read before the toolkit could mark them as repeats.
TEST(TryIt, UnmarkedRepeatPairsOfAHeldKeyCountOnce)
{
    tacta::TryItModel model;
    QObject window;
    model.setWatched(&window);
    const auto send = [&window](QEvent::Type type, quint32 scanCode, quint64 time, bool marked) {
        QKeyEvent event(type, Qt::Key_X, Qt::NoModifier, scanCode, 0, 0, QString(), marked);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(&window, &event);
    };
    send(QEvent::KeyPress, 53, 5000, false);  // KEY_X
    // The release and press of a pair carry the same time, which is what tells them from real
    // typing. The loop runs from 5660 to 6980, which makes 34 pairs, and the count must still be 1
    // at the end.
    for (quint64 time = 5660; time < 7000; time += 40) {
        const bool marked = time % 120 == 0;  // one pair in three carries the mark
        send(QEvent::KeyRelease, 53, time, marked);
        send(QEvent::KeyPress, 53, time, marked);
        EXPECT_EQ(model.pressed(), (QVariantList{7})) << time;
    }
    EXPECT_EQ(model.count(), 1);
    // No press with the same time follows this release, so it is a real key up and the key is
    // drawn up at once. The press at 7090 has a later time and counts as a second key.
    send(QEvent::KeyRelease, 53, 7010, false);
    EXPECT_TRUE(model.pressed().isEmpty());
    // Typed again: a new key down.
    send(QEvent::KeyPress, 53, 7090, false);
    EXPECT_EQ(model.count(), 2);
}

}  // namespace
