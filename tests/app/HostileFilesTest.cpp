// Hostile files in place of every document and sound the program reads: each
// reader gives its documented outcome (the document read, or the defaults with
// the document set aside and one clear log line), never blocks on a pipe or a
// device, never opens a file outside its folder and touches nothing else.
#include "model/PackCatalog.h"
#include "model/PackLoader.h"
#include "model/PackManifest.h"
#include "model/ProfileStore.h"
#include "model/SettingsStore.h"
#include "app/ToggleShortcut.h"
#include "model/SetAside.h"
#include "model/StoredJson.h"
#include "stats/StatsJson.h"
#include "stats/StatsStore.h"
#include "support/AudioFiles.h"
#include "support/FakeClock.h"
#include "support/FifoRelease.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "usersounds/CustomSoundStore.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

namespace {

using tacta::test::writeFile;

// Selects two things that must agree: where documentOf() puts the hostile entry and which code
// summarise() runs to read it.
enum class Reader { settings, profiles, userSounds, stats, shortcut, pack, catalogue };

// Where each reader's hostile entry goes, below the data folder.
QString documentOf(Reader reader)
{
    // There is no default label, so a compiler that checks switches can point at a reader added
    // without a path here.
    switch (reader) {
    case Reader::settings: return QStringLiteral("settings.json");
    // Lies beside the good work.json, so a row shows whether a bad profile drops out alone or
    // takes its neighbour with it.
    case Reader::profiles: return QStringLiteral("profiles/broken.json");
    case Reader::userSounds: return QStringLiteral("UserSounds/user-sounds.json");
    case Reader::stats: return QStringLiteral("stats.json");
    case Reader::shortcut: return QStringLiteral("shortcuts.json");
    // Both readers start from the same manifest: one loads the sounds it names, the other only
    // scans the folder above for packs.
    case Reader::pack:
    case Reader::catalogue: return QStringLiteral("Packs/p/manifest.json");
    }
    return {};
}

// Names a sound file that is put beside an index listing no sounds, so a row can test a hostile
// file the index does not mention.
const QString kSoundId = QStringLiteral("0b7a1e6c-77d2-4a51-9c3e-2d5f4b6a8c90");

// Handed to every maker, because the temp folder's path is known only once a test runs. Both
// folders lie below the root, so one snapshot covers what must stay untouched outside as well.
struct World {
    QString root;  // the temp folder: data/ and outside/
    QString data() const { return root + QStringLiteral("/data"); }
    QString outside() const { return root + QStringLiteral("/outside"); }
};

// An ASSERT needs a function returning void and leaves only that function. The test body therefore
// checks for a fatal failure after the maker has run.
void makeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// The target need not exist, which the row with the dangling link relies on.
void makeLink(const QString& target, const QString& path)
{
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

using Make = std::function<void(const QString& path, const World& world)>;

// The content is captured by value, since the maker runs long after this function has returned and
// its parameter is gone.
Make bytes(QByteArray content)
{
    return [content](const QString& path, const World&) { writeFile(path, content); };
}

// A plain open of a FIFO for reading waits until someone opens it for writing, so a reader that
// does not look at the kind of file first would hang here.
Make fifo()
{
    return [](const QString& path, const World&) { makeFifo(path); };
}

// A link to a FIFO outside the data folder.
Make linkToFifo()
{
    // The pipe itself lies in the outside folder and is part of the snapshot. A reader that sets
    // the document aside must move the link and leave the pipe where it is.
    return [](const QString& path, const World& world) {
        const QString target = world.outside() + QStringLiteral("/pipe");
        makeFifo(target);
        makeLink(target, path);
    };
}

Make linkTo(QString target)
{
    // A target starting with a slash is used as it stands, such as /dev/zero; any other is taken
    // from the outside folder, so "settings.json" becomes the link target outside/settings.json
    // below the root.
    return [target](const QString& path, const World& world) {
        makeLink(target.startsWith(u'/') ? target : world.outside() + u'/' + target, path);
    };
}

// A folder under a document's name exists but cannot be read as a file, which is a different case
// from a missing document.
Make folder()
{
    return [](const QString& path, const World&) { ASSERT_TRUE(QDir().mkpath(path)); };
}

// A file that claims a gigabyte (sparse: it costs no disk).
Make hugeFile(QByteArray head)
{
    // The head is written first and the resize extends it to 1 << 30, that is 1073741824 bytes,
    // which read back as zeros. The cast comes before the shift so that the size is computed in 64
    // bits.
    return [head](const QString& path, const World&) {
        writeFile(path, head);
        ASSERT_TRUE(QFile::resize(path, qint64(1) << 30));
    };
}

// A valid document of exactly `size` bytes: `json` and spaces after it.
Make padded(QByteArray json, qint64 size)
{
    // JSON allows white space after the document, so a row at the bound and one a byte past it
    // differ in size alone. For {"volume": 0.5}, which has 15 bytes, size - 15 spaces follow. The
    // check guards against a bound smaller than the document, where no padding could give the size
    // asked for.
    return [json, size](const QString& path, const World&) {
        ASSERT_LE(json.size(), size);
        writeFile(path, json + QByteArray(size - json.size(), ' '));
    };
}

// Statistics as typing could never make them: one day in more applications
// than a document of the store's bound can hold, each a real entry.
Make statsInEveryApp()
{
    return [](const QString& path, const World&) {
        QByteArray json = R"({"schemaVersion":1,"bestWPM":0,"bestStreak":0,"days":{"2026-12-15":{"total":1,"apps":{)";
        // The loop runs on the size and not on a count, so the text passes the bound whatever its
        // value is, and stops at the first entry that does so. The number only keeps the
        // application names distinct.
        for (int i = 0; json.size() <= tacta::kMaxStatsDocumentBytes; ++i)
            json += (i > 0 ? "," : "") + QByteArray("\"org.example.App") + QByteArray::number(i) + "\":1";
        // The four braces close the applications, the day, the days and the document, so the text
        // is well-formed and only its size speaks against it.
        writeFile(path, json + "}}}}");
    };
}

// Statistics under their byte bound in a shape the store never writes.
QByteArray statsOfDays(int count, const std::function<QByteArray(int)>& key, const QByteArray& day = "{}")
{
    // The key function returns the key with its quotes. Two days from dateKey() with the default
    // day give {"schemaVersion":1,"days":{"2000-01-01":{},"2000-01-02":{}}}.
    QByteArray json = R"({"schemaVersion":1,"days":{)";
    for (int i = 0; i < count; ++i)
        json += (i > 0 ? "," : "") + key(i) + ':' + day;
    return json + "}}";
}

// Consecutive real dates, so no two keys are the same: 0 gives "2000-01-01" and 31 gives
// "2000-02-01". The 3653 days of the ten-year row end at 2009-12-31, with the leap days of 2000,
// 2004 and 2008 among them; the row with one more adds 2010-01-01.
QByteArray dateKey(int i)
{
    return '"' + QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1() + '"';
}

// With "apps" and 2 this gives {"total":1,"apps":{"n0":1,"n1":1}}. The total stays 1 however many
// entries there are, so two such days add up to 2 keys in the row with 40 applications.
QByteArray countsOf(const char* field, int count)
{
    QByteArray json = "{\"total\":1,\"" + QByteArray(field) + "\":{";
    for (int i = 0; i < count; ++i)
        json += (i > 0 ? "," : "") + ("\"n" + QByteArray::number(i)) + "\":1";
    return json + "}}";
}

// The brackets balance, so this is well-formed JSON of 200000 bytes; what makes it hostile is its
// depth of 100000 arrays.
QByteArray deepNesting()
{
    return QByteArray(100000, '[') + QByteArray(100000, ']');
}

// A pack manifest whose R2 list names a good file and `name`.
QByteArray manifestNaming(const QString& name)
{
    // Built with the program's own types and encoder, so a name with slashes or dots is escaped
    // properly and the pack rows test how sounds are opened, not how a manifest is parsed.
    tacta::PackManifest m;
    m.id = "p";
    m.name = "P";
    m.swatch = "#000000";
    m.source = {"Tacta", "CC0-1.0", std::nullopt};
    // The good file comes first and the hostile one second in the same slot, so one take must be
    // left when the second is passed over.
    m.press = {{"R2", {"a.wav", name.toStdString()}}};
    return tacta::encodeStoredJSON(tacta::encodePackManifest(m));
}

// The pack rows put the manifest in place and the hostile entry beside it.
Make packWith(QString name, Make entry)
{
    // The entry is placed under its name relative to the manifest's folder, which is where a
    // loader following the manifest would look for it.
    return [name, entry](const QString& manifest, const World& world) {
        writeFile(manifest, manifestNaming(name));
        // A null maker adds no entry. The row naming the parent folder uses this, because its
        // target, outside/secret.wav, is already there from SetUp().
        if (entry)
            entry(QFileInfo(manifest).absolutePath() + u'/' + name, world);
    };
}

// One row of the suite: what to put in place, who reads it, and the three things checked
// afterwards, namely the result, the log and the files.
struct HostileCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    Reader reader;
    Make make;
    // May contain {outside}, which the test body replaces with the real folder, since the temp
    // path is not known when the rows are written.
    QString outcome;  // what the reader gave, in the words of summarise()
    bool setAside;    // the entry was moved, as it was, to its ".corrupt" place
    QString error;    // the one error line logged; empty: none
};

// GoogleTest prints the parameter with this; without it a failure would show the bytes of the
// struct instead of the row's name.
std::ostream& operator<<(std::ostream& os, const HostileCase& c)
{
    return os << c.name;
}

// StatsStore wants a host to start with. This one knows no pack and no application and drops each
// update, because summarise() takes its figures from the store's own data.
class QuietHost : public tacta::StatsHost {
public:
    std::optional<QString> activeBasePackId() const override { return std::nullopt; }
    std::optional<QString> frontAppId() const override { return std::nullopt; }
    void setKeysToday(std::int64_t) override {}
    void setStreak(std::int64_t) override {}
    void setStats(const tacta::StatsData&) override {}
};

// Every entry below `root` as it stands: kind, link target or content hash.
std::map<std::string, std::string> snapshot(const QString& root)
{
    // Sorted by path relative to the root, so two snapshots compare with == and a difference names
    // the entry. Times and permissions are not recorded.
    std::map<std::string, std::string> entries;
    // The System flag makes Qt list FIFOs and dangling links on Unix, which it leaves out
    // otherwise. Links to folders are not followed, so the walk stays below the root.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string relative = QDir(root).relativeFilePath(path).toStdString();
        struct stat st;
        // lstat looks at the entry itself. With stat a link to a pipe would pass for a pipe and
        // one to /dev/zero for a device, and a link replaced by its target would go unnoticed.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            entries[relative] = "gone";
        else if (S_ISLNK(st.st_mode))
            entries[relative] = "link to " + QFileInfo(path).symLinkTarget().toStdString();
        else if (S_ISFIFO(st.st_mode))
            entries[relative] = "fifo";
        else if (S_ISDIR(st.st_mode))
            entries[relative] = "folder";
        else {
            // Sparse giants are compared by size alone.
            if (st.st_size > (1 << 24)) {
                // The limit is 16 MiB, so a gigabyte file is noted as "file of 1073741824 bytes"
                // rather than read and hashed twice for each row.
                entries[relative] = "file of " + std::to_string(st.st_size) + " bytes";
                continue;
            }
            // Links and FIFOs have been branched off above, so this read neither waits for a
            // writer nor follows a link to an endless device.
            entries[relative] =
                QCryptographicHash::hash(tacta::test::readFile(path), QCryptographicHash::Sha256).toHex().toStdString();
        }
    }
    return entries;
}

