/*
 * Launches the application delegate on a temporary folder with a fake clock and fake services,
 * then checks what it started, stored and opened. The services note their calls in one shared
 * record, so a test can compare the start order and later invoke the callbacks the delegate handed
 * over. Settings are written before the launch and read back once settle() has moved the clock
 * past the save delay. Windows wanted during the launch wait in AppState until a test sets an
 * opener and runs the pending actions. The last test drives AppState alone, without a delegate.
 */
#include "app/AppDelegate.h"

#include "app/AppState.h"
#include "app/WindowOpener.h"
#include "model/StoredJson.h"
#include "platform/LoginItem.h"
#include "stats/StatsStore.h"
#include "support/LogCapture.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using tacta::AppState;
using tacta::KeyAccess;
using tacta::OnboardingStep;

// Keeps the identifiers in the order they were opened, so a test can check both which windows came
// and which came first.
class RecordingOpener : public tacta::WindowOpener {
public:
    void openWindow(const QString& identifier) override { opened << identifier; }
    QStringList opened;
};

// A login item registry in memory. Tests set `current` directly to play a user who adds or removes
// the entry outside the program; `changes` counts only what the program itself did through the two
// calls below.
class FakeLoginItems : public tacta::LoginItemService {
public:
    tacta::LoginItemStatus status() const override { return current; }
    std::optional<QString> registerItem() override
    {
        current = tacta::LoginItemStatus::Enabled;
        ++changes;
        return std::nullopt;
    }
    std::optional<QString> unregisterItem() override
    {
        current = tacta::LoginItemStatus::NotRegistered;
        ++changes;
        return std::nullopt;
    }
    tacta::LoginItemStatus current = tacta::LoginItemStatus::NotRegistered;
    int changes = 0;
};

// What the delegate did with the services it was given. `order` holds the start steps in sequence;
// `shortcut` and `isBusy` are the delegate's own callbacks, kept so that a test can call them
// after the launch.
struct Calls {
    QStringList order;
    int terminated = 0;
    int statsFlushed = 0;
    std::function<void()> shortcut;
    std::function<bool()> isBusy;
};

class Launch : public ::testing::Test {
protected:
    // The callbacks capture the fixture, so it has to outlive the delegate that holds them; the
    // delegates are locals of the test bodies, which end before the fixture does. `handOver` and
    // `access` are copied into their callbacks and stay fixed for that launch.
    tacta::LaunchServices services(bool handOver = false, tacta::KeyAccess access = tacta::KeyAccess::granted)
    {
        tacta::LaunchServices s;
        s.handOverToRunningCopy = [handOver] { return handOver; };
        s.loadUserSounds = [this] {
            calls.order << "userSounds";
            return QList<tacta::UserSound>{};
        };
        s.startStatistics = [this](AppState&) { calls.order << "stats"; };
        s.startMuteWatcher = [this](AppState&) { calls.order << "mute"; };
        s.startAudio = [this](AppState&) { calls.order << "audio"; };
        s.registerToggleShortcut = [this](std::function<void()> f) {
            calls.order << "shortcut";
            calls.shortcut = std::move(f);
        };
        s.startUpdater = [this](std::function<bool()> isBusy) {
            calls.order << "updater";
            calls.isBusy = std::move(isBusy);
        };
        s.keyAccess = [access] { return access; };
        s.flushStatistics = [this] { ++calls.statsFlushed; };
        s.terminate = [this] { ++calls.terminated; };
        s.loginItems = &loginItems;
        s.appVersion = "2.0";
        return s;
    }

