#include "platform/DesktopEntry.h"
#include "platform/LoginItem.h"

#include "support/FifoRelease.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

TEST(DesktopEntry, ExecRoundTripsHostileArguments)
{
    const QStringList cases[] = {
        {"/usr/bin/tacta"},
        {"/home/me/My Apps/tacta", "--flag"},
        {"/tmp/it's \"quoted\"/tacta"},
        {"/tmp/$(touch pwned)/`id`/tacta"},
        {"/tmp/100%/%u/tacta", "%%"},
        {"/tmp/back\\slash/tacta", ""},
        {"/tmp/tab\there/new\nline"},
        // Whitespace a reader trims off the ends of the value.
        {"\v/tmp/tacta", "--flag\f"},
        {QString::fromUtf8("/tmp/tacta\u00a0"), QString::fromUtf8("\u2028")},
    };
    for (const QStringList& argv : cases) {
        const QString value = tacta::encodeExecValue(argv);
        EXPECT_FALSE(value.contains(u'\n')) << value.toStdString();
        // Read back the way the entry is read: from the file's text.
        const auto read = tacta::desktopEntryValue("[Desktop Entry]\nExec=" + value + "\n", "Exec");
        ASSERT_TRUE(read) << value.toStdString();
        const auto back = tacta::parseExecValue(*read);
        ASSERT_TRUE(back) << value.toStdString();
        EXPECT_EQ(*back, argv) << value.toStdString();
    }
    EXPECT_EQ(tacta::encodeExecValue({"/a b/c"}), "\"/a b/c\"");
    EXPECT_EQ(tacta::encodeExecValue({"/x/50%"}), "/x/50%%");
    EXPECT_FALSE(tacta::parseExecValue("\"unterminated"));
}

// What a launcher runs must be what we wrote: check the quoting against a
// shell's reading of it (after undoing the string-value escaping).
TEST(DesktopEntry, QuotedArgumentsMatchAShellsReading)
{
    const QStringList argv = {"/tmp/a b/$(echo x)/`echo y`/\"q\"/\\", "two words"};
    QString value = tacta::encodeExecValue(argv);
    value.replace("\\\\", "\\");
    QProcess sh;
    sh.start("/bin/sh", {"-c", "for a in " + value + "; do printf '%s\\n' \"$a\"; done"});
    ASSERT_TRUE(sh.waitForFinished(5000));
    const QStringList printed = QString::fromUtf8(sh.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(printed, argv);
}

TEST(AutostartEntry, StatusFollowsTheFile)
{
    tacta::test::TempDir home;
    tacta::AutostartEntry entry(home.file("config dir"), {"/bin/true", "--from login"});
    EXPECT_EQ(entry.status(), tacta::LoginItemStatus::NotRegistered);
    ASSERT_FALSE(entry.registerItem());
    EXPECT_EQ(entry.status(), tacta::LoginItemStatus::Enabled);
    EXPECT_TRUE(entry.path().endsWith("/autostart/org.tacta.Tacta.desktop"));

    QFile file(entry.path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    EXPECT_EQ(entry.status(), tacta::LoginItemStatus::NotRegistered);

    ASSERT_FALSE(entry.unregisterItem());
    EXPECT_FALSE(QFile::exists(entry.path()));
    EXPECT_FALSE(entry.unregisterItem());  // already off: nothing to do

    tacta::AutostartEntry gone(home.file("config dir"), {home.file("no such program")});
    ASSERT_FALSE(gone.registerItem());
    EXPECT_EQ(gone.status(), tacta::LoginItemStatus::NotFound);
}

TEST(AutostartEntry, AnEntryThatStartsAnotherCopyIsNotOursUntilRewritten)
{
    tacta::test::TempDir home;
    // Two executables that both exist: an old portable copy and this one.
    const QString other = home.file("old copy/tacta");
    const QString ours = home.file("Applications/tacta");
    for (const QString& path : {other, ours}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(QFile::copy("/bin/true", path));
    }
    ASSERT_TRUE(QFile::link(ours, home.file("link to ours")));

    const struct {
        QString written;  // the executable the entry on disk starts
        tacta::LoginItemStatus status;
    } cases[] = {
        {ours, tacta::LoginItemStatus::Enabled},
        {home.file("link to ours"), tacta::LoginItemStatus::Enabled},
        {other, tacta::LoginItemStatus::NotRegistered},
        {"/bin/true", tacta::LoginItemStatus::NotRegistered},
    };
    tacta::AutostartEntry entry(home.file("config"), {ours});
    for (const auto& c : cases) {
        tacta::AutostartEntry writer(home.file("config"), {c.written});
        ASSERT_FALSE(writer.registerItem());
        EXPECT_EQ(entry.status(), c.status) << c.written.toStdString();
    }

    // Turning it on rewrites the entry so that it starts this copy.
    ASSERT_FALSE(entry.registerItem());
    EXPECT_EQ(entry.status(), tacta::LoginItemStatus::Enabled);
    QFile file(entry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(tacta::desktopEntryValue(QString::fromUtf8(file.readAll()), "Exec"), tacta::encodeExecValue({ours}));
}

TEST(AutostartEntry, AnEntryThatIsNoFileIsNotFoundWithoutWaiting)
{
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
    } cases[] = {
        {"fifo", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"link to a device", [](const QString& path) { return QFile::link("/dev/zero", path); }},
        {"folder", [](const QString& path) { return QDir().mkpath(path); }},
    };
    for (const auto& c : cases) {
        tacta::test::TempDir home;
        tacta::AutostartEntry entry(home.file("config"), {"/bin/true"});
        ASSERT_TRUE(QDir().mkpath(QFileInfo(entry.path()).absolutePath()));
        ASSERT_TRUE(c.make(entry.path())) << c.name;
        EXPECT_EQ(tacta::test::readReleasingFifos(home.path(), [&] { return entry.status(); }),
                  tacta::LoginItemStatus::NotFound)
            << c.name;
    }
}

// What the desktop makes of the entry, read by GLib as GNOME's session and
// most desktops read autostart entries: the TryExec it names, or "skipped".
QString readByGlib(const QString& entry)
{
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c", "import sys\n"
                        "from gi.repository import Gio\n"
                        "try:\n"
                        "    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])\n"
                        "except TypeError:\n"  // GLib refused the entry: the constructor returned NULL
                        "    info = None\n"
                        "sys.stdout.write('skipped' if info is None else 'TryExec=' + str(info.get_string('TryExec')))\n",
                  entry});
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return "python3 failed: " + QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput());
}

