/*
 * Checks how a stored JSON document is loaded, set aside when it cannot be read, encoded, and
 * written back. The fixture supplies a temporary folder, the path of settings.json in it and a log
 * capture; load() reads that path through decodeDoc and gives nothing for a missing or an
 * unreadable file. Since an unreadable document is moved away, a test has to write the file again
 * before the next load, and then looks at the folder through setAsidesIn. The write tests compare
 * bytes, permissions and directory listings, so a leftover shows as well as lost content.
 */
#include "model/StoredJson.h"

#include "model/SetAside.h"

#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/PrivateTmpfs.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The 0 here differs from the 7 that decodeDoc uses for a missing key, so a test can tell a
// decoded document from a fresh one.
struct Doc {
    int volume = 0;
};

std::optional<Doc> decodeDoc(const QJsonValue& value)
{
    tacta::JsonReader r(value);
    Doc d;
    d.volume = int(r.integer("volume", 7));
    // The reader returns the fallback for a wrong type too, so the value alone proves nothing:
    // {"volume": "loud"} yields 7 with ok() false. Ask ok() after the last read.
    if (!r.ok())
        return std::nullopt;
    return d;
}

using tacta::test::readFile;
using tacta::test::writeFile;

class StoredJson : public ::testing::Test {
protected:
    // Changes the disk when decoding fails: the file is moved away, and a second call finds it
    // missing.
    std::optional<Doc> load() { return tacta::loadStoredJSON<Doc>(path, decodeDoc, tacta::kMaxSettingsBytes); }
    tacta::test::TempDir dir;
    // Built from dir, so it must stay declared below it; members are initialised in declaration
    // order.
    QString path = dir.file("settings.json");
    // Gathers records over a whole test, which is why the tests can count one record for each
    // failed load.
    tacta::test::LogCapture log;
};

TEST_F(StoredJson, MissingFileGivesNoneSilently)
{
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(tacta::setAsidesIn(dir.path(), "settings.json"), QStringList{});
}

TEST_F(StoredJson, ValidFileDecodesWithDefaults)
{
    // The unknown key must not make the document unreadable.
    writeFile(path, R"({"volume": 3, "other": "kept aside"})");
    // Two loads in a row work here because a readable document stays where it is.
    ASSERT_TRUE(load());
    EXPECT_EQ(load()->volume, 3);
    writeFile(path, "{}");
    EXPECT_EQ(load()->volume, 7);
    EXPECT_TRUE(log.records().empty());
}

// Each time the document turns unreadable it is kept under a name of its
// own: a second set-aside never replaces the first, nor one an earlier
// version made.
TEST_F(StoredJson, UndecodableFileIsLoggedAndSetAsideUnderANameOfItsOwn)
{
    // A set-aside without a time in its name. It must neither be overwritten nor show up in the
    // list counted below.
    writeFile(path + ".corrupt", "older");
    // Three ways to fail: broken syntax, a wrong type inside an object, and valid JSON whose root
    // is an array.
    const QList<QByteArray> versions{"{", R"({"volume": "loud"})", "[1]"};
    for (const QByteArray& bytes : versions) {
        writeFile(path, bytes);
        EXPECT_FALSE(load());
        // The path has to be free again, or the next round would write over the bytes just kept.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    const QStringList asides = tacta::setAsidesIn(dir.path(), "settings.json");
    ASSERT_EQ(asides.size(), 3);
    // asides[0] holds versions[2], the "[1]" written last, and asides[2] holds "{".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(dir.file(asides[i])), versions[2 - i]) << "newest first";
    EXPECT_EQ(readFile(path + ".corrupt"), "older");
    ASSERT_EQ(log.records().size(), 3u);
    EXPECT_EQ(log.records()[0].message, "Unreadable settings.json; using defaults");
    EXPECT_EQ(log.records()[0].category, "app");
    EXPECT_EQ(log.records()[0].level, tacta::log::Level::Error);
}

// A document that keeps turning unreadable leaves the newest few behind, not
// one file a time; other files' set-asides are not counted with it.
TEST_F(StoredJson, OnlyTheNewestSetAsidesOfADocumentAreKept)
{
    // Lies in the same folder and has the oldest time, so pruning that ignored the document's name
    // would remove it first.
    writeFile(dir.file("stats.json.20200101T000000Z.corrupt"), "another document");
    const QDateTime start(QDate(2026, 12, 18), QTime(6, 3, 16), Qt::UTC);
    // Three more than the limit, so the files holding 0, 1 and 2 have to go.
    for (int i = 0; i < tacta::kKeptSetAsides + 3; ++i) {
        writeFile(path, QByteArray::number(i));
        // Two in the same second, then a second later.
        ASSERT_TRUE(tacta::setAside(path, 1, start.addSecs(i / 2)));
    }
    const QStringList asides = tacta::setAsidesIn(dir.path(), "settings.json");
    ASSERT_EQ(asides.size(), tacta::kKeptSetAsides);
    // The last number written is the limit plus 2. It comes first, and the list counts down to 3.
    for (int k = 0; k < tacta::kKeptSetAsides; ++k)
        EXPECT_EQ(readFile(dir.file(asides[k])), QByteArray::number(tacta::kKeptSetAsides + 2 - k));
    // Tied to a limit of 5: the last i is then 7, and 7 / 2 adds 3 seconds to 06:03:16. The -2
    // marks the second file of that second. Another limit needs another name here.
    EXPECT_EQ(asides.first(), "settings.json.20261218T060319Z-2.corrupt");
    EXPECT_TRUE(QFileInfo::exists(dir.file("stats.json.20200101T000000Z.corrupt")));
}

TEST_F(StoredJson, ExistingFileThatCannotBeReadIsSetAsideNotOverwritten)
{
    // A folder where the file should be: it exists, but reading it fails.
    ASSERT_TRUE(QDir().mkpath(path));
    // Content inside shows that the folder is moved whole, not emptied or recreated.
    writeFile(path + "/inside", "user data");
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.contains("Unreadable settings.json; using defaults"));
    const QStringList asides = tacta::setAsidesIn(dir.path(), "settings.json");
    ASSERT_EQ(asides.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.file(asides.first() + "/inside")));
    // Works because the name is free again; a folder still standing there would make the write
    // fail, as with blocked.json below.
    EXPECT_TRUE(tacta::writeFileAtomically(path, "{}"));
}

