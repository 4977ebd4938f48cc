/*
 * Runs moveToApplications on real files in a temporary folder and checks what it leaves behind:
 * the installed program, the desktop and autostart entries, the icon and the relaunch it asked
 * for. The fixture builds a portable tree and an environment whose relaunch callback records the
 * call and starts nothing. Tests vary where the tree lies or change single fields of the
 * environment. They check installed and error separately, since a move can install the program and
 * still report an error.
 */
#include "app/MoveToApplications.h"

#include "platform/DesktopEntry.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// One call of the relaunch callback; volume is set when the old copy ran from a removable mount
// and is empty otherwise.
struct Relaunch {
    QString executable;
    std::optional<QString> volume;
};

// A missing or unreadable file reads as empty, so a match with non-empty content also shows that
// the file exists.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT returns from this helper only, and the calling test goes on. The chmod gives the
// exact mode whatever the umask, which the program needs for its execute bits.
void write(const QString& path, const QByteArray& bytes, int mode = 0644)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class Move : public ::testing::Test {
protected:
    // A portable tree at `root` and an environment that runs it.
    tacta::MoveEnvironment environment(const QString& root, bool relaunchStarts = true)
    {
        write(root + "/bin/tacta", "program", 0755);
        write(root + "/share/icons/hicolor/scalable/apps/org.tacta.Tacta.svg", "<svg/>");
        EXPECT_TRUE(tacta::writeCopyVersion(root, {"0.2.0", "7"}));
        tacta::MoveEnvironment e;
        e.executable = root + "/bin/tacta";
        e.home = dir.file("home");
        e.dataHome = dir.file("home/.local/share");
        e.configHome = dir.file("home/.config");
        // Listed in every environment, but it matters only when root lies below it.
        e.removableMounts = {dir.file("media/ann/STICK")};
        e.version = {"0.2.0", "7"};
        // The callback holds this, so the environment must not outlive the fixture. relaunchStarts
        // is copied in and becomes the answer the move gets.
        e.relaunch = [this, relaunchStarts](const QString& executable, const std::optional<QString>& volume) {
            relaunches.push_back({executable, volume});
            return relaunchStarts;
        };
        return e;
    }

    tacta::test::TempDir dir;
    std::vector<Relaunch> relaunches;
};

TEST_F(Move, FromDownloadsInstallsRelaunchesAndMakesItStartable)
{
    const auto e = environment(dir.file("home/Downloads/tacta-0.2.0"));
    const auto result = tacta::moveToApplications(e);
    ASSERT_FALSE(result.error) << result.error->toStdString();
    EXPECT_TRUE(result.installed);
    const QString installed = dir.file("home/Applications/Tacta/bin/tacta");
    EXPECT_EQ(read(installed), "program");
    ASSERT_EQ(relaunches.size(), 1u);
    EXPECT_EQ(relaunches[0].executable, installed);
    EXPECT_FALSE(relaunches[0].volume);

    const QString entry = QString::fromUtf8(read(dir.file("home/.local/share/applications/org.tacta.Tacta.desktop")));
    const auto exec = tacta::desktopEntryValue(entry, "Exec");
    ASSERT_TRUE(exec);
    // Parsed back instead of compared as text, so the check holds whatever quoting the path needs.
    EXPECT_EQ(tacta::parseExecValue(*exec), QStringList{installed});
    EXPECT_EQ(read(dir.file("home/.local/share/icons/hicolor/scalable/apps/org.tacta.Tacta.svg")), "<svg/>");
}

TEST_F(Move, FromARemovableMountUnmountsItAfterTheRelaunch)
{
    const auto e = environment(dir.file("media/ann/STICK/tacta"));
    const auto result = tacta::moveToApplications(e);
    ASSERT_FALSE(result.error);
    ASSERT_EQ(relaunches.size(), 1u);
    // The volume is the mount itself, not the tacta folder inside it that the program ran from.
    EXPECT_EQ(relaunches[0].volume, dir.file("media/ann/STICK"));
}

