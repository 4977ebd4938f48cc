/*
 * Runs the profile store against a real temporary folder that holds one JSON file per profile. A
 * test lays files down with put or through a save, calls the store, then reads the folder back by
 * itself, so the disk is checked and not just the store's word. The store's saved() record links
 * loading and saving: a save compares the new list with it to decide which files to write, leave
 * alone or delete. Scheduled saves hang on a fake clock, so time passes only when a test advances
 * it.
 */
#include "model/ProfileStore.h"

#include "model/SetAside.h"
#include "model/StoredJson.h"
#include "support/FakeClock.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

using tacta::KeyOverride;
using tacta::Profile;
using tacta::ProfileStore;
using tacta::ReleaseSetting;

namespace {

class ProfileStoreTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return folder + "/" + name; }
    void put(const QString& name, const QByteArray& bytes)
    {
        // mkpath also succeeds when the folder is already there, so put can be called repeatedly
        // and again after a test has removed the folder.
        QDir().mkpath(folder);
        tacta::test::writeFile(file(name), bytes);
    }
    // The file name is given apart from the profile's id, which lets a test store a profile under
    // a name that does not match it.
    void put(const QString& name, const Profile& p) { put(name, tacta::encodeStoredJSON(p.toJson())); }
    // Parses the file without going through the store. A file that cannot be opened gives nullopt,
    // so comparing the result with a profile also checks that the file exists.
    std::optional<Profile> onDisk(const QString& name) const
    {
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return Profile::fromJson(QJsonDocument::fromJson(f.readAll()).object());
    }
    // Hidden entries and subfolders are listed too, so leftovers of a write or files set aside
    // cannot go unnoticed. Sorting by name gives a fixed order to compare with, and a missing
    // folder gives an empty list.
    QStringList files() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The locale is fixed so that the order of names does not vary with the machine running the
    // test.
    QList<Profile> load() { return store.load("boba", QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Declaration order matters here: folder is made from dir, and store from folder and clock, so
    // each has to come after what it is built from. The store is also destroyed before the clock
    // it was given.
    tacta::test::TempDir dir;
    // Just a path. The folder does not exist until a test or a save creates it.
    QString folder = dir.file("profiles");
    tacta::test::FakeClock clock;
    tacta::test::LogCapture log;
    ProfileStore store{folder, clock};
    Profile work{"work", "Work", "holypanda", {}};
};

TEST_F(ProfileStoreTest, MissingFolderGivesTheDefaultProfileWrittenAtTheFirstSave)
{
    const QList<Profile> profiles = load();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0], Profile::makeDefault("boba"));
    EXPECT_EQ(profiles[0].name, "Default");
    // No file holds this default yet, so it does not count as saved. That is what makes the save
    // below write it although nobody edited it.
    EXPECT_TRUE(store.saved().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));  // loading creates nothing

    store.save(profiles);
    EXPECT_EQ(files(), QStringList{"default.json"});
    EXPECT_EQ(onDisk("default.json"), profiles[0]);
    EXPECT_EQ(store.saved().value("default"), profiles[0]);
}

TEST_F(ProfileStoreTest, LoadsEveryProfileSortedAndCountsThemSaved)
{
    put("zeta.json", Profile{"zeta", "Zeta", "a", {}});
    put("alpha.json", Profile{"alpha", "alpha", "a", {}});
    put("b10.json", Profile{"b10", "Beta 10", "a", {}});
    put("b9.json", Profile{"b9", "Beta 9", "a", {}});
    put("default.json", Profile{"default", "Work", "a", {}});
    const QList<Profile> profiles = load();
    QStringList names;
    for (const Profile& p : profiles)
        names << p.name;
    // The profile with id "default" leads whatever its name, here "Work". The others follow by
    // name, with "alpha" before "Beta 9" despite its lower case, and 9 before 10 because digits
    // compare as numbers.
    EXPECT_EQ(names, (QStringList{"Work", "alpha", "Beta 9", "Beta 10", "Zeta"}));
    EXPECT_EQ(store.saved().size(), 5);

    // Nothing changed, so nothing is written.
    QDir(folder).removeRecursively();
    // With the folder gone, rewriting even one unchanged profile would bring a file back into the
    // listing.
    store.save(profiles);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ProfileStoreTest, FileNamedAfterTheIdWinsOverOthers)
{
    // One rival sorts before work.json and the other after it, so path order alone cannot explain
    // the win in both rounds.
    for (const QString& other : {QString("a-copy.json"), QString("zz-copy.json")}) {
        QDir(folder).removeRecursively();
        put("work.json", work);
        put(other, Profile{"work", "Copy", "holypanda", {}});
        const QList<Profile> profiles = load();
        ASSERT_EQ(profiles.size(), 1) << qPrintable(other);
        EXPECT_EQ(profiles[0].name, "Work") << qPrintable(other);
        EXPECT_EQ(store.saved().value("work"), work);
    }
}

