/*
 * Tests the statistics page together with a real StatsStore that writes to a temporary folder,
 * under a fake clock fixed to one day. Recorded keys go into the store, which hands them over to
 * the AppState, and the page turns them into formatted figures. Reset and export are followed all
 * the way to the files, which are read back and parsed. The export tests also change the umask and
 * the thread's capabilities, and put both back as soon as the export has returned.
 */
#include "ui/stats/StatsPageModel.h"

#include "app/AppState.h"
#include "app/StatsHostAdapter.h"
#include "stats/StatsJson.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using namespace tacta;

// All n keys go into a single row, so the total and the rows agree.
StatsDelta keys(std::int64_t n)
{
    StatsDelta d;
    d.total = n;
    d.rows[2] = n;
    return d;
}

// Empty only when the file cannot be opened. Content that is not JSON reaches the parser as an
// empty object, so a test that needs real data has to compare the values too.
std::optional<StatsData> readStats(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return statsFromJson(QJsonDocument::fromJson(f.readAll()).object());
}

// The members are destroyed from the bottom up: the store goes before the host, the state, the
// folder and the clock it was set up with.
class StatsPageModelTest : public ::testing::Test {
protected:
    StatsPageModelTest()
    {
        // The expected texts such as "12,345" need US digit grouping, whatever the locale of the
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Noon in UTC, with the calendar's zone set to UTC as well, so the machine's time zone
        // cannot move the keys away from 2024-03-07.
        clock.setWall(std::chrono::sys_days{std::chrono::year{2024} / 3 / 7} + std::chrono::hours(12));
        // Reads the fake clock at each call, so the calendar and the store cannot disagree about
        // the time.
        calendar.now = [this] {
            return QDateTime::fromMSecsSinceEpoch(
                std::chrono::duration_cast<std::chrono::milliseconds>(clock.wall().time_since_epoch()).count(),
                Qt::UTC);
        };
        calendar.zone = [] { return QTimeZone::utc(); };
        host = makeStatsHost(state);
        store = std::make_unique<StatsStore>(dir.path(), calendar, clock);
        // The store works through the host, so the host is made first.
        store->start(host.get());
    }

    // Replaces the desktop: one app id counts as installed, and a path to be revealed is noted
    // instead of opened.
    StatsPageModel::Environment environment()
    {
        StatsPageModel::Environment env;
        env.calendar = calendar;
        env.findApp = [](const QString& id) -> std::optional<InstalledApp> {
            if (id == "org.example.Editor")
                return InstalledApp{"Editor", "/usr/share/icons/hicolor/scalable/apps/editor.svg"};
            return std::nullopt;
        };
        env.reveal = [this](const QString& path) { revealed << path; };
        return env;
    }

    test::FakeClock clock;
    test::TempDir dir;
    StatsCalendar calendar;
    AppState state;
    std::unique_ptr<StatsHost> host;
    std::unique_ptr<StatsStore> store;
    QStringList revealed;
};

TEST_F(StatsPageModelTest, FollowsEveryHandOverWhileShown)
{
    StatsPageModel page(state, *store, environment());
    EXPECT_EQ(page.keysToday(), "0");
    EXPECT_EQ(page.currentStreak(), "0 days");
    EXPECT_EQ(page.bestStreak(), "0 days");
    EXPECT_EQ(page.bestWPM(), "0");
    // The chart has its full 14 bars even when nothing was ever typed.
    EXPECT_EQ(page.chartBars().size(), 14);
    EXPECT_TRUE(page.topApps().isEmpty());

    QSignalSpy changed(&page, &StatsPageModel::figuresChanged);
    // The page is already open and is not built again, so the new figures can only come from the
    // store's hand-over.
    store->record(keys(12345));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(page.keysToday(), "12,345");
    EXPECT_EQ(page.currentStreak(), "1 day");
    EXPECT_EQ(page.chartBars().last().toMap().value("totalText"), "12,345");
    // The top of the axis is a round number above the largest bar: 12,345 gives 15,000, which is
    // also the last tick.
    EXPECT_EQ(page.chartTop(), 15000.0);
    EXPECT_EQ(page.chartTicks().last().toMap().value("text"), "15,000");
    EXPECT_TRUE(page.chartDescription().contains("12,345 keys"));
}