TEST_F(Move, TheInstalledCopyItselfMovesNothing)
{
    // This root is the very place a move installs to, so there is nothing to copy, relaunch or
    // register.
    const auto e = environment(dir.file("home/Applications/Tacta"));
    const auto result = tacta::moveToApplications(e);
    EXPECT_FALSE(result.error);
    EXPECT_FALSE(result.installed);
    EXPECT_TRUE(relaunches.empty());
    EXPECT_FALSE(QFile::exists(dir.file("home/.local/share/applications/org.tacta.Tacta.desktop")));
}

TEST_F(Move, ARelaunchThatCannotStartIsReportedAndThisCopyKeepsRunning)
{
    const auto e = environment(dir.file("home/Downloads/tacta"), false);
    const auto result = tacta::moveToApplications(e);
    // The copy is in place before the relaunch is tried, so installed stays true beside the error.
    EXPECT_TRUE(result.installed);
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->contains("couldn't restart")) << result.error->toStdString();
    EXPECT_EQ(relaunches.size(), 1u);
}

TEST_F(Move, AnAutostartEntryNamingTheOldPlaceFollowsTheMove)
{
    struct Case {
        const char* startedProgram;
        bool repointed;
    };
    // Only an entry that starts the copy being moved is rewritten: the Downloads path becomes the
    // installed one, while /usr/bin/tacta names another copy and stays.
    const Case cases[] = {
        {"home/Downloads/tacta/bin/tacta", true},
        {"/usr/bin/tacta", false},
    };
    for (const Case& c : cases) {
        tacta::test::TempDir caseDir;
        const QString oldProgram =
            QString::fromUtf8(c.startedProgram).startsWith('/') ? QString::fromUtf8(c.startedProgram)
                                                                 : dir.file(QString::fromUtf8(c.startedProgram));
        auto e = environment(dir.file("home/Downloads/tacta"));
        // A fresh home and config folder for each case keep the first case's installed copy and
        // autostart entry out of the second. The source tree and dataHome stay in the fixture's
        // folder.
        e.home = caseDir.file("home");
        e.configHome = caseDir.file("config");
        const QString autostart = e.configHome + "/autostart/org.tacta.Tacta.desktop";
        write(autostart, "[Desktop Entry]\nType=Application\nName=Tacta\nExec=" + tacta::encodeExecValue({oldProgram}).toUtf8()
                             + "\n");
        ASSERT_FALSE(tacta::moveToApplications(e).error);
        const auto exec = tacta::desktopEntryValue(QString::fromUtf8(read(autostart)), "Exec");
        ASSERT_TRUE(exec);
        const QString expected = c.repointed ? e.home + "/Applications/Tacta/bin/tacta" : oldProgram;
        EXPECT_EQ(tacta::parseExecValue(*exec), QStringList{expected}) << c.startedProgram;
    }
}

TEST_F(Move, RefusedOrImpossibleMovesSayWhy)
{
    // Not a tree: the program does not lie in a bin/ folder.
    auto e = environment(dir.file("home/Downloads/tacta"));
    // Only the path changes: the tree still has its bin/tacta, but this program's parent folder is
    // tacta.
    e.executable = dir.file("home/Downloads/tacta/tacta");
    auto result = tacta::moveToApplications(e);
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(result.installed);

    // ~/Applications cannot be made: a file has its name.
    e = environment(dir.file("home/Downloads/tacta"));
    // This relies on the refused move above having made no Applications folder, since a folder of
    // that name could not be opened as a file.
    write(dir.file("home/Applications"), "not a folder");
    result = tacta::moveToApplications(e);
    ASSERT_TRUE(result.error);
    EXPECT_FALSE(result.installed);
    // Covers both moves, as the list is never cleared between them.
    EXPECT_TRUE(relaunches.empty());
}

}  // namespace
