#include "platform/OwnEntry.h"

#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using tacta::OwnEntryKind;

// A data folder whose Tacta entries are links to a folder of someone
// else's: "victim" with a file and a folder holding one.
class OwnEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dir.file("victim/sub")));
        ASSERT_TRUE(QDir().mkpath(dir.file("data")));
        tacta::test::writeFile(dir.file("victim/file1"), "one");
        tacta::test::writeFile(dir.file("victim/sub/file2"), "two");
    }

    void victimIntact()
    {
        EXPECT_EQ(tacta::test::readFile(dir.file("victim/file1")), "one");
        EXPECT_EQ(tacta::test::readFile(dir.file("victim/sub/file2")), "two");
        EXPECT_EQ(QDir(dir.file("victim")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({"file1", "sub"}));
    }

    QString data(const QString& name) const { return dir.file("data/" + name); }

    tacta::test::TempDir dir;
};

// A Tacta folder replaced by a link ("UpdateStaging -> ../victim"): no
// change below it reaches the victim, and the link stays.
TEST_F(OwnEntry, NothingActsThroughALinkInPlaceOfATactaFolder)
{
    tacta::test::symlinkAt("../victim", data("Staging"));
    struct Case {
        const char* name;
        std::function<bool()> change;
    };
    const Case cases[] = {
        {"remove the folder", [&] { return tacta::removeOwnFolder(data("Staging")); }},
        {"remove a file in it", [&] { return tacta::removeOwnEntry(data("Staging/file1"), 2); }},
        {"remove a folder in it", [&] { return tacta::removeOwnFolder(data("Staging/sub"), 2); }},
        {"make the folder", [&] { return tacta::makeOwnFolder(data("Staging")); }},
        {"make a folder in it", [&] { return tacta::makeOwnFolder(data("Staging/new"), 2); }},
        {"rename a file in it", [&] { return tacta::renameOwnEntry(data("Staging/file1"), "file1.corrupt", 2); }},
        {"write a file in it", [&] { return tacta::writeOwnFile(data("Staging/file1"), "mine", 2); }},
        {"write a new file in it", [&] { return tacta::writeOwnFile(data("Staging/default.json"), "{}", 2); }},
        {"open a file in it for writing", [&] { return tacta::openOwnFile(data("Staging/file1"), true, 2) >= 0; }},
        {"open a file in it for reading", [&] { return tacta::openOwnFile(data("Staging/file1"), false, 2) >= 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.change());
        victimIntact();
        EXPECT_TRUE(QFileInfo(data("Staging")).isSymLink());
    }
    EXPECT_EQ(tacta::ownEntryKind(data("Staging")), OwnEntryKind::Link);
    EXPECT_EQ(tacta::ownEntryKind(data("Staging/file1"), 2), OwnEntryKind::Unreachable);
}

// A link in place of a file: writing replaces the link, the file it named
// keeps its bytes; renaming moves the link itself, removing removes it.
TEST_F(OwnEntry, ALinkInPlaceOfAFileIsReplacedNotWrittenThrough)
{
    ASSERT_TRUE(QDir().mkpath(data("profiles")));
    tacta::test::symlinkAt(dir.file("victim/file1"), data("settings.json"));
    tacta::test::symlinkAt(dir.file("victim/file1"), data("profiles/a.json"));
    tacta::test::symlinkAt(dir.file("victim/sub"), data("profiles/b.json"));

    EXPECT_TRUE(tacta::writeOwnFile(data("settings.json"), "{}"));
    EXPECT_FALSE(QFileInfo(data("settings.json")).isSymLink());
    EXPECT_EQ(tacta::test::readFile(data("settings.json")), "{}");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(data("settings.json")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_TRUE(tacta::renameOwnEntry(data("profiles/a.json"), "a.json.corrupt", 2));
    EXPECT_TRUE(QFileInfo(data("profiles/a.json.corrupt")).isSymLink());
    EXPECT_EQ(tacta::openOwnFile(data("profiles/a.json.corrupt"), true, 2), -1) << "opened through a link";
    // Removing one takes the link away, not what it names.
    EXPECT_TRUE(tacta::removeOwnEntry(data("profiles/b.json"), 2));
    EXPECT_FALSE(QFileInfo(data("profiles/b.json")).isSymLink());
    victimIntact();
}

TEST_F(OwnEntry, WorksOnItsOwnEntriesBelowALinkedDataFolder)
{
    // The user's part of the path may be a link: the data folder moved elsewhere.
    ASSERT_TRUE(QDir().mkpath(dir.file("elsewhere")));
    tacta::test::symlinkAt(dir.file("elsewhere"), dir.file("moved"));
    const QString file = dir.file("moved/profiles/default.json");
    EXPECT_TRUE(tacta::writeOwnFile(file, "{\"id\": 1}", 2));
    EXPECT_EQ(tacta::test::readFile(dir.file("elsewhere/profiles/default.json")), "{\"id\": 1}");
    EXPECT_EQ(tacta::ownEntryKind(dir.file("moved/profiles"), 1), OwnEntryKind::Folder);
    EXPECT_EQ(tacta::ownEntryKind(file, 2), OwnEntryKind::File);
    EXPECT_TRUE(tacta::renameOwnEntry(file, "default.json.corrupt", 2));
    const int fd = tacta::openOwnFile(dir.file("moved/profiles/default.json.corrupt"), false, 2);
    EXPECT_GE(fd, 0);
    if (fd >= 0)
        ::close(fd);
    EXPECT_FALSE(tacta::removeOwnEntry(dir.file("moved/profiles"), 1)) << "a folder is no file";
    EXPECT_TRUE(tacta::removeOwnFolder(dir.file("moved/profiles"), 1));
    EXPECT_EQ(tacta::ownEntryKind(dir.file("moved/profiles"), 1), OwnEntryKind::Missing);
    EXPECT_TRUE(tacta::makeOwnFolder(dir.file("moved/UpdateStaging/Tacta"), 2));
    EXPECT_TRUE(QFileInfo(dir.file("elsewhere/UpdateStaging/Tacta")).isDir());
    EXPECT_TRUE(QFileInfo(dir.file("moved")).isSymLink());
    // Nothing leftover beside what was written.
    EXPECT_EQ(QDir(dir.file("elsewhere")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"UpdateStaging"}));
}

// A pipe in a file's place is never opened in a way that waits for a writer.
TEST_F(OwnEntry, APipeIsNoFileToOpen)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(data("pipe")).constData(), 0600), 0);
    EXPECT_EQ(tacta::openOwnFile(data("pipe"), false), -1);
    EXPECT_EQ(tacta::openOwnFile(data("pipe"), true), -1);
    EXPECT_EQ(tacta::ownEntryKind(data("pipe")), OwnEntryKind::Other);
}

}  // namespace