// The units systemd's autostart generator makes of the entries under `configHome`.
QStringList unitsBySystemd(const tacta::test::TempDir& home, const QString& configHome)
{
    const QString out = home.file("units");
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QProcess generator;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", configHome);
    env.insert("XDG_CONFIG_DIRS", home.file("no system entries"));
    generator.setProcessEnvironment(env);
    generator.start("/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator", {out, out, out});
    if (!generator.waitForFinished(120000) || generator.exitCode() != 0)
        return {"the generator failed"};
    return QDir(out).entryList({"*.service"}, QDir::Files);
}

// The entry names its executable in TryExec, so that once the program is gone
// (a package purged, a portable copy deleted) the desktop skips the entry
// rather than fail to start it at every login; the entry stays valid.
TEST(AutostartEntry, NamesItsExecutableSoTheDesktopSkipsItOnceGone)
{
    // A space inside the path, and one at its end, which readers trim unless escaped.
    for (const QString name : {"Applications/tacta", "my apps/tacta", "trailing space /tacta "}) {
        tacta::test::TempDir home;
        const QString program = home.file(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
        ASSERT_TRUE(QFile::copy("/bin/true", program));
        const QString config = home.file("config");
        tacta::AutostartEntry entry(config, {program});
        ASSERT_FALSE(entry.registerItem());

        QProcess validate;
        validate.start("desktop-file-validate", {entry.path()});
        ASSERT_TRUE(validate.waitForFinished(120000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
        EXPECT_EQ(readByGlib(entry.path()).toStdString(), ("TryExec=" + program).toStdString());
        EXPECT_EQ(unitsBySystemd(home, config), QStringList{"app-org.tacta.Tacta@autostart.service"});

        ASSERT_TRUE(QFile::remove(program));
        EXPECT_EQ(readByGlib(entry.path()).toStdString(), "skipped") << name.toStdString();
        EXPECT_EQ(unitsBySystemd(home, config), QStringList{}) << name.toStdString();
    }
}

}  // namespace
