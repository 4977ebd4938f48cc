/*
 * Checks how the data folder is chosen, created and made private, working on real folders inside a
 * temporary directory. The choosing tests fill a SupportDirectoryInputs by hand, so the result
 * depends on paths under that directory and not on the user's own folders. The tightening tests
 * give files and folders known open modes, run tightenDataFolder, then read the modes back from
 * the file system. Its return value is compared with an exact count of tightened entries, so the
 * starting modes have to be set explicitly first.
 */
#include "model/DataFolder.h"
#include "model/SetAside.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using tacta::SupportDirectoryInputs;
using tacta::resolveSupportDirectory;

namespace {

// Baseline without an override and with unitTestProcess left at its default, which leads to the
// folder under dataHome. The fixed pid makes the name of the temporary folder predictable.
SupportDirectoryInputs inputs(const tacta::test::TempDir& home)
{
    SupportDirectoryInputs in;
    in.pid = 4242;
    in.tempDir = home.file("tmp");
    in.dataHome = home.file("share");
    in.currentDir = home.path();
    return in;
}

// Returns void because ASSERT_* needs that. A failed assertion leaves this helper, not the test
// that called it.
void touchFolder(const QString& path, const QString& marker)
{
    ASSERT_TRUE(QDir().mkpath(path));
    QFile f(path + "/" + marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(DataFolder, OverrideWinsAndAnEmptyOverrideIsIgnored)
{
    tacta::test::TempDir home;
    auto in = inputs(home);
    // unitTestProcess is set as well, to show that the override is looked at before the temporary
    // folder.
    in.overrideDir = home.file("elsewhere/data");
    in.unitTestProcess = true;
    EXPECT_EQ(resolveSupportDirectory(in), home.file("elsewhere/data"));
    EXPECT_FALSE(QFileInfo::exists(home.file("elsewhere")));  // nothing is created

    // A relative override is taken from currentDir, which inputs() set to the temporary home.
    in.overrideDir = QString("rel/dir");
    EXPECT_EQ(resolveSupportDirectory(in), home.file("rel/dir"));

    // unitTestProcess is still true from above, so without an override the pid-named folder under
    // tempDir is next in line.
    in.overrideDir = QString();
    EXPECT_EQ(resolveSupportDirectory(in), home.file("tmp/tacta-unit-tests-4242"));
}

TEST(DataFolder, OldFolderIsMovedWhenOnlyItExists)
{
    tacta::test::TempDir home;
    touchFolder(home.file("share/Clavion"), "settings.json");
    tacta::test::LogCapture log;
    EXPECT_EQ(resolveSupportDirectory(inputs(home)), home.file("share/Tacta"));
    EXPECT_TRUE(QFileInfo::exists(home.file("share/Tacta/settings.json")));
    EXPECT_FALSE(QFileInfo::exists(home.file("share/Clavion")));
    EXPECT_TRUE(log.contains("Moved the data folder from its old name"));
}

TEST(DataFolder, NothingMovesWhenBothFoldersExist)
{
    tacta::test::TempDir home;
    // The markers differ, so a merge of the old folder into the new one would show up as
    // share/Tacta/old.
    touchFolder(home.file("share/Clavion"), "old");
    touchFolder(home.file("share/Tacta"), "new");
    tacta::test::LogCapture log;
    EXPECT_EQ(resolveSupportDirectory(inputs(home)), home.file("share/Tacta"));
    EXPECT_TRUE(QFileInfo::exists(home.file("share/Clavion/old")));
    EXPECT_FALSE(QFileInfo::exists(home.file("share/Tacta/old")));
    EXPECT_TRUE(log.records().empty());
}

TEST(DataFolder, EnsureDirectoryMakesPrivateFoldersAndIgnoresErrors)
{
    tacta::test::TempDir home;
    // With umask 022 a plainly created folder would get mode 0755, so the private modes checked
    // below must come from ensureDirectory and not from a strict umask of the environment. The
    // umask belongs to the whole process, so it is put back before an assertion can leave the
    // test.
    const mode_t usual = ::umask(022);
    tacta::ensureDirectory(home.file("a/b/c"));
    ::umask(usual);
    ASSERT_TRUE(QFileInfo(home.file("a/b/c")).isDir());
    // Qt's permission flags use one hex digit per class of user, so the mask is 0x0077 and not the
    // octal 077 of chmod.
    for (const char* made : {"a", "a/b", "a/b/c"})  // parents made on the way too
        EXPECT_EQ(QFile::permissions(home.file(made)) & 0x0077, 0) << made;  // no group or other bits
    tacta::ensureDirectory(home.file("a/b/c"));  // exists already: ignored

    // A regular file where a parent folder is needed makes the creation fail whatever rights the
    // process has.
    QFile blocker(home.file("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    tacta::ensureDirectory(home.file("file/sub"));  // cannot be made: ignored
    EXPECT_FALSE(QFileInfo(home.file("file/sub")).exists());
}

// A data folder the user chose may be their home folder: only what Tacta
// keeps there by name is made private, and the folder itself only when
// Tacta made it.
TEST(DataFolder, TighteningTouchesOnlyTactasOwnEntries)
{
    // The data folder may also be the user's link to a folder elsewhere:
    // what it leads to is tightened the same way.
    struct Case {
        // Passed on as the second argument: whether the folder itself may be tightened too.
        bool ownFolder;
        bool linked;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        const bool ownFolder = c.ownFolder;
        const bool linked = c.linked;
        SCOPED_TRACE(ownFolder ? "a folder Tacta made" : "a folder the user chose");
        SCOPED_TRACE(linked ? "reached through a link" : "a plain folder");
        tacta::test::TempDir home;
        // One level below the temporary directory, so that the link can stand beside it.
        const QString root = home.file("home");
        for (const char* folder : {"", "/Documents", "/profiles", "/UserSounds/pack"})
            ASSERT_TRUE(QDir().mkpath(root + folder));
        // The path given to tightenDataFolder. The checks below go through root, so they see the
        // real entries in the linked cases too.
        const QString named = linked ? home.file("link") : root;
        if (linked) {
            ASSERT_TRUE(QFile::link(root, named));
        }
        for (const char* file : {"notes.txt", "Documents/a.txt", "settings.json", "profiles/default.json",
                                 "UserSounds/pack/a.wav"}) {
            QFile f(root + "/" + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Set explicitly, because the mode a new file gets depends on the umask.
            ASSERT_EQ(::chmod(QFile::encodeName(f.fileName()).constData(), 0644), 0);
        }
        // "/UserSounds" is in this list though not in the first one: mkpath made it on the way to
        // "/UserSounds/pack".
        for (const char* folder : {"", "/Documents", "/profiles", "/UserSounds", "/UserSounds/pack"})
            ASSERT_EQ(::chmod(QFile::encodeName(root + folder).constData(), 0755), 0);

        tacta::test::LogCapture log;
        // Six entries are tightened: settings.json, profiles, profiles/default.json, UserSounds,
        // UserSounds/pack and its a.wav. The folder itself is the seventh when ownFolder is true.
        EXPECT_EQ(tacta::tightenDataFolder(named, ownFolder), ownFolder ? 7 : 6);
        // lstat reports on the entry itself and would not follow a link in its last part. The mask
        // keeps the permission bits and drops the file type.
        const auto mode = [&](const QString& relative) {
            struct stat st;
            EXPECT_EQ(::lstat(QFile::encodeName(root + relative).constData(), &st), 0) << relative.toStdString();
            return st.st_mode & 0777;
        };
        EXPECT_EQ(mode(""), ownFolder ? 0700u : 0755u);
        // Not Tacta's: left as they are.
        EXPECT_EQ(mode("/notes.txt"), 0644u);
        EXPECT_EQ(mode("/Documents"), 0755u);
        EXPECT_EQ(mode("/Documents/a.txt"), 0644u);
        // Tacta's, by name, and what its own folders hold.
        EXPECT_EQ(mode("/settings.json"), 0600u);
        EXPECT_EQ(mode("/profiles"), 0700u);
        EXPECT_EQ(mode("/profiles/default.json"), 0600u);
        EXPECT_EQ(mode("/UserSounds"), 0700u);
        EXPECT_EQ(mode("/UserSounds/pack"), 0700u);
        EXPECT_EQ(mode("/UserSounds/pack/a.wav"), 0600u);
    }
}

// A hard link in Tacta's place shares its mode with the user's file
// elsewhere: that file keeps its mode, and the entry is set aside once.
TEST(DataFolder, TighteningLeavesHardLinkedFilesModesAndSetsThemAside)
{
    struct Case {
        const char* entry;  // in the data folder, hard-linked to the user's todo.json
    };
    // One entry directly in the data folder, one in a folder of Tacta's, and one two levels down.
    for (const Case& c : {Case{"settings.json"}, Case{"profiles/hard.json"}, Case{"UserSounds/pack/a.wav"}}) {
        SCOPED_TRACE(c.entry);
        tacta::test::TempDir home;
        const QString root = home.file("data");
        ASSERT_TRUE(QDir().mkpath(root + "/profiles"));
        ASSERT_TRUE(QDir().mkpath(root + "/UserSounds/pack"));
        // Outside the data folder but in the same temporary directory, because a hard link cannot
        // cross file systems.
        const QString todo = home.file("todo.json");
        {
            QFile f(todo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write("[\"milk\"]"), 8);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(todo).constData(), 0644), 0);
        const QString entry = root + "/" + c.entry;
        ASSERT_EQ(::link(QFile::encodeName(todo).constData(), QFile::encodeName(entry).constData()), 0);
        // Tacta's own file beside it is still made private.
        const QString own = root + "/profiles/default.json";
        {
            QFile f(own);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0644), 0);
        // The folders start out private, which leaves default.json as the one entry to tighten.
        // The count below is therefore 1, and it also shows that an entry set aside is not
        // counted.
        for (const char* folder : {"", "/profiles", "/UserSounds", "/UserSounds/pack"})
            ASSERT_EQ(::chmod(QFile::encodeName(root + folder).constData(), 0700), 0);

        tacta::test::LogCapture log;
        EXPECT_EQ(tacta::tightenDataFolder(root, true), 1);
        // Used just for its path and file name, which stay usable after the entry has been
        // renamed.
        const QFileInfo entryInfo(entry);
        // Lists the folder anew at each call, so the check after the second run sees the state of
        // that moment.
        const auto asides = [&] { return tacta::setAsidesIn(entryInfo.path(), entryInfo.fileName()); };
        ASSERT_EQ(asides().size(), 1);
        const QString aside = entryInfo.path() + '/' + asides().first();
        EXPECT_EQ(QFile::permissions(todo), QFile::permissions(aside));
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(todo).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
        EXPECT_FALSE(QFileInfo::exists(entry));
        ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(log.contains("Set aside 1 hard-linked entries of the data folder; their modes are left as they "
                                 "were"));

        // Set aside once: the next start leaves it where it is.
        EXPECT_EQ(tacta::tightenDataFolder(root, true), 0);
        // The same single name as after the first run: an entry already set aside is not renamed
        // again. section('/', -1) takes the last part of the path.
        EXPECT_EQ(asides(), QStringList{aside.section('/', -1)});
        ASSERT_EQ(::stat(QFile::encodeName(todo).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
    }
}

TEST(DataFolder, UnitTestProcessUsesTheTemporaryFolder)
{
    // Asks for the real folder of this test process. A set CLAVION_SUPPORT_DIR is accepted as
    // well, since the path then need not carry the unit test name.
    EXPECT_TRUE(tacta::supportDirectory().contains("tacta-unit-tests-") ||
                qEnvironmentVariableIsSet("CLAVION_SUPPORT_DIR"));
}

}  // namespace