// Each row gets its own temp folder with a valid document for every reader, and the test body then
// replaces a single one of them.
class HostileFilesTest : public ::testing::TestWithParam<HostileCase> {
protected:
    // Nearly every value here is chosen so that the outcome tells which file was read; changing
    // one means changing the rows that expect it.
    void SetUp() override
    {
        world.root = dir.path();
        for (const char* sub : {"data/profiles", "data/UserSounds", "data/Packs/p", "outside"})
            ASSERT_TRUE(QDir().mkpath(dir.file(QString::fromLatin1(sub))));
        tacta::Settings settings;
        // The volume is 0.25 inside and 0.9 outside, so "volume 0.9" in the row with the link to a
        // document proves that the link was followed to the outer file.
        settings.volume = 0.25;
        writeFile(dir.file("data/settings.json"), tacta::encodeStoredJSON(settings.toJson()));
        settings.volume = 0.9;
        writeFile(dir.file("outside/settings.json"), tacta::encodeStoredJSON(settings.toJson()));
        // The profile's id is its file name.
        writeFile(dir.file("data/profiles/work.json"),
                  R"({"id": "work", "name": "Work", "basePack": "cream", "overrides": {}})");
        // Lists no sounds, so "none" is the expected result in the rows on user sounds whether the
        // index is read or refused; the set-aside and the log tell these apart.
        writeFile(dir.file("data/UserSounds/user-sounds.json"), R"({"schemaVersion": 1, "sounds": []})");
        // Stands in every row but those on statistics, where the test body removes it. In the
        // others it only has to survive unchanged.
        writeFile(dir.file("data/stats.json"),
                  R"({"schemaVersion": 1, "bestWPM": 40, "bestStreak": 1, "days": {"2026-12-15": {"total": 70}}})");
        // Valid but without days, so it cannot add anything to an expected result of 0 days and 0
        // keys.
        writeFile(dir.file("data/stats.backup.json"), R"({"schemaVersion": 1, "days": {}})");
        // The good sound has 480 frames and the secret one 4800, so the frame count in the outcome
        // shows which of them was loaded.
        tacta::test::writeConstantWav(dir.file("data/Packs/p/a.wav"), 480, 0.25f);
        writeFile(dir.file("data/Packs/p/manifest.json"), manifestNaming(QStringLiteral("a.wav")));
        // What a pack must never reach: a good sound outside its folder.
        tacta::test::writeConstantWav(dir.file("outside/secret.wav"), 4800, 0.5f);
    }

