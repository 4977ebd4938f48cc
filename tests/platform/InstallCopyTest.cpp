/*
 * Installs a portable tree into an applications folder and checks the outcome for a fresh install,
 * for the same item, for older, newer and unversioned copies, and for failures before and during
 * the copy. The tests build their trees with makeTree, call installCopy with the running copy's
 * version, and compare the returned error, copied flag and path with what is on disk. The program
 * file's text tells which tree a copy came from, and leftovers() shows anything left beside it.
 */
#include "platform/InstallCopy.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using tacta::CopyVersion;

// A portable tree as the release archive unpacks it.
void makeTree(const QString& root, const CopyVersion& version, const QByteArray& program)
{
    ASSERT_TRUE(QDir().mkpath(root + "/bin"));
    ASSERT_TRUE(QDir().mkpath(root + "/share/tacta/Packs"));
    QFile exe(root + "/bin/tacta");
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.write(program);
    exe.close();
    // chmod sets the exact mode whatever the umask is, so the modes can be compared bit for bit
    // after the copy.
    ASSERT_EQ(::chmod(QFile::encodeName(exe.fileName()).constData(), 0755), 0);
    QFile data(root + "/share/tacta/Packs/readme.txt");
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("packs");
    data.close();
    ASSERT_EQ(::chmod(QFile::encodeName(data.fileName()).constData(), 0640), 0);
    // The target is relative, so the link in a copied tree leads into that copy and not back to
    // the source.
    ASSERT_TRUE(QFile::link("share/tacta", root + "/resources"));
    ASSERT_TRUE(tacta::writeCopyVersion(root, version));
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with text that is not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat looks at the entry itself, not at what a link names. The mask drops the file type and
// keeps the permission bits together with setuid, setgid and sticky.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Hidden entries are listed too, so a working folder with a leading dot would not go unnoticed.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(CopyVersion, ComparesDottedNumbersThenBuild)
{
    struct Case {
        CopyVersion a;
        CopyVersion b;
        int sign;
    };
    // Parts compare as numbers, so 0.10.0 is above 0.9.9, and a missing part counts as zero, so
    // 1.0 equals 1.0.0. The build only breaks a tie: build 5 is below 12 for the same version,
    // while build 400 does not lift 1.9.0 above 2.0.0.
    const Case cases[] = {
        {{"0.1.0", "1"}, {"0.1.0", "1"}, 0},
        {{"0.1.0", "1"}, {"0.2.0", "1"}, -1},
        {{"0.10.0", "1"}, {"0.9.9", "99"}, 1},
        {{"1.0", "5"}, {"1.0.0", "5"}, 0},
        {{"1.0.0", "5"}, {"1.0.0", "12"}, -1},
        {{"1.2.0-beta", "3"}, {"1.1.9", "3"}, 1},
        {{"2.0.0", "1"}, {"1.9.0", "400"}, 1},
    };
    for (const Case& c : cases) {
        const int result = tacta::compareCopyVersions(c.a, c.b);
        // Only the sign counts: a result of 7 gives 1 - 0 = 1 and a result of -7 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.version.toStdString() << "+" << c.a.build.toStdString()
                                                       << " vs " << c.b.version.toStdString();
    }
}

TEST(InstallCopy, FreshInstallKeepsLinksAndModes)
{
    tacta::test::TempDir dir;
    const QString source = dir.file("Downloads/tacta-0.2.0");
    makeTree(source, {"0.2.0", "7"}, "new program");
    const QString apps = dir.file("Applications");
    ASSERT_TRUE(QDir().mkpath(apps));

    const auto result = tacta::installCopy(source, apps, "Tacta", {"0.2.0", "7"});
    // The streamed part is evaluated only when the check fails, which is when error holds a
    // message to dereference.
    ASSERT_FALSE(result.error) << result.error->toStdString();
    EXPECT_TRUE(result.copied);
    EXPECT_EQ(result.installed, apps + "/Tacta");
    EXPECT_EQ(contents(apps + "/Tacta/bin/tacta"), "new program");
    EXPECT_EQ(modeOf(apps + "/Tacta/bin/tacta"), 0755u);
    EXPECT_EQ(modeOf(apps + "/Tacta/share/tacta/Packs/readme.txt"), 0640u);
    // readlink adds no terminator. The buffer starts zeroed and is offered one byte short, so the
    // text read always ends in a null.
    char target[64] = {};
    ASSERT_GT(::readlink(QFile::encodeName(apps + "/Tacta/resources").constData(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "share/tacta");
    EXPECT_EQ(leftovers(apps), QStringList{"Tacta"});
    // The source stays where it was: the running copy keeps working until it relaunches.
    EXPECT_EQ(contents(source + "/bin/tacta"), "new program");
}

TEST(InstallCopy, SameItemCopiesNothing)
{
    tacta::test::TempDir dir;
    const QString apps = dir.file("Applications");
    makeTree(apps + "/Tacta", {"0.2.0", "7"}, "installed");
    // Reached through a link, as a launcher may start it.
    ASSERT_TRUE(QFile::link(apps + "/Tacta", dir.file("linked")));

    for (const QString& source : {apps + "/Tacta", dir.file("linked")}) {
        const auto result = tacta::installCopy(source, apps, "Tacta", {"0.2.0", "7"});
        EXPECT_FALSE(result.error);
        EXPECT_FALSE(result.copied) << source.toStdString();
        // The path returned is the one in the applications folder, even when the source was named
        // through the link.
        EXPECT_EQ(result.installed, apps + "/Tacta");
    }
    EXPECT_EQ(leftovers(apps), QStringList{"Tacta"});
    EXPECT_TRUE(tacta::isSameItem(dir.file("linked"), apps + "/Tacta"));
    // This tree has the same version and contents but is another folder, so it is not the same
    // item: identity on disk decides, not what the trees hold.
    makeTree(dir.file("other/Tacta"), {"0.2.0", "7"}, "installed");
    EXPECT_FALSE(tacta::isSameItem(dir.file("other/Tacta"), apps + "/Tacta"));
    EXPECT_FALSE(tacta::isSameItem(dir.file("missing"), apps + "/Tacta"));
}

TEST(InstallCopy, ReplacesAnOlderCopyWithoutAMomentWithout)
{
    tacta::test::TempDir dir;
    const QString apps = dir.file("Applications");
    makeTree(apps + "/Tacta", {"0.1.0", "3"}, "old program");
    const QString source = dir.file("Downloads/tacta-0.2.0");
    makeTree(source, {"0.2.0", "7"}, "new program");

    // A launcher starting Tacta during the swap must find a whole copy.
    std::atomic<bool> done{false};
    // reads counts the times the program could be opened. missing counts the failures: a file that
    // would not open, or text that is neither the old nor the new program in full.
    std::atomic<int> reads{0};
    std::atomic<int> missing{0};
    std::atomic<bool> sawNew{false};
    const std::string program = (apps + "/Tacta/bin/tacta").toStdString();
    std::thread reader([&] {
        while (!done.load()) {
            FILE* file = std::fopen(program.c_str(), "rb");
            if (!file) {
                ++missing;
                continue;
            }
            char buffer[32] = {};
            const size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
            std::fclose(file);
            const std::string text(buffer, n);
            if (text == "new program")
                sawNew = true;
            else if (text != "old program")
                ++missing;
            ++reads;
        }
    });
    const auto result = tacta::installCopy(source, apps, "Tacta", {"0.2.0", "7"});
    // Let the reader see the result at least once before it stops.
    while (!sawNew.load() && reads.load() < 1000000)
        std::this_thread::yield();
    // The thread must be joined before the ASSERT below, because a failed ASSERT returns from the
    // test and destroying a joinable std::thread ends the process. The wait above also ends when
    // the new program never appears, since reads of the old one count towards its limit.
    done = true;
    reader.join();

    ASSERT_FALSE(result.error) << result.error->toStdString();
    EXPECT_TRUE(result.copied);
    EXPECT_EQ(missing.load(), 0);
    EXPECT_TRUE(sawNew.load());
    EXPECT_EQ(contents(apps + "/Tacta/bin/tacta"), "new program");
    // The version is read from the installed tree, so this shows that it was replaced along with
    // the program.
    EXPECT_EQ(tacta::readCopyVersion(apps + "/Tacta")->version, "0.2.0");
    // The old copy is gone, not left beside the new one.
    EXPECT_EQ(leftovers(apps), QStringList{"Tacta"});
}

TEST(InstallCopy, RefusesToReplaceANewerCopy)
{
    struct Case {
        CopyVersion installed;
        CopyVersion running;
        bool refused;
    };
    // With equal versions the build decides, so an installed build 8 refuses build 7. Version
    // 0.2.0 build 7 over an equal copy is still copied, because the two are separate folders and
    // only a strictly newer copy is refused.
    const Case cases[] = {
        {{"0.3.0", "9"}, {"0.2.0", "7"}, true},
        {{"0.2.0", "8"}, {"0.2.0", "7"}, true},
        {{"0.2.0", "7"}, {"0.2.0", "7"}, false},
        {{"0.1.9", "40"}, {"0.2.0", "7"}, false},
    };
    for (const Case& c : cases) {
        tacta::test::TempDir dir;
        const QString apps = dir.file("Applications");
        makeTree(apps + "/Tacta", c.installed, "installed");
        const QString source = dir.file("Downloads/tacta");
        makeTree(source, c.running, "download");

        const auto result = tacta::installCopy(source, apps, "Tacta", c.running);
        SCOPED_TRACE(c.installed.version.toStdString() + "+" + c.installed.build.toStdString());
        EXPECT_EQ(bool(result.error), c.refused);
        EXPECT_EQ(result.copied, !c.refused);
        EXPECT_EQ(contents(apps + "/Tacta/bin/tacta"), c.refused ? "installed" : "download");
        if (c.refused) {
            EXPECT_TRUE(result.error->contains("newer")) << result.error->toStdString();
            EXPECT_TRUE(result.error->contains(c.installed.version)) << result.error->toStdString();
        }
        EXPECT_EQ(leftovers(apps), QStringList{"Tacta"});
    }
}

TEST(InstallCopy, ACopyWithoutVersionIsReplaced)
{
    tacta::test::TempDir dir;
    const QString apps = dir.file("Applications");
    makeTree(apps + "/Tacta", {"9.9.9", "9"}, "unknown");
    // The tree was made as 9.9.9, which would be refused in favour of the installed copy if it
    // could be read. Without the version file there is nothing to rank, and the copy goes ahead.
    ASSERT_TRUE(QFile::remove(tacta::copyVersionFile(apps + "/Tacta")));
    const QString source = dir.file("src");
    makeTree(source, {"0.2.0", "7"}, "download");
    const auto result = tacta::installCopy(source, apps, "Tacta", {"0.2.0", "7"});
    EXPECT_FALSE(result.error);
    EXPECT_EQ(contents(apps + "/Tacta/bin/tacta"), "download");
}

TEST(InstallCopy, UnwritableDestinationLeavesNothingBehind)
{
    tacta::test::TempDir dir;
    const QString source = dir.file("src");
    makeTree(source, {"0.2.0", "7"}, "download");

    // A file where the folder should be.
    QFile blocker(dir.file("Applications"));
    // A plain file at this path means the folder can be neither created nor entered, for root as
    // well.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto result = tacta::installCopy(source, dir.file("Applications"), "Tacta", {"0.2.0", "7"});
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(result.copied);

    // A folder this user cannot write into (root needs the immutable flag).
    const QString locked = dir.file("Locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // Permission bits do not hold root back, so root sets the immutable attribute through chattr
    // while other users drop the write bits. Where neither works the rest is skipped, as the
    // install could then succeed.
    bool lockedUp = false;
    if (::geteuid() == 0)
        lockedUp = QProcess::execute("chattr", {"+i", locked}) == 0;
    else
        lockedUp = ::chmod(QFile::encodeName(locked).constData(), 0555) == 0;
    if (!lockedUp)
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    result = tacta::installCopy(source, locked, "Tacta", {"0.2.0", "7"});
    // Unlocked before the ASSERT, which may leave the test at once: entries cannot be removed from
    // a folder that is still immutable.
    if (::geteuid() == 0)
        QProcess::execute("chattr", {"-i", locked});
    else
        ::chmod(QFile::encodeName(locked).constData(), 0755);
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.error->isEmpty());
    EXPECT_FALSE(result.copied);
    EXPECT_TRUE(leftovers(locked).isEmpty());
}

TEST(InstallCopy, CopyFailingHalfWayKeepsTheOldCopy)
{
    tacta::test::TempDir dir;
    const QString apps = dir.file("Applications");
    makeTree(apps + "/Tacta", {"0.1.0", "1"}, "old program");
    const QString source = dir.file("src");
    makeTree(source, {"0.2.0", "7"}, "download");
    // A pipe cannot be copied as a file: the copy stops part of the way through.
    ASSERT_EQ(::mkfifo(QFile::encodeName(source + "/share/tacta/pipe").constData(), 0600), 0);

    const auto result = tacta::installCopy(source, apps, "Tacta", {"0.2.0", "7"});
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.copied);
    EXPECT_EQ(contents(apps + "/Tacta/bin/tacta"), "old program");
    // The old copy is the only entry, so the partly copied tree has been cleared away as well.
    EXPECT_EQ(leftovers(apps), QStringList{"Tacta"});
}

}  // namespace
