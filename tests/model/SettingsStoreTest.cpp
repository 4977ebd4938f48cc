/*
 * Runs the store of the single settings document with a fake clock and a real file. A save waits
 * 0.4 s before it writes, a newer value restarts that wait, and a flush writes at once. Two pieces
 * of state decide whether a write is needed: the last value handed over, and a dirty flag that
 * stays set while that value has not reached the file.
 */
#include "model/SettingsStore.h"

#include "model/SetAside.h"
#include "model/StoredJson.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

using tacta::Settings;
using tacta::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Reads the file without the store. Nullopt means either that there is no file or that its
    // content was refused.
    std::optional<Settings> onDisk() const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return Settings::fromJson(QJsonDocument::fromJson(f.readAll()).object());
    }
    // Snapshots that differ in one field, enough for equality to tell them apart.
    static Settings withVolume(double volume)
    {
        Settings s;
        s.volume = volume;
        return s;
    }

    // The store is built from the path and the clock, and the path from dir, so they have to be
    // declared in this order.
    tacta::test::TempDir dir;
    // A folder that does not exist yet: the write creates it.
    QString path = dir.file("data/settings.json");
    tacta::test::FakeClock clock;
    tacta::test::LogCapture log;
    SettingsStore store{path, clock};
};

TEST_F(SettingsStoreTest, WritesTheDocumentAfterTheDelay)
{
    store.save(withVolume(0.3));
    clock.advanceSeconds(0.39);
    EXPECT_FALSE(onDisk());
    clock.advanceSeconds(0.01);
    EXPECT_EQ(onDisk(), withVolume(0.3));
    EXPECT_EQ(store.lastSaved(), withVolume(0.3));
    EXPECT_FALSE(store.isDirty());
}

TEST_F(SettingsStoreTest, EqualSavesWriteOnce)
{
    store.save(withVolume(0.3));
    clock.advanceSeconds(0.4);
    // Removing the file makes a second write visible, since it would create the file again.
    ASSERT_TRUE(QFile::remove(path));

    store.save(withVolume(0.3));
    EXPECT_FALSE(store.writer().isPending());
    clock.advanceSeconds(1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(SettingsStoreTest, EqualToTheLaunchValueSchedulesNothing)
{
    // Tells the store what the file already holds, so that handing over the same settings at
    // launch causes no write.
    store.setLastSaved(Settings());
    store.save(Settings());
    EXPECT_FALSE(store.writer().isPending());
}

TEST_F(SettingsStoreTest, ABurstWritesOnlyTheLastValue)
{
    store.save(withVolume(0.1));
    clock.advanceSeconds(0.3);
    store.save(withVolume(0.2));
    clock.advanceSeconds(0.3);
    // 0.6 s after the first save but 0.3 s after the second: the first deadline has passed unused
    // because the second save restarted the wait. The write comes at 0.7 s.
    EXPECT_FALSE(QFileInfo::exists(path));
    clock.advanceSeconds(0.1);
    EXPECT_EQ(onDisk(), withVolume(0.2));
}

TEST_F(SettingsStoreTest, QuitWritesAtOnce)
{
    store.save(withVolume(0.1));
    // The quit hands over the same snapshot and flushes: the pending write runs now.
    store.save(withVolume(0.1));
    store.flush();
    EXPECT_EQ(onDisk(), withVolume(0.1));
    EXPECT_EQ(clock.armedCount(), 1u);  // the cancelled task, which does nothing
    // If the task still armed on the clock wrote anything when its time came, the file would
    // reappear.
    QFile::remove(path);
    clock.advanceSeconds(1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedAndRetriedAtTheNextSave)
{
    // A folder where the file goes makes the write fail, even for root.
    ASSERT_TRUE(QDir().mkpath(path));
    store.save(withVolume(0.5));
    clock.advanceSeconds(0.4);
    EXPECT_TRUE(log.contains(
        "Saving settings failed: The file “settings.json” couldn’t be saved in the folder “data”."));
    EXPECT_TRUE(store.isDirty());
    // The value is remembered even though the write failed, so comparing values would skip the
    // retry. The dirty flag is what lets an equal value through below.
    EXPECT_EQ(store.lastSaved(), withVolume(0.5));

    ASSERT_TRUE(QDir().rmdir(path));
    store.save(withVolume(0.5));  // the same value: still written, as it never reached the file
    clock.advanceSeconds(0.4);
    EXPECT_EQ(onDisk(), withVolume(0.5));
    EXPECT_FALSE(store.isDirty());
}

TEST_F(SettingsStoreTest, FailedWriteIsRetriedByTheQuitFlush)
{
    ASSERT_TRUE(QDir().mkpath(path));
    store.save(withVolume(0.5));
    clock.advanceSeconds(0.4);
    ASSERT_TRUE(store.isDirty());
    ASSERT_TRUE(QDir().rmdir(path));

    // No save came in between, so nothing new was scheduled. The flush has to act on the dirty
    // flag.
    store.flush();
    EXPECT_EQ(onDisk(), withVolume(0.5));
    EXPECT_FALSE(store.isDirty());
}

TEST_F(SettingsStoreTest, WritesThroughTheSharedEncoder)
{
    Settings s;
    s.outputDeviceUID = "sink";
    store.save(s);
    store.flush();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares raw bytes and not parsed settings, so the layout of the text counts too.
    EXPECT_EQ(f.readAll(), tacta::encodeStoredJSON(s.toJson()));
}

TEST_F(SettingsStoreTest, ReadGivesNoneForAMissingOrBadDocument)
{
    EXPECT_FALSE(store.read());
    // A missing file is normal at a first start and is not worth a log entry.
    EXPECT_TRUE(log.records().empty());

    // Nothing has been written yet in this test, so the data folder has to be made by hand.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"volume":"loud"})");
    f.close();
    EXPECT_FALSE(store.read());
    EXPECT_TRUE(log.contains("Unreadable settings.json; using defaults"));
    EXPECT_EQ(tacta::setAsidesIn(QFileInfo(path).path(), "settings.json").size(), 1);
    // The bad document was moved and not copied, so a later read finds no file and falls under the
    // quiet case above.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(SettingsStoreTest, ReadGivesTheStoredDocument)
{
    store.save(withVolume(0.9));
    store.flush();
    EXPECT_EQ(store.read(), withVolume(0.9));
}

}  // namespace