TEST_F(StatsPageModelTest, TopAppsNameInstalledAppsAndShowOthersByTheirId)
{
    StatsData data;
    DayStats day;
    day.total = 30;
    // Two apps tie at 5 keys, so the checks below also fix the order in which equal apps are
    // shown.
    day.apps = {{"org.example.Editor", 20}, {"gone.app", 5}, {"unknown", 5}};
    data.days["2024-03-07"] = day;
    state.setStats(data);

    StatsPageModel page(state, *store, environment());
    const QVariantList apps = page.topApps();
    ASSERT_EQ(apps.size(), 3);
    EXPECT_EQ(apps[0].toMap().value("name"), "Editor");
    // The icon's plain path has to come out as a file URL. An app that is not installed gets an
    // empty source and its id as the name.
    EXPECT_EQ(apps[0].toMap().value("iconSource"), "file:///usr/share/icons/hicolor/scalable/apps/editor.svg");
    EXPECT_EQ(apps[1].toMap().value("name"), "gone.app");
    EXPECT_EQ(apps[1].toMap().value("iconSource"), "");
    EXPECT_EQ(apps[2].toMap().value("name"), "unknown");
}

TEST_F(StatsPageModelTest, ResetAsksFirstThenEmptiesScreenAndDisk)
{
    store->record(keys(80));
    StatsPageModel page(state, *store, environment());
    page.askReset();
    EXPECT_TRUE(page.confirmingReset());
    page.cancelReset();
    EXPECT_FALSE(page.confirmingReset());
    // Neither asking nor cancelling may touch the figures.
    EXPECT_EQ(page.keysToday(), "80");

    page.askReset();
    page.confirmReset();
    EXPECT_FALSE(page.confirmingReset());
    EXPECT_EQ(page.keysToday(), "0");
    // The files are written from a queue. Without waiting for it, the reads below could still find
    // the state before the reset.
    store->flushQueuedForTest();
    const auto onDisk = readStats(store->url());
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(onDisk->days.isEmpty());
    const auto backup = readStats(store->backupURL());
    ASSERT_TRUE(backup);
    // The reset keeps the old days in the backup file, so the 80 keys are gone from the page but
    // not from the disk.
    EXPECT_EQ(backup->days.value("2024-03-07").total, 80);
}

TEST_F(StatsPageModelTest, ExportWritesTheLiveDataAndRevealsIt)
{
    store->record(keys(42));  // not yet in stats.json: the throttle holds it
    StatsPageModel page(state, *store, environment());
    EXPECT_EQ(page.exportFileName(), "Tacta Stats 2024-03-07.json");
    // The folder has to be made here, because an export does not create one.
    ASSERT_TRUE(QDir().mkpath(dir.file("exports")));
    const QString target = dir.file("exports/" + page.exportFileName());
    ASSERT_TRUE(page.exportTo(QUrl::fromLocalFile(target)));
    const auto exported = readStats(target);
    ASSERT_TRUE(exported);
    EXPECT_EQ(*exported, store->data());
    EXPECT_EQ(revealed, QStringList{target});
    EXPECT_TRUE(page.exportError().isEmpty());
}