TEST_F(StoredJson, EncoderSortsKeysAtEveryLevelAndDatesAreUtcWithZ)
{
    // Keys are given out of order at both levels, so the comparisons below do not pass just by
    // insertion order.
    QJsonObject inner{{"b", 1}, {"a", 2}};
    QJsonObject doc{{"zeta", inner}, {"alpha", QJsonArray{1, 2}}};
    const QByteArray text = tacta::encodeStoredJSON(doc);
    EXPECT_LT(text.indexOf("alpha"), text.indexOf("zeta"));
    EXPECT_LT(text.indexOf("\"a\""), text.indexOf("\"b\""));
    EXPECT_TRUE(text.contains('\n'));

    // One hour ahead of UTC and with 999 ms: 23:30:15.999 becomes 22:30:15Z, with the fraction cut
    // off, not rounded up.
    const QDateTime date(QDate(2026, 3, 1), QTime(23, 30, 15, 999), QTimeZone(3600));
    EXPECT_EQ(tacta::encodeStoredDate(date), "2026-03-01T22:30:15Z");
    auto back = tacta::decodeStoredDate("2026-03-01T22:30:15Z");
    ASSERT_TRUE(back);
    // Compared in whole seconds, because the milliseconds do not survive encoding.
    EXPECT_EQ(back->toSecsSinceEpoch(), date.toSecsSinceEpoch());
    // Reading is wider than writing: an offset is accepted as well as Z, but a date without a time
    // is refused.
    EXPECT_TRUE(tacta::decodeStoredDate("2026-03-01T23:30:15+01:00"));
    EXPECT_FALSE(tacta::decodeStoredDate("2026-03-01"));
    EXPECT_FALSE(tacta::decodeStoredDate("yesterday"));
}

TEST_F(StoredJson, ReaderFailsOnWrongTypesAndTreatsNullAsMissing)
{
    struct Case {
        const char* json;
        bool ok;
        qint64 value;
    };
    // A whole number passes even when written as 12.0, while 12.5 is refused, not cut to 12. The
    // fallback 5 comes back for missing and for wrong values alike; ok() is what separates them.
    const Case cases[] = {
        {R"({})", true, 5},
        {R"({"n": null})", true, 5},
        {R"({"n": 12})", true, 12},
        {R"({"n": 12.0})", true, 12},
        {R"({"n": 12.5})", false, 5},
        {R"({"n": "12"})", false, 5},
        {R"({"n": true})", false, 5},
    };
    for (const auto& c : cases) {
        tacta::JsonReader r(QJsonDocument::fromJson(c.json).object());
        const qint64 v = r.integer("n", 5);
        EXPECT_EQ(r.ok(), c.ok) << c.json;
        EXPECT_EQ(v, c.value) << c.json;
    }
    // Null counts as missing here too, but a required key has no fallback, so the reader fails.
    tacta::JsonReader missingRequired(QJsonObject{{"id", QJsonValue::Null}});
    missingRequired.requiredString("id");
    EXPECT_FALSE(missingRequired.ok());
    // A root that is no object fails at once, before any key is asked for.
    EXPECT_FALSE(tacta::JsonReader(QJsonValue(3)).ok());
}