    // The reader's result in a few words.
    QString summarise(Reader reader)
    {
        const QString data = world.data();
        switch (reader) {
        case Reader::settings: {
            // A document set aside and one that is missing both give no value here; the rows tell
            // them apart by the set-aside and the error line.
            const auto settings = tacta::SettingsStore(data + QStringLiteral("/settings.json"), clock).read();
            return settings ? QStringLiteral("volume %1").arg(settings->volume) : QStringLiteral("defaults");
        }
        case Reader::profiles: {
            // Each profile is written as its id and its number of overrides. The row with key
            // codes 70000 and 30 expects "broken:1,work:0": the first override is dropped, the
            // second stays, and so does the file.
            QStringList ids;
            tacta::ProfileStore store(data + QStringLiteral("/profiles"), clock);
            for (const tacta::Profile& p : store.load(QStringLiteral("holypanda")))
                ids << QStringLiteral("%1:%2").arg(p.id).arg(p.overrides.size());
            // Sorted so that the outcome does not depend on the order in which the store returns
            // its profiles.
            ids.sort();
            return ids.join(u',');
        }
        case Reader::userSounds: {
            QStringList names;
            tacta::CustomSoundStore store(data + QStringLiteral("/UserSounds"));
            for (const tacta::UserSound& s : store.load())
                names << s.name;
            return names.isEmpty() ? QStringLiteral("none") : names.join(u',');
        }
        case Reader::stats: {
            tacta::StatsStore store(data, tacta::StatsCalendar::system(), clock);
            QuietHost host;
            // The host is declared after the store and so destroyed before it, which is why
            // detach() is called while the host still exists.
            store.start(&host);
            // Days and keys are counted separately, so a day that was read but holds no typing
            // still shows, as in "3653 days, 0 keys".
            std::int64_t total = 0;
            for (const tacta::DayStats& day : store.data().days)
                total += day.total;
            store.detach();
            return QStringLiteral("%1 days, %2 keys").arg(store.data().days.size()).arg(total);
        }
        case Reader::shortcut: {
            // Two levels of optional: the outer is empty when no stored choice could be read, the
            // inner when the document says there is no shortcut. So {"toggleSound": null} gives
            // "none", while a document past its bound gives "defaults".
            const auto stored = tacta::ToggleShortcut::readStored(data + QStringLiteral("/shortcuts.json"));
            if (!stored)
                return QStringLiteral("defaults");
            return *stored ? (*stored)->text() : QStringLiteral("none");
        }
        case Reader::pack: {
            const std::string folder = (data + QStringLiteral("/Packs/p")).toStdString();
            // The test opens the manifest itself, which cannot block, because the pack rows all
            // write an ordinary file there and put the hostile entry beside it.
            QFile file(data + QStringLiteral("/Packs/p/manifest.json"));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const auto manifest = tacta::parsePackManifest(file.readAll());
            if (!manifest)
                return QStringLiteral("no manifest");
            const auto pack = tacta::PackLoader::load(*manifest, folder, false);
            QStringList problems;
            for (const std::string& p : pack->problems())
                problems << QString::fromStdString(p);
            // Both files of the manifest belong to this slot, so with the hostile one passed over
            // a single take of 480 frames is left.
            const auto& r2 = pack->press()[std::size_t(tacta::Slot::r2)];
            // The frame count is asked of the first take only if there is one, since front() on an
            // empty list is undefined.
            return QStringLiteral("%1 takes of %2 frames; problems: %3")
                .arg(r2->takes().size())
                .arg(r2->takes().empty() ? 0 : r2->takes().front()->variant(0).size())
                .arg(problems.join(u','));
        }
        case Reader::catalogue: {
            QStringList ids;
            // Scans the folder above the pack, so a manifest that does not read shows as an absent
            // id and the outcome becomes "none".
            for (const tacta::PackInfo& pack : tacta::PackCatalog::scan(data + QStringLiteral("/Packs")))
                ids << QString::fromStdString(pack.manifest.id);
            return ids.isEmpty() ? QStringLiteral("none") : ids.join(u',');
        }
        }
        return {};
    }

