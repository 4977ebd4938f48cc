#include "platform/DesktopApps.h"
#include "platform/RunningApps.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tacta {
namespace {

ClientWindow window(const char* wmClass, qint64 pid, bool ordinary = true, const char* gtkId = "")
{
    return {{QString::fromUtf8(gtkId), QString::fromUtf8(wmClass).toLower(), QString::fromUtf8(wmClass)}, pid, ordinary};
}

TEST(RunningApps, OncePerApplicationWithoutOwnOrBackgroundWindowsSortedByCodePoint)
{
    DesktopIds desktop;
    desktop.ids = {"zed", "alpha", "org.tacta.Tacta", "beta.one", "beta.two"};
    const QHash<QString, QString> names = {
        {"zed", "Zed"}, {"alpha", "alpha"}, {"org.tacta.Tacta", "Tacta"}, {"beta.one", "Beta"}, {"beta.two", "Beta"}};
    const auto nameOf = [&](const QString& id) { return names.value(id); };
    const qint64 own = 4242;

    const struct {
        const char* name;
        QList<ClientWindow> windows;
        QList<RunningApp> expected;
    } cases[] = {
        {"capitals sort before small letters", {window("alpha", 1), window("zed", 2)},
         {{"zed", "Zed"}, {"alpha", "alpha"}}},
        {"equal names keep the window order", {window("beta.two", 1), window("beta.one", 2)},
         {{"beta.two", "Beta"}, {"beta.one", "Beta"}}},
        {"one entry for several windows", {window("zed", 1), window("zed", 1), window("zed", 7)}, {{"zed", "Zed"}}},
        {"this application never, by pid or by id",
         {window("alpha", own), window("org.tacta.Tacta", 9), window("zed", 3)}, {{"zed", "Zed"}}},
        {"panels and skip-taskbar windows are not applications", {window("zed", 1, false), window("alpha", 2)},
         {{"alpha", "alpha"}}},
        {"unknown class keeps its class as id and has no name", {window("XTerm", 5), window("zed", 1)},
         {{"XTerm", ""}, {"zed", "Zed"}}},
        {"a window naming nothing is listed once per process", {window("", 8), window("", 8), window("", 9)},
         {{std::nullopt, ""}, {std::nullopt, ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runningAppsFrom(c.windows, desktop, own, "org.tacta.Tacta", nameOf), c.expected) << c.name;

    EXPECT_EQ(runningAppTitle({"zed", "Zed"}), "Zed");
    EXPECT_EQ(runningAppTitle({"XTerm", ""}), "XTerm");
    EXPECT_EQ(runningAppTitle({std::nullopt, ""}), "App");
}

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DesktopApps, ReadsApplicationEntriesOnly)
{
    test::TempDir dir;
    const struct {
        const char* file;
        QByteArray text;
        std::optional<DesktopApp> expected;
    } cases[] = {
        {"org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nIcon=editor\nExec=ed\n",
         DesktopApp{"org.example.Editor", "Editor", "editor", {}}},
        {"noname.desktop", "[Desktop Entry]\nType=Application\nExec=x\n", DesktopApp{"noname", "noname", "", {}}},
        {"helper.desktop", "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n",
         DesktopApp{"helper", "Helper", "", {}}},
        {"link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n", std::nullopt},
        {"gone.desktop", "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n", std::nullopt},
        {"other.desktop", "[Other Group]\nType=Application\nName=No\n", std::nullopt},
        {"notes.txt", "[Desktop Entry]\nType=Application\nName=Text\n", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString path = dir.file(QStringLiteral("apps/") + c.file);
        write(path, c.text);
        auto app = readDesktopApp(path);
        if (app)
            app->path.clear();
        EXPECT_EQ(app, c.expected) << c.file;
    }
    EXPECT_FALSE(readDesktopApp(dir.file("apps/missing.desktop")));

    // Lookup by id: the first folder wins; ids never leave the folder.
    write(dir.file("first/org.example.Editor.desktop"), "[Desktop Entry]\nType=Application\nName=First\n");
    const QStringList folders = {dir.file("first"), dir.file("apps")};
    EXPECT_EQ(findDesktopApp("org.example.Editor", folders)->name, "First");
    EXPECT_EQ(findDesktopApp("noname", folders)->name, "noname");
    EXPECT_FALSE(findDesktopApp("absent", folders));
    EXPECT_FALSE(findDesktopApp("../apps/noname", folders));
}

TEST(DesktopApps, IconFilesFromTheHicolorThemeAndPixmaps)
{
    test::TempDir dir;
    const QString a = dir.file("a"), b = dir.file("b");
    write(a + "/icons/hicolor/48x48/apps/editor.png", "png");
    write(b + "/icons/hicolor/scalable/apps/editor.svg", "svg");
    write(b + "/pixmaps/old.xpm", "xpm");
    const QStringList folders = {a, b};
    EXPECT_EQ(iconFile("editor", folders), a + "/icons/hicolor/48x48/apps/editor.png");
    EXPECT_EQ(iconFile("editor", {b}), b + "/icons/hicolor/scalable/apps/editor.svg");
    EXPECT_EQ(iconFile("old", folders), b + "/pixmaps/old.xpm");
    EXPECT_EQ(iconFile(b + "/pixmaps/old.xpm", {}), b + "/pixmaps/old.xpm");
    EXPECT_EQ(iconFile("missing", folders), "");
    EXPECT_EQ(iconFile("", folders), "");
    EXPECT_EQ(iconFile("../../pixmaps/old", folders), "");
}

}  // namespace
}  // namespace tacta
