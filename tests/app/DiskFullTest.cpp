// The real program writing every document into a filesystem that fills up:
// nothing already stored is lost or cut short, each failed write is logged
// where the user's own sounds show it, and writing resumes once there is room.
#include "reliability/KeyTyper.h"
#include "reliability/StoredDocuments.h"
#include "support/AudioFiles.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/PrivateTmpfs.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

using namespace std::chrono_literals;

// Every document and sound of the data folder and what it holds.
QMap<QString, QByteArray> contents(const QString& folder, bool withSubfolders = true)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList({"*.json", "*.wav"}, QDir::Files)) {
        QFile file(folder + '/' + name);
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    for (const char* sub : {"profiles", "UserSounds"}) {
        if (!withSubfolders)
            break;
        const auto inner = contents(folder + '/' + sub, false);
        for (auto it = inner.begin(); it != inner.end(); ++it)
            files.insert(QString::fromLatin1(sub) + '/' + it.key(), it.value());
    }
    return files;
}

class DiskFull : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        if (!disk.isMounted())
            GTEST_SKIP() << disk.error().toStdString();
        folder = disk.path();
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    QString mountPoint = data.file("Tacta");
    // Small: a few of the drill's sounds fill it.
    tacta::test::PrivateTmpfs disk{mountPoint, "2m"};
    QString folder;
};

TEST_F(DiskFull, NothingStoredIsLostAndEachFailedWriteIsReported)
{
    const QString sound = data.file("drill.wav");
    ASSERT_TRUE(tacta::test::writeAudioFile(sound, tacta::test::sine(0.3, 440, 0.5f), 44100, 2,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    tacta::test::TactaProcess app(desktop, mountPoint);
    app.setExecutable(QStringLiteral(TACTA_WRITE_DRILL_PROGRAM));
    app.environment().insert("TACTA_WRITE_DRILL", sound);
    ASSERT_TRUE(app.start(disk.enter())) << app.output().toStdString();
    tacta::test::KeyTyper keys(desktop.x().display());
    ASSERT_TRUE(keys.ok());

    // Every document is there before the disk fills.
    keys.type(20, 100);
    ASSERT_TRUE(app.waitForLog("Write drill round 4,")) << app.output().toStdString();
    for (const char* document : {"settings.json", "stats.json", "profiles/default.json",
                                    "UserSounds/user-sounds.json"})
        ASSERT_TRUE(QFile::exists(folder + '/' + document)) << document;

    // Full. Sounds still being imported may land and the drill then deletes the
    // oldest, freeing room once; filling again after that leaves none for good.
    ASSERT_TRUE(disk.fill("filler"));
    ASSERT_TRUE(app.waitForLog("Write drill round 7,")) << app.output().toStdString();
    ASSERT_TRUE(disk.fill("filler-2"));
    const auto stored = contents(folder);
    const qsizetype full = app.output().size();
    keys.type(20, 100);
    ASSERT_TRUE(app.waitForLog("Write drill round 13,")) << app.output().toStdString();
    keys.type(20, 100);

    // What was stored stays as it was, whole.
    EXPECT_EQ(contents(folder).keys(), stored.keys());
    EXPECT_TRUE(contents(folder) == stored);
    const auto whileFull = tacta::test::StoredDocuments::read(folder);
    EXPECT_TRUE(whileFull.problems.isEmpty()) << whileFull.problems.join('\n').toStdString();
    EXPECT_TRUE(whileFull.strayFiles.isEmpty()) << whileFull.strayFiles.join('\n').toStdString();
    // Each failure is told, naming the file, and the user's own sounds say so on their page.
    const QByteArray log = app.output().mid(full);
    for (const char* line : {"Saving settings failed: The file “settings.json” couldn’t be saved in the folder “Tacta”.",
                             "Saving profile failed: The file “default.json” couldn’t be saved in the folder “profiles”.",
                             "Saving statistics failed: The file “stats.json” couldn’t be saved in the folder “Tacta”.",
                             "My Sounds notice: "})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.toStdString();

    // Room again: the next rounds write everything that changed meanwhile.
    ASSERT_TRUE(QFile::remove(folder + "/filler"));
    ASSERT_TRUE(QFile::remove(folder + "/filler-2"));
    // Every key typed is in memory before the program quits.
    ASSERT_TRUE(app.waitForLog(", 60 keys saved")) << app.output().toStdString();
    ASSERT_TRUE(app.waitForLog("Write drill round")) << app.output().toStdString();
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
    const auto resumed = contents(folder);
    for (const char* document : {"settings.json", "stats.json", "profiles/default.json"})
        EXPECT_NE(resumed.value(QString::fromLatin1(document)), stored.value(QString::fromLatin1(document))) << document;
    const auto last = tacta::test::StoredDocuments::read(folder);
    EXPECT_TRUE(last.problems.isEmpty()) << last.problems.join('\n').toStdString();
    // Keys typed while nothing could be written were kept and written later.
    EXPECT_EQ(last.keyCount.value_or(0), 60) << app.output().toStdString();
}

// The drill is a test program's: the one users run ignores the variable that
// starts it and leaves their profile and sounds as they are.
TEST(WriteDrill, TheProgramUsersRunHasNone)
{
    tacta::test::PrivateDesktop desktop;
    ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
    tacta::test::TempDir data;
    const QString sound = data.file("drill.wav");
    ASSERT_TRUE(tacta::test::writeAudioFile(sound, tacta::test::sine(0.3, 440, 0.5f), 44100, 2,
                                            SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    const QString folder = data.file("Tacta");
    tacta::test::TactaProcess app(desktop, folder);
    app.environment().insert("TACTA_WRITE_DRILL", sound);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    // By the end of a quit the launch is long done: a drill would have said so.
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
    EXPECT_FALSE(app.output().contains("Write drill")) << app.output().toStdString();
    EXPECT_FALSE(QDir(folder + "/UserSounds").exists() && !QDir(folder + "/UserSounds").isEmpty());
}

}  // namespace