    tacta::test::TempDir dir;
    // Its root is filled in by SetUp() from the temp folder; until then its paths are not usable.
    World world;
    tacta::test::FakeClock clock;
};

TEST_P(HostileFilesTest, GivesTheDocumentedOutcomeAndTouchesNothingElse)
{
    const HostileCase& c = GetParam();
    const QString path = world.data() + u'/' + documentOf(c.reader);
    // The valid document has to go first: neither mkfifo nor a new link replaces an entry that
    // already exists.
    QFile::remove(path);
    c.make(path, world);
    // A failed ASSERT inside the maker returns from the maker alone, so without this check the
    // reader would run on a world that was never set up.
    if (HasFatalFailure())
        return;

    // Taken after the maker has run, so the hostile entry itself is part of what must stay or be
    // moved.
    const auto before = snapshot(world.root);
    tacta::test::LogCapture log;
    // The read runs inside readReleasingFifos(), which is given the whole root because a pipe may
    // lie in the data folder or outside it.
    EXPECT_EQ(tacta::test::readReleasingFifos(world.root, [&] { return summarise(c.reader); }), QString(c.outcome).replace(QStringLiteral("{outside}"), world.outside()));

    QStringList errors;
    // Only errors are collected, so a reader may log at lower levels freely. The comparison below
    // wants exactly the one line expected, so a second error or a repeated one fails as well.
    for (const auto& record : log.records()) {
        if (record.level >= tacta::log::Level::Error)
            errors << record.message;
    }
    EXPECT_EQ(errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});

    auto after = snapshot(world.root);
    // Without a set-aside the files must match the first snapshot exactly; with one, only the
    // moved entry's names are changed in this copy.
    auto expected = before;
    if (c.setAside) {
        const std::string relative = QDir(world.root).relativeFilePath(path).toStdString();
        const QFileInfo document(path);
        const QStringList asides = tacta::setAsidesIn(document.path(), document.fileName());
        // Fatal because the lines below use the first name, which an empty list does not have.
        ASSERT_EQ(asides.size(), 1) << "set aside once, under a name of its own";
        const std::string aside =
            QDir(world.root).relativeFilePath(document.path() + u'/' + asides.first()).toStdString();
        // The entry moves as it was; a folder with what it holds.
        for (const auto& [name, state] : before) {
            // The slash keeps the match to the entry and what lies inside it: for
            // "data/settings.json" a neighbour whose name merely begins the same way is left
            // alone.
            if (name == relative || name.starts_with(relative + '/')) {
                expected.erase(name);
                // The part of the name after the document's path is carried over: nothing for the
                // entry itself, "/x" for a file x in a folder. The state stays the same, so a pipe
                // must still be a pipe and a link must still point at its old target.
                expected[aside + name.substr(relative.size())] = state;
            }
        }
    }
    // Compares the whole tree, the outside folder included, so an entry that was added, lost or
    // changed anywhere fails the row.
    EXPECT_EQ(after, expected);
}