TEST_F(ProfileStoreTest, AmongOtherFilesTheFirstInPathOrderWinsAndIsWrittenUnderItsId)
{
    put("c.json", Profile{"x", "From C", "holypanda", {}});
    put("b.json", Profile{"x", "From B", "holypanda", {}});
    const QList<Profile> profiles = load();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0].name, "From B");
    // The profile came from b.json and there is no x.json, so it does not count as saved. The next
    // save therefore writes it without any edit.
    EXPECT_TRUE(store.saved().isEmpty());

    store.save(profiles);
    // The two source files stay. From now on x.json matches the id and takes precedence over them
    // at a load.
    EXPECT_EQ(files(), (QStringList{"b.json", "c.json", "x.json"}));
    EXPECT_EQ(onDisk("x.json"), profiles[0]);
}

TEST_F(ProfileStoreTest, OnlyTheExactJsonExtensionIsRead)
{
    // Both files hold a valid profile, so it is the extension alone that keeps them out and leaves
    // the default.
    put("Work.JSON", work);
    put("work.json.bak", work);
    const QList<Profile> profiles = load();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0].id, "default");
}

TEST_F(ProfileStoreTest, UnreadableOnlyFileIsSetAsideAndItsDefaultCountsAsSaved)
{
    // JSON cut off in the middle, so parsing fails.
    put("default.json", "{\"id\":");
    const QList<Profile> profiles = load();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0], Profile::makeDefault("boba"));
    EXPECT_TRUE(log.contains("Unreadable default.json; using defaults"));
    const QStringList asides = files();
    ASSERT_EQ(asides.size(), 1);
    EXPECT_EQ(tacta::setAsidesOf("default.json", asides), asides);
    // Unlike the default for a missing folder, this one counts as saved although default.json is
    // gone. An unchanged list then writes nothing, and a new default.json appears only after an
    // edit, as the two saves below show.
    EXPECT_TRUE(store.saved().contains("default"));

    store.save(profiles);
    EXPECT_EQ(files(), asides);

    QList<Profile> changed = profiles;
    changed[0].basePack = "cream";
    store.save(changed);
    EXPECT_EQ(onDisk("default.json"), changed[0]);
}

TEST_F(ProfileStoreTest, AFolderNamedLikeAProfileIsLeftAlone)
{
    QDir().mkpath(file("odd.json"));
    put("work.json", work);
    EXPECT_EQ(load(), QList<Profile>{work});
    EXPECT_TRUE(QFileInfo(file("odd.json")).isDir());
    EXPECT_TRUE(log.records().empty());
}

TEST_F(ProfileStoreTest, RenamingRewritesOnlyItsOwnFileAndDeletingRemovesTheFile)
{
    put("default.json", Profile::makeDefault("boba"));
    put("work.json", work);
    put("game.json", Profile{"game", "Game", "holypanda", {}});
    QList<Profile> profiles = load();
    ASSERT_EQ(profiles.size(), 3);

    // A file the store should not touch again is removed behind its back.
    QFile::remove(file("default.json"));
    for (Profile& p : profiles) {
        if (p.id == "work") {
            p.name = "Office";
            p.overrides.insert("36", KeyOverride{"fun:f/a.wav", ReleaseSetting::none(), 1});
        }
    }
    store.save(profiles);
    // default.json stays missing, which shows that the unchanged profile was not written again.
    EXPECT_EQ(files(), (QStringList{"game.json", "work.json"}));
    EXPECT_EQ(onDisk("work.json")->name, "Office");

    // There is no separate delete call: a profile left out of the saved list has its file removed,
    // because saved() still names it.
    profiles.removeIf([](const Profile& p) { return p.id == "game"; });
    store.save(profiles);
    EXPECT_EQ(files(), QStringList{"work.json"});
    EXPECT_FALSE(store.saved().contains("game"));
}

TEST_F(ProfileStoreTest, OfSeveralProfilesWithOneIdTheFirstCounts)
{
    // The later entry is dropped and does not overwrite the first.
    store.save({work, Profile{"work", "Second", "x", {}}});
    EXPECT_EQ(onDisk("work.json"), work);
}

TEST_F(ProfileStoreTest, TwoScheduledSavesWithinTheDelayWriteOnceWithTheLaterList)
{
    store.scheduleSave({work});
    clock.advanceSeconds(0.2);
    Profile renamed = work;
    renamed.name = "Later";
    store.scheduleSave({renamed});
    // Now 0.49 s after the first call and 0.29 s after the second, still with nothing on disk. The
    // next 0.01 s brings the write, and it carries the second list.
    clock.advanceSeconds(0.29);
    EXPECT_FALSE(QFileInfo::exists(file("work.json")));
    clock.advanceSeconds(0.01);
    EXPECT_EQ(onDisk("work.json"), renamed);
}

