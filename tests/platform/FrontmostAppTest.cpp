/*
 * Checks how a window is matched to an installed application, and how the installed desktop
 * entries are gathered from the data folders. The first test fills a DesktopIds by hand and
 * exercises applicationIdFor alone. The other two write launchers to disk, call
 * DesktopIds::installed() and look at the ids and the window class table it returns; the last one
 * then feeds that result back into applicationIdFor.
 */
#include "platform/FrontmostApp.h"

#include "support/OwnDataFolders.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tacta {
namespace {

TEST(ApplicationIdRule, PrefersInstalledDesktopIds)
{
    DesktopIds desktop;
    desktop.ids = {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("firefox-esr"), QStringLiteral("code"),
                   QStringLiteral("org.kde.konsole")};
    // The keys are window classes in lower case, the form installed() stores: StartupWMClass=Small
    // is looked up as "small" in the next test.
    desktop.byWmClass.insert(QStringLiteral("firefox-esr"), QStringLiteral("firefox-esr"));
    desktop.byWmClass.insert(QStringLiteral("code"), QStringLiteral("code"));

    // Each window gives its GTK id, then the instance and the class of its WM_CLASS.
    // Org.kde.konsole finds org.kde.konsole once case is ignored, and firefox-esr matches where
    // the instance Navigator names nothing. XTerm matches no entry and comes back as it was given,
    // with its capitals, and not as the instance xterm.
    const struct {
        const char* name;
        WindowApplication window;
        std::optional<QString> expected;
    } cases[] = {
        {"GTK id that is a desktop id", {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("nautilus"), QStringLiteral("Org.gnome.Nautilus")}, QStringLiteral("org.gnome.Nautilus")},
        {"class matched ignoring case", {{}, QStringLiteral("konsole"), QStringLiteral("Org.kde.konsole")}, QStringLiteral("org.kde.konsole")},
        {"class matched by StartupWMClass", {{}, QStringLiteral("Navigator"), QStringLiteral("firefox-esr")}, QStringLiteral("firefox-esr")},
        {"class that names no desktop file", {{}, QStringLiteral("xterm"), QStringLiteral("XTerm")}, QStringLiteral("XTerm")},
        {"GTK id without a desktop file", {QStringLiteral("org.example.Tool"), {}, {}}, QStringLiteral("org.example.Tool")},
        {"a window that names nothing", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationIdFor(c.window, desktop), c.expected) << c.name;
}

// Anyone may leave a link to a device, a pipe or a huge file among their
// launchers: listing them neither blocks nor reads more than a launcher's size.
TEST(InstalledDesktopIds, ReadsOnlySmallRegularFiles)
{
    test::TempDir home;
    test::TempDir system;
    ASSERT_TRUE(QDir().mkpath(home.file("applications")));
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=X\nExec=x\n";
    QFile small(home.file("applications/small.desktop"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    ASSERT_GT(small.write(entry + "StartupWMClass=Small\n"), 0);
    small.close();
    QFile big(home.file("applications/big.desktop"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_GT(big.write(entry + "StartupWMClass=Big\n"), 0);
    // Growing the file pads it with zeros to 4 MiB behind a valid entry. The start alone would
    // yield the class Big, so the missing key below shows that the file was not used even in part.
    ASSERT_TRUE(big.resize(4 * 1024 * 1024));
    big.close();
    // Reading /dev/zero never reaches an end, and a plain open of a pipe for reading waits for a
    // writer. Both sit behind links named like launchers, so a scan that went by the name alone
    // would hang in installed().
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(home.file("applications/zz.desktop")).constData()), 0);
    const QByteArray fifo = QFile::encodeName(home.file("fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.constData(), QFile::encodeName(home.file("applications/zy.desktop")).constData()), 0);

    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    // installed() takes its folders from these variables, so they must be set before the call.
    // They belong to the whole process and are put back right after it.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    const DesktopIds desktop = DesktopIds::installed();
    // qgetenv returns a null array for a variable that was not set. Such a variable is removed
    // again, since setting it to an empty value would leave the environment different from before.
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("XDG_DATA_HOME", oldHome);
    restore("XDG_DATA_DIRS", oldDirs);
    EXPECT_EQ(desktop.byWmClass.value("small"), "small");
    EXPECT_FALSE(desktop.byWmClass.contains("big")) << "read past the size limit";
}

TEST(InstalledDesktopIds, FindsFilesInSubfoldersUnderTheirJoinedIds)
{
    const test::OwnDataFolders data;
    const auto write = [](const QString& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=X\nExec=x\n";
    write(data.home() + "/applications/kde/foo.desktop", entry + "StartupWMClass=FooWindow\n");
    write(data.home() + "/applications/a/b/c.desktop", entry);
    write(data.home() + "/applications/bar.desktop", entry);
    // This has the same id as the file in the home folder, but only this one names a window class.
    // The losing file must add neither a second "bar" nor the key "systembar", even though the
    // winning file has no class of its own.
    write(data.system() + "/applications/bar.desktop", entry + "StartupWMClass=SystemBar\n");
    write(data.system() + "/applications/kde/notes.txt", "not a desktop file");

    const DesktopIds desktop = DesktopIds::installed();
    QStringList ids = desktop.ids;
    // Sorting makes the comparison independent of the order in which folders are read, and an id
    // listed twice would still show.
    ids.sort();
    EXPECT_EQ(ids, QStringList({"a-b-c", "bar", "kde-foo"}));
    // The earlier folder's file wins, its window class included.
    EXPECT_EQ(desktop.byWmClass.value("foowindow"), "kde-foo");
    EXPECT_FALSE(desktop.byWmClass.contains("systembar"));

    struct Case {
        const char* name;
        WindowApplication window;
        std::optional<QString> expected;
    };
    // FooWindow resembles no id and is found through byWmClass. The file a/b/c.desktop sets no
    // window class, so A-B-C has to match the id a-b-c itself with case ignored.
    const Case cases[] = {
        {"joined id as the GTK id", {"kde-foo", {}, {}}, QStringLiteral("kde-foo")},
        {"window class of a file in a subfolder", {{}, "foowindow", "FooWindow"}, QStringLiteral("kde-foo")},
        {"deeper subfolder, other case", {{}, "x", "A-B-C"}, QStringLiteral("a-b-c")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applicationIdFor(c.window, desktop), c.expected) << c.name;
}

}  // namespace
}  // namespace tacta