// Compared as whole lines, so these messages must match the program's wording exactly. They name
// the file without its folder.
const QString kUnreadableSettings = QStringLiteral("Unreadable settings.json; using defaults");
const QString kUnreadableProfile = QStringLiteral("Unreadable broken.json; using defaults");
const QString kUnreadableIndex = QStringLiteral("Unreadable user-sounds.json; using defaults");
const QString kUnreadableStats = QStringLiteral("Unreadable stats.json; using defaults");
const QString kUnreadableShortcut = QStringLiteral("Unreadable shortcuts.json; using defaults");
// Counts the files that could not be read; each pack row has one hostile file beside the good one,
// hence 1.
const QString kPackProblem = QStringLiteral("Pack p: 1 unreadable file(s)");
const QString kSettingsDefaults = QStringLiteral("defaults");
// The good profile from SetUp() with its empty overrides, which is all that is left once
// broken.json drops out.
const QString kOnlyWork = QStringLiteral("work:0");
const QString kNoStats = QStringLiteral("0 days, 0 keys");

// The fixed part says that a.wav still loaded with its 480 frames; the name is expected just as
// the manifest gives it, path included.
QString packProblem(const char* name)
{
    return QStringLiteral("1 takes of 480 frames; problems: ") + QString::fromLatin1(name);
}