TEST_F(StoredJson, AtomicWriteLeavesTheOldFileWhenItCannotWrite)
{
    // The folders sub and deeper do not exist yet; the write has to create them.
    ASSERT_TRUE(tacta::writeFileAtomically(dir.file("sub/deeper/a.json"), "one"));
    EXPECT_EQ(readFile(dir.file("sub/deeper/a.json")), "one");
    ASSERT_TRUE(tacta::writeFileAtomically(dir.file("sub/deeper/a.json"), "two"));
    EXPECT_EQ(readFile(dir.file("sub/deeper/a.json")), "two");
    // A folder cannot be replaced by a file, so this makes the final step fail.
    ASSERT_TRUE(QDir().mkpath(dir.file("blocked.json")));
    EXPECT_FALSE(tacta::writeFileAtomically(dir.file("blocked.json"), "x"));
}

// A full disk: the bytes of a small document sit in a buffer until the file is
// closed, and the failure shows only there; it must not replace the old file
// with an empty one and report success.
TEST_F(StoredJson, AtomicWriteOnAFullDiskFailsAndKeepsTheOldFileWhole)
{
    tacta::test::PrivateTmpfs disk(dir.file("full"), "64k");
    if (!disk.isMounted())
        GTEST_SKIP() << disk.error().toStdString();
    const QByteArray old = "{\n    \"volume\": 0.5\n}\n";
    // Hides the fixture's path, so that the writes go to the small disk.
    const QString path = disk.path() + "/settings.json";
    ASSERT_TRUE(tacta::writeFileAtomically(path, old));
    // Must follow the first write: the old document needs its room before the disk is filled.
    ASSERT_TRUE(disk.fill("filler"));

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The last case, 100002 bytes, would not fit the 64k disk even when empty.
    for (const Case& c : {Case{"a few bytes", "{}"}, Case{"one page", QByteArray(4000, ' ') + "{}"},
                          Case{"larger than a write buffer", QByteArray(100000, ' ') + "{}"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(tacta::writeFileAtomically(path, c.bytes));
        EXPECT_EQ(readFile(path), old);
        // Hidden files are listed too, so an abandoned temporary file would be noticed.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "settings.json"}));
    }
    // Room again: the next write lands.
    ASSERT_TRUE(QFile::remove(disk.path() + "/filler"));
    EXPECT_TRUE(tacta::writeFileAtomically(path, "{}"));
    EXPECT_EQ(readFile(path), "{}");
}

TEST_F(StoredJson, WrittenFilesAreOwnerOnlyNewOrOld)
{
    // The umask belongs to the whole process. With 022 a plainly created file gets 0644, so the
    // 0600 expected below must come from the writer.
    const mode_t usual = ::umask(022);
    const QString fresh = dir.file("fresh.json");
    const QString old = dir.file("old.json");
    QFile wide(old);
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    wide.close();
    // Makes the old file readable by everyone, so that a write which took over its mode would be
    // caught.
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0644), 0);
    const bool written = tacta::writeFileAtomically(fresh, "{}") && tacta::writeFileAtomically(old, "{}");
    ::umask(usual);
    ASSERT_TRUE(written);
    for (const QString& path : {fresh, old}) {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path.toStdString();
    }
}

// A link in a stored document's place points at someone else's file: the
// write replaces the link and setting aside moves the link, the file it
// names keeps its bytes and its name.
TEST_F(StoredJson, ALinkInTheDocumentsPlaceIsNeverWrittenThrough)
{
    ASSERT_TRUE(QDir().mkpath(dir.file("Documents")));
    // Not JSON, so loading through the link fails and triggers the set-aside.
    writeFile(dir.file("Documents/budget.json"), "rent 900");
    ASSERT_TRUE(QFile::link(dir.file("Documents/budget.json"), path));
    EXPECT_FALSE(load());
    const QStringList asides = tacta::setAsidesIn(dir.path(), "settings.json");
    ASSERT_EQ(asides.size(), 1);
    EXPECT_TRUE(QFileInfo(dir.file(asides.first())).isSymLink());
    EXPECT_EQ(readFile(dir.file("Documents/budget.json")), "rent 900");

    // Possible because the first link was moved away; QFile::link does not replace an existing
    // name.
    ASSERT_TRUE(QFile::link(dir.file("Documents/budget.json"), path));
    ASSERT_TRUE(tacta::writeFileAtomically(path, "{}"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readFile(path), "{}");
    EXPECT_EQ(readFile(dir.file("Documents/budget.json")), "rent 900");
    // Also shows that no temporary file was left beside the link's target.
    EXPECT_EQ(QDir(dir.file("Documents")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"budget.json"});
}

}  // namespace
