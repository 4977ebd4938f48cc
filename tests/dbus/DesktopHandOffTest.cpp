/*
 * Checks the two places where work is handed to the desktop: picking the sound settings program,
 * and showing a file in the file manager. The first is a table of desktop names and installed
 * programs, answered without looking at the real machine. The second runs on a private session
 * bus, where a fake file manager records what it is asked to show; without one, the file's folder
 * has to reach the fallback callback instead.
 */
#include "dbus/FileManager.h"
#include "platform/SoundSettings.h"

#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A file manager as a desktop serves it on the session bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;

public Q_SLOTS:
    // The slot's name and parameter types form the D-Bus method that callers see, so changing
    // either breaks the match with the real interface.
    void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
};

TEST(SoundSettingsCommand, FollowsTheDesktopAndWhatIsInstalled)
{
    using tacta::DesktopCommand;
    const DesktopCommand kde{"systemsettings", {"kcm_pulseaudio"}};
    const DesktopCommand gnome{"gnome-control-center", {"sound"}};
    const DesktopCommand mixer{"pavucontrol", {"--tab=4"}};
    struct Case {
        QString desktop;
        QSet<QString> installed;
        std::optional<DesktopCommand> command;
    };
    // The desktop's own program wins if installed: KDE with both settings programs gives
    // systemsettings. Otherwise whatever is there serves, so XFCE prefers systemsettings to
    // pavucontrol, and KDE with just pavucontrol gets the mixer. Nothing installed gives no
    // command.
    const Case cases[] = {
        {"GNOME", {"gnome-control-center", "systemsettings", "pavucontrol"}, gnome},
        {"ubuntu:GNOME", {"gnome-control-center"}, gnome},
        {"KDE", {"gnome-control-center", "systemsettings"}, kde},
        {"kde", {"systemsettings"}, kde},
        {"XFCE", {"pavucontrol"}, mixer},
        {"XFCE", {"systemsettings", "pavucontrol"}, kde},
        {"", {}, std::nullopt},
        {"KDE", {"pavucontrol"}, mixer},
    };
    for (const Case& c : cases) {
        const auto command =
            tacta::soundSettingsCommand(c.desktop, [&](const QString& program) { return c.installed.contains(program); });
        EXPECT_EQ(command, c.command) << qPrintable(c.desktop) << " " << qPrintable(QStringList(c.installed.values()).join(","));
    }
}

TEST(ShowInFileManager, AsksTheFileManagerToSelectTheFile)
{
    tacta::test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection desktop = bus.connect("desktop");
    FakeFileManager manager;
    // The object goes up before the name, so whoever sees the name finds the object behind it.
    ASSERT_TRUE(desktop.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(desktop.registerService("org.freedesktop.FileManager1"));

    std::optional<QUrl> opened;
    const QString path = QStringLiteral("/home/someone/My Sounds/A B.wav");
    tacta::showInFileManager(path, bus.connect("app"), [&](const QUrl& folder) { opened = folder; });
    // The fake lives in this process, so its slot runs only while this wait turns the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.shown.isEmpty(); }, 10000));
    // Spaces must arrive percent-encoded, as the interface takes URIs and not paths.
    EXPECT_EQ(manager.shown, QStringList{QStringLiteral("file:///home/someone/My%20Sounds/A%20B.wav")});
    EXPECT_FALSE(opened.has_value());
}

TEST(ShowInFileManager, OpensTheFolderWhenNoFileManagerAnswers)
{
    tacta::test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    std::optional<QUrl> opened;
    tacta::showInFileManager(QStringLiteral("/data/UserSounds/x.wav"), bus.connect("app"),
                             [&](const QUrl& folder) { opened = folder; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 30000));
    EXPECT_EQ(*opened, QUrl::fromLocalFile(QStringLiteral("/data/UserSounds")));

    // Both halves expect the same folder, so a leftover value would let the second pass unearned.
    opened.reset();
    tacta::showInFileManager(QStringLiteral("/data/UserSounds/x.wav"), QDBusConnection(QStringLiteral("none")),
                             [&](const QUrl& folder) { opened = folder; });
    // Checked without a wait: with no bus connection the folder must be opened before the call
    // returns.
    EXPECT_EQ(opened, QUrl::fromLocalFile(QStringLiteral("/data/UserSounds")));
}

}  // namespace

#include "DesktopHandOffTest.moc"