// Puts a hostile entry into a pack under a name its manifest lists, so the loader does try to open
// it.
Make sound(const char* name, Make entry)
{
    return packWith(QString::fromLatin1(name), std::move(entry));
}

// A number out of range may be corrected or refuse the document: a volume of 1e300 reads as 1, but
// a schema version of 1e30 does not fit 64 bits and the file is set aside. The row with the NUL
// byte gives its length of 16, since a plain C string would end at the NUL. The bytes ff fe and c3
// 28 are not valid UTF-8. The lambda at the end turns a row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Documents, HostileFilesTest,
    ::testing::Values(
        // Settings.
        HostileCase{"settings_huge", Reader::settings, hugeFile("{\"volume\": 0.5, \"x\": \""), kSettingsDefaults,
                    true, kUnreadableSettings},
        HostileCase{"settings_deep_nesting", Reader::settings, bytes(deepNesting()), kSettingsDefaults, true,
                    kUnreadableSettings},
        HostileCase{"settings_volume_out_of_range", Reader::settings, bytes(R"({"volume": 1e300})"),
                    QStringLiteral("volume 1"), false, {}},
        HostileCase{"settings_schema_beyond_64_bits", Reader::settings, bytes(R"({"schemaVersion": 1e30})"),
                    kSettingsDefaults, true, kUnreadableSettings},
        HostileCase{"settings_wrong_type", Reader::settings, bytes(R"({"volume": "loud"})"), kSettingsDefaults, true,
                    kUnreadableSettings},
        HostileCase{"settings_nul_byte", Reader::settings, bytes(QByteArray("{\"volume\": 0.5\0}", 16)),
                    kSettingsDefaults, true, kUnreadableSettings},
        HostileCase{"settings_invalid_utf8", Reader::settings, bytes("{\"activePackId\": \"\xff\xfe\"}"),
                    kSettingsDefaults, true, kUnreadableSettings},
        HostileCase{"settings_fifo", Reader::settings, fifo(), kSettingsDefaults, true, kUnreadableSettings},
        HostileCase{"settings_link_to_fifo", Reader::settings, linkToFifo(), kSettingsDefaults, true,
                    kUnreadableSettings},
        HostileCase{"settings_link_to_device", Reader::settings, linkTo(QStringLiteral("/dev/zero")),
                    kSettingsDefaults, true, kUnreadableSettings},
        HostileCase{"settings_folder", Reader::settings, folder(), kSettingsDefaults, true, kUnreadableSettings},
        HostileCase{"settings_link_to_document", Reader::settings, linkTo(QStringLiteral("settings.json")),
                    QStringLiteral("volume 0.9"), false, {}},
        HostileCase{"settings_dangling_link", Reader::settings, linkTo(QStringLiteral("nothing.json")),
                    kSettingsDefaults, false, {}},
        // Each kind holds what it honestly can; a valid document past that is
        // refused before it is parsed, one at the bound is read.
        HostileCase{"settings_at_its_bound", Reader::settings, padded(R"({"volume": 0.5})", tacta::kMaxSettingsBytes),
                    QStringLiteral("volume 0.5"), false, {}},
        HostileCase{"settings_past_its_bound", Reader::settings,
                    padded(R"({"volume": 0.5})", tacta::kMaxSettingsBytes + 1), kSettingsDefaults, true,
                    kUnreadableSettings},
        HostileCase{"profile_at_its_bound", Reader::profiles,
                    padded(R"({"id": "broken", "name": "B", "basePack": "cream", "overrides": {}})",
                           tacta::kMaxProfileBytes),
                    QStringLiteral("broken:0,work:0"), false, {}},
        HostileCase{"profile_past_its_bound", Reader::profiles,
                    padded(R"({"id": "broken", "name": "B", "basePack": "cream", "overrides": {}})",
                           tacta::kMaxProfileBytes + 1),
                    kOnlyWork, true, kUnreadableProfile},
        HostileCase{"user_sounds_past_their_bound", Reader::userSounds,
                    padded(R"({"schemaVersion": 1, "sounds": []})", tacta::kMaxSoundIndexBytes + 1),
                    QStringLiteral("none"), true, kUnreadableIndex},
        HostileCase{"shortcut_at_its_bound", Reader::shortcut,
                    padded(R"({"toggleSound": null})", tacta::kMaxShortcutBytes), QStringLiteral("none"), false, {}},
        HostileCase{"shortcut_past_its_bound", Reader::shortcut,
                    padded(R"({"toggleSound": null})", tacta::kMaxShortcutBytes + 1), QStringLiteral("defaults"),
                    true, kUnreadableShortcut},
        HostileCase{"stats_at_their_bound", Reader::stats,
                    padded(R"({"schemaVersion": 1, "days": {"2026-12-15": {"total": 70}}})",
                           tacta::kMaxStatsDocumentBytes),
                    QStringLiteral("1 days, 70 keys"), false, {}},
        HostileCase{"stats_in_every_app_past_their_bound", Reader::stats, statsInEveryApp(), kNoStats, true,
                    kUnreadableStats},
        // Profiles: a bad file drops out of the list and the others stay.
        HostileCase{"profile_wrong_type", Reader::profiles, bytes(R"({"id": "broken", "overrides": []})"), kOnlyWork,
                    true, kUnreadableProfile},
        HostileCase{"profile_fifo", Reader::profiles, fifo(), kOnlyWork, true, kUnreadableProfile},
        HostileCase{"profile_deep_nesting", Reader::profiles, bytes("{\"id\": " + deepNesting() + "}"), kOnlyWork,
                    true, kUnreadableProfile},
        HostileCase{"profile_key_code_out_of_range", Reader::profiles,
                    bytes(R"({"id": "broken", "overrides": {"70000": {"press": "user:x"}, "30": {"press": "user:y"}}})"),
                    QStringLiteral("broken:1,work:0"), false, {}},
        // The user-sound index and a sound file.
        HostileCase{"user_sounds_wrong_type", Reader::userSounds, bytes(R"({"schemaVersion": 1, "sounds": {}})"),
                    QStringLiteral("none"), true, kUnreadableIndex},
        HostileCase{"user_sounds_duration_beyond_64_bits", Reader::userSounds,
                    bytes(R"({"schemaVersion": 1, "sounds": [{"id": "a", "name": "A", "durationMs": 1e300,
                              "createdAt": "2026-12-16T09:18:45Z", "source": "imported"}]})"),
                    QStringLiteral("none"), true, kUnreadableIndex},
        HostileCase{"user_sounds_invalid_utf8", Reader::userSounds,
                    bytes("{\"schemaVersion\": 1, \"sounds\": [{\"id\": \"a\", \"name\": \"\xc3\x28\", \"durationMs\": 1, "
                          "\"createdAt\": \"2026-12-16T09:18:45Z\", \"source\": \"imported\"}]}"), QStringLiteral("none"), true,
                    kUnreadableIndex},
        HostileCase{"user_sound_file_fifo", Reader::userSounds,
                    [](const QString& index, const World&) {
                        // The index is valid here and the hostile file lies beside it, so the
                        // reader must give an empty list without an error and without setting
                        // anything aside.
                        writeFile(index, R"({"schemaVersion": 1, "sounds": []})");
                        // The name has the form of a sound file, yet the index does not list it.
                        // The pipe must neither block the load nor be moved or deleted.
                        makeFifo(QFileInfo(index).absolutePath() + u'/' + kSoundId + QStringLiteral(".wav"));
                    },
                    QStringLiteral("none"), false, {}},
        HostileCase{"user_sound_file_link_to_device", Reader::userSounds,
                    [](const QString& index, const World&) {
                        writeFile(index, R"({"schemaVersion": 1, "sounds": []})");
                        // Reading /dev/zero never reaches an end, so a reader that took this link
                        // for a sound and read it through would not return.
                        makeLink(QStringLiteral("/dev/zero"),
                                 QFileInfo(index).absolutePath() + u'/' + kSoundId + QStringLiteral(".wav"));
                    },
                    QStringLiteral("none"), false, {}},
        // Statistics.
        HostileCase{"stats_count_beyond_64_bits", Reader::stats,
                    bytes(R"({"schemaVersion": 1, "days": {"2026-12-15": {"total": 1e30}}})"), kNoStats, true,
                    kUnreadableStats},
        HostileCase{"stats_short_hours", Reader::stats,
                    bytes(R"({"schemaVersion": 1, "days": {"2026-12-15": {"total": 9, "hours": [1, 2]}}})"),
                    QStringLiteral("1 days, 9 keys"), false, {}},
        HostileCase{"stats_huge", Reader::stats, hugeFile("{\"days\": {"), kNoStats, true, kUnreadableStats},
        HostileCase{"stats_link_to_fifo", Reader::stats, linkToFifo(), kNoStats, true, kUnreadableStats},
        HostileCase{"stats_days_of_no_date", Reader::stats,
                    bytes(statsOfDays(400000, [](int i) { return "\"d" + QByteArray::number(1000000 + i) + '"'; })),
                    kNoStats, true, kUnreadableStats},
        HostileCase{"stats_ten_years_of_days", Reader::stats, bytes(statsOfDays(int(tacta::kStatsDaysKept), dateKey)),
                    QStringLiteral("3653 days, 0 keys"), false, {}},
        HostileCase{"stats_more_than_ten_years_of_days", Reader::stats,
                    bytes(statsOfDays(int(tacta::kStatsDaysKept) + 1, dateKey)), kNoStats, true, kUnreadableStats},
        HostileCase{"stats_in_40_apps_a_day", Reader::stats, bytes(statsOfDays(2, dateKey, countsOf("apps", 40))),
                    QStringLiteral("2 days, 2 keys"), false, {}},
        HostileCase{"stats_in_41_apps_a_day", Reader::stats, bytes(statsOfDays(2, dateKey, countsOf("apps", 41))),
                    kNoStats, true, kUnreadableStats},
        HostileCase{"stats_in_5_packs_a_day", Reader::stats, bytes(statsOfDays(2, dateKey, countsOf("packs", 5))),
                    kNoStats, true, kUnreadableStats},
        // Pack sounds: the file is passed over, the pack plays what is left.
        HostileCase{"pack_names_parent_folder", Reader::pack, sound("../../../outside/secret.wav", nullptr),
                    packProblem("../../../outside/secret.wav"), false, kPackProblem},
        HostileCase{"pack_names_absolute_path", Reader::pack,
                    [](const QString& manifest, const World& world) {
                        // Written as its own maker because packWith() takes the name when the row
                        // is built, while the outside folder's absolute path is known only when
                        // the test runs. The expected outcome carries {outside} for the same
                        // reason.
                        writeFile(manifest, manifestNaming(world.outside() + QStringLiteral("/secret.wav")));
                    },
                    QStringLiteral("1 takes of 480 frames; problems: {outside}/secret.wav"), false, kPackProblem},
        HostileCase{"pack_sound_fifo", Reader::pack, sound("fifo.wav", fifo()), packProblem("fifo.wav"), false,
                    kPackProblem},
        HostileCase{"pack_sound_link_to_fifo", Reader::pack, sound("pipe.wav", linkToFifo()),
                    packProblem("pipe.wav"), false, kPackProblem},
        HostileCase{"pack_sound_link_to_device", Reader::pack, sound("zero.wav", linkTo(QStringLiteral("/dev/zero"))),
                    packProblem("zero.wav"), false, kPackProblem},
        HostileCase{"pack_sound_folder", Reader::pack, sound("dir.wav", folder()), packProblem("dir.wav"), false,
                    kPackProblem},
        HostileCase{"pack_sound_not_audio", Reader::pack, sound("text.wav", bytes(QByteArray(4096, '\0'))),
                    packProblem("text.wav"), false, kPackProblem},
        // The catalogue leaves a pack out silently when its manifest does not read.
        HostileCase{"catalogue_manifest_fifo", Reader::catalogue, fifo(), QStringLiteral("none"), false, {}},
        HostileCase{"catalogue_manifest_link_to_device", Reader::catalogue, linkTo(QStringLiteral("/dev/zero")),
                    QStringLiteral("none"), false, {}},
        HostileCase{"catalogue_manifest_huge", Reader::catalogue, hugeFile("{\"id\": \""), QStringLiteral("none"),
                    false, {}},
        HostileCase{"catalogue_manifest_deep_nesting", Reader::catalogue, bytes(deepNesting()), QStringLiteral("none"),
                    false, {}}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
