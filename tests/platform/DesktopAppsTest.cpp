/*
 * Looks up desktop entries by id in a list of application folders, derives ids back from paths,
 * and checks which name an entry gives for a locale. Both tests write their own entries into
 * temporary folders. The lookups take the folder list as an argument, with earlier folders
 * winning, while the language test reads one entry by path and switches Qt's process-wide default
 * locale around each read.
 */
#include "platform/DesktopApps.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace tacta;

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DesktopApps, FindsIdsInSubfoldersAndPrefersTheEarlierFolder)
{
    test::TempDir home;
    test::TempDir system;
    const QString userApps = home.file("applications");
    const QString systemApps = system.file("applications");
    writeFile(userApps + "/org.example.Editor.desktop",
              "[Desktop Entry]\nType=Application\nName=My Editor\nIcon=editor-user\n");
    writeFile(systemApps + "/org.example.Editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nIcon=editor\n");
    // The id joins the subfolder and the file name with a dash, so kde/konsole-like.desktop
    // becomes kde-konsole-like. The dash already in the file name stays.
    writeFile(systemApps + "/kde/konsole-like.desktop",
              "[Desktop Entry]\nType=Application\nName=Terminal\nIcon=/opt/icons/term.svg\n");
    writeFile(systemApps + "/a-link.desktop", "[Desktop Entry]\nType=Link\nName=Web page\nURL=https://x\n");

    const QStringList folders = {userApps, systemApps};
    const auto editor = findDesktopApp("org.example.Editor", folders);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->name, "My Editor");
    EXPECT_EQ(editor->icon, "editor-user");

    const auto terminal = findDesktopApp("kde-konsole-like", folders);
    ASSERT_TRUE(terminal);
    EXPECT_EQ(terminal->name, "Terminal");
    EXPECT_EQ(terminal->icon, "/opt/icons/term.svg");
    EXPECT_EQ(desktopIdFor(systemApps, terminal->path), "kde-konsole-like");
    EXPECT_EQ(desktopIdOf(terminal->path, folders), "kde-konsole-like");
    // This path lies under neither folder, so the id falls back to the file name without its
    // suffix.
    EXPECT_EQ(desktopIdOf(home.file("elsewhere/tool.desktop"), folders), "tool");

    EXPECT_FALSE(findDesktopApp("a-link", folders)) << "only application entries name an app";
    EXPECT_FALSE(findDesktopApp("unknown", folders));
    // Followed as a path, this id would lead out of the applications folder and back to a real
    // entry, so it must be refused for its form.
    EXPECT_FALSE(findDesktopApp("../applications/org.example.Editor", folders));
    EXPECT_FALSE(findDesktopApp("", folders));
}

TEST(DesktopApps, NameFollowsTheUserLanguage)
{
    test::TempDir dir;
    const QString path = dir.file("viewer.desktop");
    // The action group has a Name of its own, which must not replace the entry's name although it
    // comes later in the file.
    writeFile(path, "[Desktop Entry]\nType=Application\nName=Viewer\nName[de]=Betrachter\n"
                    "[Desktop Action new]\nName=New window\n");
    // A default-constructed QLocale takes on the current default, so this copy has to be made
    // before the first setDefault().
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto german = readDesktopApp(path, "viewer");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto english = readDesktopApp(path, "viewer");
    // Put back before the ASSERT, which leaves the test on failure and would let the English
    // default reach later tests.
    QLocale::setDefault(previous);
    ASSERT_TRUE(german && english);
    EXPECT_EQ(german->name, "Betrachter");
    EXPECT_EQ(english->name, "Viewer");
}

}  // namespace
