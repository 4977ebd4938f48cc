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

}  // namespace