// An export is the user's own file where the user pointed: the usual mode
// for a new one, the old mode for a replaced one, a link's target written,
// and no folder made.
TEST_F(StatsPageModelTest, ExportWritesTheUsersFileWhereTheUserPointed)
{
    store->record(keys(7));
    struct Case {
        const char* name;
        mode_t umask;
        std::optional<mode_t> existing;  // a file of the user's already there, with this mode
        bool throughLink;                // the chosen name is a link to the file in "real/"
        mode_t expected;
    };
    // A new file gets 0666 less the umask: 022 gives 0644 and 027 gives 0640. The replacing cases
    // use a umask that would give another mode to a new file, 0600 under 077 and 0644 under 022,
    // so they pass only if the old mode is kept.
    const Case cases[] = {
        {"new file, umask 022", 022, std::nullopt, false, 0644},
        {"new file, umask 027", 027, std::nullopt, false, 0640},
        {"replacing a 0644 file", 077, 0644, false, 0644},
        {"replacing a 0664 file", 022, 0664, false, 0664},
        {"a link to a 0644 file", 022, 0644, true, 0644},
        {"a link to no file yet", 022, std::nullopt, true, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir place;
        ASSERT_TRUE(QDir().mkpath(place.file("real")));
        const QString file = place.file("real/Tacta Stats.json");
        if (c.existing) {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            // The mode is set by chmod because the umask does not apply to it, unlike the mode of
            // a file being created.
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), *c.existing), 0);
        }
        const QString chosen = c.throughLink ? place.file("link.json") : file;
        if (c.throughLink) {
            // The target is relative and resolves from the link's own folder. In the last case it
            // does not exist yet, so the link dangles until the export writes through it.
            ASSERT_TRUE(QFile::link("real/Tacta Stats.json", chosen));
        }

        StatsPageModel page(state, *store, environment());
        // The umask belongs to the whole process. It is put back before the assertion, which would
        // otherwise leave the test with the changed value still in force.
        const mode_t usual = ::umask(c.umask);
        const bool written = page.exportTo(QUrl::fromLocalFile(chosen));
        ::umask(usual);
        ASSERT_TRUE(written) << page.exportError().toStdString();
        // Saving by renaming a new file over the chosen name would replace the link itself. The
        // link has to survive, and the data is read from the real file.
        EXPECT_EQ(QFileInfo(chosen).isSymLink(), c.throughLink);
        const auto exported = readStats(file);
        ASSERT_TRUE(exported);
        EXPECT_EQ(*exported, store->data());
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        // The mask drops the file type bits, so only the permission and special bits are compared.
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }

    // A missing folder is not made: the error says to check it exists.
    StatsPageModel page(state, *store, environment());
    const QString missing = dir.file("no/such/folder/stats.json");
    EXPECT_FALSE(page.exportTo(QUrl::fromLocalFile(missing)));
    EXPECT_TRUE(page.exportError().contains("Check that the folder exists"));
    // Checks the topmost missing folder, so a partly made path would be noticed as well.
    EXPECT_FALSE(QFileInfo::exists(dir.file("no")));
}

// Root passes every permission check; this thread gives that up while it lives.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride()
    {
        // Version 3 of the interface passes 64 capability bits as two 32-bit halves, hence the
        // arrays of two. Both capabilities lowered here are in the first half.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Only the effective set is lowered. The permitted set stays, which is what allows the
        // destructor to raise the capabilities again. For an ordinary user the bits are already
        // clear and nothing changes.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, lowered);
    }
    ~WithoutPermissionOverride() { syscall(SYS_capset, &m_header, m_saved); }

private:
    // The pid stays zero, which means the calling thread.
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
};

TEST_F(StatsPageModelTest, ExportIntoAFolderWithoutWritePermissionShowsTheError)
{
    const QString locked = dir.file("locked");
    QDir().mkpath(locked);
    // The folder can be read and entered, but no file can be created in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    StatsPageModel page(state, *store, environment());
    QSignalSpy errors(&page, &StatsPageModel::exportErrorChanged);
    {
        // Limited to the export itself, so the checks after the block run with the usual rights
        // again.
        WithoutPermissionOverride asAUser;
        EXPECT_FALSE(page.exportTo(QUrl::fromLocalFile(locked + "/stats.json")));
    }
    EXPECT_EQ(errors.count(), 1);
    EXPECT_TRUE(page.exportError().contains("could not be saved"));
    EXPECT_FALSE(QFileInfo::exists(locked + "/stats.json"));
    // A failed export must not reveal a path where no file was written.
    EXPECT_TRUE(revealed.isEmpty());
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A file where the folder should be fails for anyone.
    QFile blocker(dir.file("blocker"));
    // This failure comes from the path itself and not from a permission check, so the capabilities
    // need not be lowered for it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(page.exportTo(QUrl::fromLocalFile(dir.file("blocker/stats.json"))));
    EXPECT_FALSE(page.exportError().isEmpty());
}

}  // namespace