TEST_F(ProfileStoreTest, QuitFlushWritesAtOnce)
{
    store.scheduleSave({work});
    // The clock is never advanced here, so the write can only come from the flush.
    store.flush();
    EXPECT_EQ(onDisk("work.json"), work);
}

TEST_F(ProfileStoreTest, FailedWriteIsLoggedAndRetriedAtTheNextSave)
{
    // A folder where the file goes makes the write fail, even for root.
    QDir().mkpath(file("work.json"));
    Profile game{"game", "Game", "holypanda", {}};
    store.save({work, game});
    EXPECT_TRUE(log.contains(
        "Saving profile failed: The file “work.json” couldn’t be saved in the folder “profiles”."));
    // A failed write leaves the profile out of the saved record. The same list therefore still
    // differs from the record at the next save, and the file is tried again.
    EXPECT_FALSE(store.saved().contains("work"));
    EXPECT_EQ(onDisk("game.json"), game);  // the others are still written

    QDir().rmdir(file("work.json"));
    store.save({work, game});
    EXPECT_EQ(onDisk("work.json"), work);
    EXPECT_TRUE(store.saved().contains("work"));
}

TEST_F(ProfileStoreTest, IdsThatLeaveTheFolderAreNeitherWrittenNorDeleted)
{
    // Each id would make a bad file name: "../evil" points to the folder above, "a/b" into a
    // subfolder, and a NUL character ends a path in C file calls.
    const QList<Profile> unsafe{{"../evil", "Evil", "p", {}}, {"a/b", "Slash", "p", {}}, {"", "Empty", "p", {}},
                                {".", "Dot", "p", {}},       {"..", "Dots", "p", {}},   {QString("x") + QChar(0) + "y", "Nul", "p", {}}};
    store.save(unsafe);
    EXPECT_TRUE(files().isEmpty());
    // Where "../evil" would land if the id were joined to the folder unchecked.
    EXPECT_FALSE(QFileInfo::exists(dir.file("evil.json")));
    EXPECT_TRUE(store.saved().isEmpty());
    // The name is printed in place of the id, since one id is empty and another contains a NUL.
    for (const Profile& p : unsafe)
        EXPECT_FALSE(ProfileStore::isStorableId(p.id)) << qPrintable(p.name);
    // Starting with two dots is fine as long as more follows: "..x" is an ordinary file name,
    // while ".." is the parent folder.
    EXPECT_TRUE(ProfileStore::isStorableId("..x"));

    // A file whose name matches an unsafe id inside is read and counted as
    // saved; removing that profile forgets it but deletes nothing.
    put("..json", Profile{".", "Dot", "p", {}});
    ASSERT_EQ(load().size(), 1);
    ASSERT_TRUE(store.saved().contains("."));
    store.save({});
    EXPECT_TRUE(store.saved().isEmpty());
    EXPECT_EQ(files(), QStringList{"..json"});
}

TEST_F(ProfileStoreTest, DeletingAMissingFileIsIgnored)
{
    store.save({work});
    // The file is already gone when the save wants to delete it. The goal is met, so the profile
    // is forgotten and no error is logged.
    QFile::remove(file("work.json"));
    store.save({});
    EXPECT_TRUE(store.saved().isEmpty());
    EXPECT_TRUE(log.records().empty());
}

// "profiles" replaced by a link to a folder of the user's documents: none of
// them is read as a profile, set aside or joined by a profile of ours.
TEST_F(ProfileStoreTest, ALinkInPlaceOfTheFolderIsLeftAlone)
{
    const QString documents = dir.file("Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    tacta::test::writeFile(documents + "/budget.json", "{\"rent\": 900}");
    tacta::test::writeFile(documents + "/todo.json", "[\"call\"]");
    // The new link sits at the path of the profiles folder and points to the documents, so a path
    // built on folder would reach the user's files.
    ASSERT_TRUE(QFile::link(documents, folder));

    const QList<Profile> profiles = load();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles[0], Profile::makeDefault("boba"));
    store.save({profiles[0], work});
    // Leaves out the default that the previous save was given, so a save with a removal is tried
    // through the link as well.
    store.save({work});

    EXPECT_EQ(QDir(documents).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"budget.json", "todo.json"}));
    EXPECT_EQ(tacta::test::readFile(documents + "/budget.json"), "{\"rent\": 900}");
    EXPECT_TRUE(QFileInfo(folder).isSymLink());
    EXPECT_TRUE(log.contains("The profiles folder is a link; using the default profile and saving none"));
}

}  // namespace
