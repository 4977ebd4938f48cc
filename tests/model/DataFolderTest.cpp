#include "model/DataFolder.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using tacta::SupportDirectoryInputs;
using tacta::resolveSupportDirectory;

namespace {

SupportDirectoryInputs inputs(const tacta::test::TempDir& home)
{
    SupportDirectoryInputs in;
    in.pid = 4242;
    in.tempDir = home.file("tmp");
    in.dataHome = home.file("share");
    in.currentDir = home.path();
    return in;
}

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
    in.overrideDir = home.file("elsewhere/data");
    in.unitTestProcess = true;
    EXPECT_EQ(resolveSupportDirectory(in), home.file("elsewhere/data"));
    EXPECT_FALSE(QFileInfo::exists(home.file("elsewhere")));  // nothing is created

    in.overrideDir = QString("rel/dir");
    EXPECT_EQ(resolveSupportDirectory(in), home.file("rel/dir"));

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
    const mode_t usual = ::umask(022);
    tacta::ensureDirectory(home.file("a/b/c"));
    ::umask(usual);
    ASSERT_TRUE(QFileInfo(home.file("a/b/c")).isDir());
    for (const char* made : {"a", "a/b", "a/b/c"})  // parents made on the way too
        EXPECT_EQ(QFile::permissions(home.file(made)) & 0x0077, 0) << made;  // no group or other bits
    tacta::ensureDirectory(home.file("a/b/c"));  // exists already: ignored

    QFile blocker(home.file("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    tacta::ensureDirectory(home.file("file/sub"));  // cannot be made: ignored
    EXPECT_FALSE(QFileInfo(home.file("file/sub")).exists());
}

TEST(DataFolder, UnitTestProcessUsesTheTemporaryFolder)
{
    EXPECT_TRUE(tacta::supportDirectory().contains("tacta-unit-tests-") ||
                qEnvironmentVariableIsSet("CLAVION_SUPPORT_DIR"));
}

}  // namespace