    // Returns nothing because ASSERT_TRUE needs a void function.
    void writeSettings(const QJsonObject& object)
    {
        ASSERT_TRUE(tacta::writeFileAtomically(dir.file("settings.json"), tacta::encodeStoredJSON(object)));
    }
    // A file that is missing or cannot be opened reads as an empty object, so a test that looks up
    // a key then gets a default value instead of a crash.
    QJsonObject readSettings()
    {
        QFile f(dir.file("settings.json"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    void settle()
    {
        // Several rounds, because handling one event may post another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // One second is more than the 0.4 s save delay, so a pending save falls due here without
        // any real waiting.
        clock.advanceSeconds(1);
    }

    // Members are destroyed in reverse order: the state goes first and the folder last.
    tacta::test::TempDir dir;
    tacta::test::FakeClock clock;
    FakeLoginItems loginItems;
    Calls calls;
    AppState state;
};

TEST_F(Launch, FirstLaunchUsesDefaultsQueuesWelcomeAndStoresTheVersion)
{
    tacta::AppDelegate delegate(state, services(), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    // The list is compared whole, so a step that is added, dropped or moved fails here.
    EXPECT_EQ(calls.order, (QStringList{"userSounds", "stats", "mute", "audio", "shortcut", "updater"}));
    EXPECT_TRUE(state.isEnabled());
    EXPECT_EQ(state.profiles().size(), 1);
    ASSERT_EQ(state.pendingWindowActions().size(), 1);  // the first-run window, no what's new

    // The opener is set only after the launch, which shows that the request was kept until
    // something could open the window.
    auto opener = std::make_shared<RecordingOpener>();
    state.setWindowOpener(opener);
    state.runPendingWindowActions();
    EXPECT_EQ(opener->opened, QStringList{"onboarding"});
    EXPECT_EQ(state.onboardingStep(), OnboardingStep::Welcome);

    settle();
    EXPECT_EQ(readSettings().value("lastSeenVersion").toString(), "2.0");
}

// Every entry under `root` (itself included) whose mode is not owner-only:
// "path mode" lines, empty when all is private.
QStringList widerThanOwner(const QString& root)
{
    // The comparison is exact, 0700 for folders and 0600 for everything else: a file at 0644 gives
    // the line "path 644", and a stricter 0400 would be listed as well.
    QStringList wide;
    const auto check = [&](const QString& path) {
        // lstat looks at a link itself, not at its target.
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            wide << path + " missing";
        else if ((st.st_mode & 0777) != (S_ISDIR(st.st_mode) ? 0700u : 0600u))
            wide << QStringLiteral("%1 %2").arg(path).arg(st.st_mode & 0777, 0, 8);
    };
    check(root);
    // The iterator does not return the root, hence the separate check above. Hidden entries are
    // asked for too, so a leftover dot file would be seen.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        check(it.next());
    return wide;
}

// Restores the process's file-creation mask when the test ends.
class Umask {
public:
    // umask() returns the mask it replaces, which is the value to put back.
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST_F(Launch, FirstLaunchMakesEveryFolderAndFileOwnerOnly)
{
    // With this mask a plain creation gives 0755 folders and 0644 files, so owner-only modes have
    // to come from the program's own doing.
    const Umask usual(022);
    ASSERT_TRUE(QDir().mkpath(dir.file("share")));  // ~/.local/share is there already
    const QString data = dir.file("share/Tacta");
    // A real store this time, as its file is one of those checked. It is made when the launch asks
    // for statistics and has to exist by applicationWillTerminate, which flushes it.
    std::unique_ptr<tacta::StatsStore> stats;
    auto s = services();
    s.startStatistics = [&](AppState&) { stats = std::make_unique<tacta::StatsStore>(data); };
    s.flushStatistics = [&] { stats->flush(); };
    tacta::AppDelegate delegate(state, std::move(s), data, clock);
    delegate.applicationDidFinishLaunching();
    // The profiles folder comes first and makes the data folder on its way.
    delegate.profileStore().save(state.profiles());
    settle();
    delegate.applicationWillTerminate();

    // Without this an empty folder would pass the mode check below.
    for (const char* name : {"settings.json", "stats.json", "profiles/default.json"})
        EXPECT_TRUE(QFileInfo::exists(data + "/" + name)) << name;
    EXPECT_EQ(widerThanOwner(data), QStringList{});
    EXPECT_EQ(QFile::permissions(dir.file("share")) & QFileDevice::ReadOther, QFileDevice::ReadOther)
        << "a parent that existed already is not ours to change";
}

TEST_F(Launch, AnOlderDataFolderReadableByOthersIsMadePrivateOnceWithOneLog)
{
    const QString data = dir.file("Tacta");
    ASSERT_TRUE(QDir().mkpath(data + "/profiles"));
    ASSERT_TRUE(QDir().mkpath(data + "/UserSounds"));
    for (const char* name : {"settings.json", "stats.json", "profiles/default.json", "UserSounds/a.wav"}) {
        QFile f(data + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // Set explicitly, since the mode a new file gets depends on the mask the test was started
        // with.
        ASSERT_EQ(::chmod(QFile::encodeName(f.fileName()).constData(), 0644), 0);
    }
    for (const char* folder : {"", "/profiles", "/UserSounds"})
        ASSERT_EQ(::chmod(QFile::encodeName(data + folder).constData(), 0755), 0);
    // A link to a file of someone else's is left as it is.
    QFile outside(dir.file("outside"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    ASSERT_EQ(::chmod(QFile::encodeName(outside.fileName()).constData(), 0644), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.fileName()).constData(), QFile::encodeName(data + "/link").constData()), 0);

    tacta::test::LogCapture log;
    {
        tacta::AppDelegate delegate(state, services(), data, clock);
        delegate.applicationDidFinishLaunching();
    }
    const QFileInfo link(data + "/link");
    EXPECT_TRUE(link.isSymLink());
    // A link's own mode is 0777 on Linux, so widerThanOwner would list it. It goes before the
    // check, once it has been seen to be still a link.
    ASSERT_EQ(QFile::remove(data + "/link"), true);
    EXPECT_EQ(widerThanOwner(data), QStringList{});
    EXPECT_NE(QFile::permissions(outside.fileName()) & QFileDevice::ReadOther, 0) << "links are not followed";

    // A second launch on the folder the first one put right. The log capture spans both, so a
    // single line in it means this launch had nothing to report.
    AppState again;
    tacta::AppDelegate second(again, services(), data, clock);
    second.applicationDidFinishLaunching();
    EXPECT_EQ(log.lines().filter("readable by others").size(), 1) << log.lines().join('\n').toStdString();
}

TEST_F(Launch, WhatsNewAndFirstRunFollowTheStoredVersionOnboardingAndTrust)
{
    // The what's new window needs a stored version other than the running 2.0 and a finished first
    // run; with no stored version it stays away. An unfinished first run opens onboarding alone,
    // at Welcome. A finished one without permission opens it at Permission, after what's new if
    // both are due. `step` counts only in rows that open onboarding.
    const struct {
        std::optional<QString> lastSeen;
        bool onboarded;
        tacta::KeyAccess access;
        QStringList opened;
        OnboardingStep step;
    } cases[] = {
        {std::nullopt, true, KeyAccess::granted, {}, OnboardingStep::Install},
        {QString("2.0"), true, KeyAccess::granted, {}, OnboardingStep::Install},
        {QString("1.9"), true, KeyAccess::granted, {"whats-new"}, OnboardingStep::Install},
        {QString("1.9"), false, KeyAccess::granted, {"onboarding"}, OnboardingStep::Welcome},
        {QString("1.9"), true, KeyAccess::notAllowed, {"whats-new", "onboarding"}, OnboardingStep::Permission},
        {QString("2.0"), false, KeyAccess::notAllowed, {"onboarding"}, OnboardingStep::Welcome},
        // No keyboard is not a missing grant: no permission window after the first run.
        {QString("2.0"), true, KeyAccess::noKeyboard, {}, OnboardingStep::Install},
        {QString("2.0"), false, KeyAccess::noKeyboard, {"onboarding"}, OnboardingStep::Welcome},
    };
    for (const auto& c : cases) {
        // A folder and a state of its own for each row, so no stored version or step carries over.
        tacta::test::TempDir folder;
        QJsonObject settings{{"hasCompletedOnboarding", c.onboarded}};
        if (c.lastSeen)
            settings["lastSeenVersion"] = *c.lastSeen;
        ASSERT_TRUE(tacta::writeFileAtomically(folder.file("settings.json"), tacta::encodeStoredJSON(settings)));
        AppState fresh;
        tacta::AppDelegate delegate(fresh, services(false, c.access), folder.path(), clock);
        delegate.applicationDidFinishLaunching();
        // Read before the pending actions run: in rows without an onboarding window, running them
        // must leave the step alone.
        const OnboardingStep before = fresh.onboardingStep();
        auto opener = std::make_shared<RecordingOpener>();
        fresh.setWindowOpener(opener);
        fresh.runPendingWindowActions();
        EXPECT_EQ(opener->opened, c.opened)
            << c.lastSeen.value_or("none").toStdString() << c.onboarded << int(c.access);
        if (!c.opened.contains("onboarding"))
            EXPECT_EQ(fresh.onboardingStep(), before);
        else
            EXPECT_EQ(fresh.onboardingStep(), c.step);
        // The running version is noted in every row, also where no what's new window was shown.
        EXPECT_EQ(fresh.lastSeenVersion(), std::optional<QString>("2.0"));
        EXPECT_EQ(fresh.keyAccess(), c.access);
        EXPECT_EQ(fresh.hasAccessibility(), c.access == KeyAccess::granted);
    }
}

TEST_F(Launch, HandOverReadsAndWritesNothing)
{
    // 0.25 differs from the default volume of 0.7, so the check below can tell a file that was
    // read from one that was not.
    writeSettings({{"volume", 0.25}});
    tacta::AppDelegate delegate(state, services(true), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(calls.terminated, 1);
    EXPECT_TRUE(calls.order.isEmpty());
    EXPECT_DOUBLE_EQ(state.volume(), 0.7);  // never read
    // Quitting after a hand-over must not write either, as the running copy owns these files: no
    // flush, no profiles folder, no saved settings.
    delegate.applicationWillTerminate();
    settle();
    EXPECT_EQ(calls.statsFlushed, 0);
    EXPECT_FALSE(QDir(dir.file("profiles")).exists());
    // Comparing the whole object also shows that no lastSeenVersion was added.
    EXPECT_EQ(readSettings(), (QJsonObject{{"volume", 0.25}}));
}

TEST_F(Launch, QuitWritesTheLastChangeAtOnce)
{
    // Finished onboarding and the current version, so the launch itself has no window to queue.
    writeSettings({{"hasCompletedOnboarding", true}, {"lastSeenVersion", "2.0"}});
    tacta::AppDelegate delegate(state, services(), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    settle();
    state.setVolume(0.31);  // the 0.4 s delay has not run out
    // The clock stands still from the change on, so the volume can reach the file only through
    // this call.
    delegate.applicationWillTerminate();
    EXPECT_DOUBLE_EQ(readSettings().value("volume").toDouble(), 0.31);
    EXPECT_TRUE(QFile::exists(dir.file("profiles/default.json")));
    EXPECT_EQ(calls.statsFlushed, 1);
}

TEST_F(Launch, ShortcutFlipsSoundAndNotifiesEachTime)
{
    tacta::AppDelegate delegate(state, services(), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(calls.shortcut);
    int notified = 0;
    // The lambda runs within the emission, so the count is up to date as soon as the shortcut
    // returns.
    QObject::connect(&state, &AppState::isEnabledChanged, [&] { ++notified; });
    calls.shortcut();
    EXPECT_FALSE(state.isEnabled());
    calls.shortcut();
    EXPECT_TRUE(state.isEnabled());
    EXPECT_EQ(notified, 2);
}

TEST_F(Launch, UpdaterStartsAfterTheShortcutAndIsBusyOnlyDuringAnUnfinishedWelcome)
{
    tacta::AppDelegate delegate(state, services(), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(calls.isBusy);
    // Directly after, not merely later.
    EXPECT_EQ(calls.order.indexOf("updater"), calls.order.indexOf("shortcut") + 1) << calls.order.join(' ').toStdString();
    // All four combinations; only an open window with the first run unfinished counts as busy.
    struct Case {
        bool open, completed, busy;
    };
    // Read when asked, not when the launch ran.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                         Case{false, true, false}}) {
        state.setIsOnboardingOpen(c.open);
        state.setHasCompletedOnboarding(c.completed);
        EXPECT_EQ(calls.isBusy(), c.busy) << c.open << c.completed;
    }
}

TEST_F(Launch, LoginItemStatusIsReadOnlyOnceOnboarded)
{
    // The wish is stored but the system has no entry. With the first run unfinished the launch
    // follows the wish and registers the item.
    writeSettings({{"launchAtLogin", true}, {"hasCompletedOnboarding", false}});
    {
        tacta::AppDelegate delegate(state, services(), dir.path(), clock);
        delegate.applicationDidFinishLaunching();
        settle();
        EXPECT_TRUE(state.launchAtLogin());  // the wish stands and is applied
        EXPECT_EQ(loginItems.current, tacta::LoginItemStatus::Enabled);
    }
    loginItems.current = tacta::LoginItemStatus::NotRegistered;  // removed by the user
    loginItems.changes = 0;
    // The same wish with the first run done: now the system's answer wins, so the switch goes off
    // and the entry is not made again.
    writeSettings({{"launchAtLogin", true}, {"hasCompletedOnboarding", true}});
    // A new state, so the value can only come from this launch.
    AppState onboarded;
    tacta::AppDelegate delegate(onboarded, services(), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    settle();
    EXPECT_FALSE(onboarded.launchAtLogin());
    EXPECT_EQ(loginItems.changes, 0);
}

// The General page asks for the login item again as it is shown: an entry
// removed outside Tacta while it runs turns the switch off, and an asking
// changes no entry; before the first run is done the wish stands.
TEST_F(Launch, LoginItemIsReadAgainWhenAsked)
{
    writeSettings({{"launchAtLogin", true}, {"hasCompletedOnboarding", true}});
    loginItems.current = tacta::LoginItemStatus::Enabled;
    tacta::AppDelegate delegate(state, services(), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    settle();
    ASSERT_TRUE(state.launchAtLogin());
    // Counts from here on, leaving out whatever the launch did.
    loginItems.changes = 0;

    loginItems.current = tacta::LoginItemStatus::NotRegistered;  // removed by the user
    EXPECT_TRUE(state.launchAtLogin()) << "nothing reads it unasked";
    // Both directions are tried below, since an entry put back outside has to turn the switch on
    // again.
    state.rereadLaunchAtLogin();
    settle();
    EXPECT_FALSE(state.launchAtLogin());
    EXPECT_EQ(loginItems.changes, 0) << "reading changes no entry";

    loginItems.current = tacta::LoginItemStatus::Enabled;  // put back by the user
    state.rereadLaunchAtLogin();
    settle();
    EXPECT_TRUE(state.launchAtLogin());
    EXPECT_EQ(loginItems.changes, 0);

    state.setHasCompletedOnboarding(false);
    loginItems.current = tacta::LoginItemStatus::NotRegistered;
    state.rereadLaunchAtLogin();
    settle();
    EXPECT_TRUE(state.launchAtLogin()) << "during the first run the wish stands";
}

TEST_F(Launch, ReopenFollowsOnboardingAndTrust)
{
    tacta::AppDelegate delegate(state, services(), dir.path(), clock);
    delegate.applicationDidFinishLaunching();
    auto opener = std::make_shared<RecordingOpener>();
    state.setWindowOpener(opener);
    // A step in the middle of the first run: reopening has to show the window where the user left
    // it, not start over at Welcome.
    state.setOnboardingStep(OnboardingStep::TryIt);
    delegate.applicationShouldHandleReopen();
    EXPECT_EQ(opener->opened.last(), "onboarding");
    EXPECT_EQ(state.onboardingStep(), OnboardingStep::TryIt);

    state.setHasCompletedOnboarding(true);
    // Once the first run is done, missing permission is what brings onboarding back, at its
    // Permission step.
    state.setHasAccessibility(false);
    delegate.applicationShouldHandleReopen();
    EXPECT_EQ(state.onboardingStep(), OnboardingStep::Permission);

    state.setHasAccessibility(true);
    delegate.applicationShouldHandleReopen();
    EXPECT_EQ(opener->opened.last(), "settings");

    opener->opened.clear();
    // Set away from Permission, so a wrong jump to that step would show. A missing keyboard leads
    // to the settings window, as there is nothing to grant.
    state.setOnboardingStep(OnboardingStep::Welcome);
    state.setKeyAccess(tacta::KeyAccess::noKeyboard);
    delegate.applicationShouldHandleReopen();
    EXPECT_EQ(opener->opened, QStringList{"settings"});
    EXPECT_EQ(state.onboardingStep(), OnboardingStep::Welcome);
}

TEST(KeyAccessState, NoKeyboardIsKeptApartFromNotAllowed)
{
    using tacta::KeyAccess;
    AppState state;
    int accessChanges = 0;
    int grantChanges = 0;
    QObject::connect(&state, &AppState::keyAccessChanged, [&] { ++accessChanges; });
    QObject::connect(&state, &AppState::hasAccessibilityChanged, [&] { ++grantChanges; });
    // The counts are running totals. Going from noKeyboard to notAllowed changes the access but
    // not the grant, as both read as not granted; setting notAllowed twice emits nothing; granted
    // moves both.
    const struct {
        KeyAccess set;
        const char* raw;
        bool granted;
        int accessChanges;
        int grantChanges;
    } steps[] = {
        {KeyAccess::noKeyboard, "noKeyboard", false, 1, 1},
        {KeyAccess::notAllowed, "notAllowed", false, 2, 1},
        {KeyAccess::notAllowed, "notAllowed", false, 2, 1},
        {KeyAccess::granted, "granted", true, 3, 2},
    };
    for (const auto& s : steps) {
        state.setKeyAccess(s.set);
        EXPECT_EQ(state.keyAccessRaw(), s.raw);
        EXPECT_EQ(state.hasAccessibility(), s.granted) << s.raw;
        EXPECT_EQ(accessChanges, s.accessChanges) << s.raw;
        EXPECT_EQ(grantChanges, s.grantChanges) << s.raw;
    }
    // A plain "not trusted" never turns a missing keyboard into a refusal.
    state.setKeyAccess(KeyAccess::noKeyboard);
    state.setHasAccessibility(false);
    EXPECT_EQ(state.keyAccess(), KeyAccess::noKeyboard);
    state.setHasAccessibility(true);
    EXPECT_EQ(state.keyAccess(), KeyAccess::granted);
    // From granted, the same call does mean a refusal: the result depends on the state it starts
    // from.
    state.setHasAccessibility(false);
    EXPECT_EQ(state.keyAccess(), KeyAccess::notAllowed);
}

}  // namespace
