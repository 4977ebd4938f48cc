/*
 * Runs PackCatalog against folder trees written into a temporary directory and checks which packs
 * it lists, in what order, and which pack an id finds. Most tests follow one path: a fixture
 * helper writes a manifest, a catalogue is built on the directory, and ids() reduces the result to
 * a list that can be compared. Packs must be written before the catalogue first loads, because
 * later additions aren't seen. The closing tests need no pack folders and cover grouping by type,
 * the sort order and the search for the resource directory.
 */
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"

#include "PackFixtures.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

using namespace tacta;
using tacta::test::packManifestJson;
using tacta::test::TempDir;
using tacta::test::writePackFolder;

namespace {

// Keeps the order of the packs and any repeated ids, so one comparison checks both order and
// membership.
std::vector<std::string> ids(const std::vector<PackInfo>& packs)
{
    std::vector<std::string> out;
    for (const PackInfo& p : packs)
        out.push_back(p.manifest.id);
    return out;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and no
// packs.
class PackCatalogTest : public ::testing::Test {
protected:
    QString packs() const { return QDir(m_dir.path()).filePath("Packs"); }
    QString funPacks() const { return QDir(m_dir.path()).filePath("FunPacks"); }
    // The folder name and the manifest id are independent; tests give them different values to
    // show which one the catalogue uses.
    void addSwitch(const QString& entry, const QJsonObject& manifest)
    {
        writePackFolder(packs() + "/" + entry, manifest);
    }
    void addFun(const QString& entry, const QJsonObject& manifest)
    {
        writePackFolder(funPacks() + "/" + entry, manifest);
    }

    TempDir m_dir;
};

// Alpha and Bravo come after every linear pack, so kind outranks name. Among the linear ones the
// names run Hidden, Zebra, Zulu, zebra, which is plain character order.
TEST_F(PackCatalogTest, SortsByKindThenPlainName)
{
    addSwitch("t", packManifestJson("tact", "Alpha", "tactile"));
    addSwitch("l", packManifestJson("lin", "Zulu", "linear"));
    addSwitch("c", packManifestJson("click", "Bravo", "clicky"));
    addSwitch("lower", packManifestJson("lower", "zebra", "linear"));
    addSwitch("upper", packManifestJson("upper", "Zebra", "linear"));
    addSwitch(".hidden", packManifestJson("hidden", "Hidden", "linear"));

    PackCatalog catalog(m_dir.path());
    // Capitals sort before lower case; hidden entries are packs too.
    EXPECT_EQ(ids(catalog.switchPacks()),
              (std::vector<std::string>{"hidden", "upper", "lin", "lower", "tact", "click"}));
    EXPECT_TRUE(catalog.funPacks().empty());
}

TEST_F(PackCatalogTest, SwitchPackWinsAnIdOverAFunPack)
{
    addSwitch("one", packManifestJson("shared", "Switch", "linear"));
    addFun("two", packManifestJson("shared", "Fun", "fun"));
    addFun("three", packManifestJson("party", "Party", "fun"));

    PackCatalog catalog(m_dir.path());
    ASSERT_TRUE(catalog.pack("shared"));
    EXPECT_EQ(catalog.pack("shared")->manifest.name, "Switch");
    EXPECT_EQ(catalog.pack("shared")->folder, (packs() + "/one").toStdString());
    // The full list keeps both packs that share an id, switch packs first; only lookup by id has
    // to choose one.
    EXPECT_EQ(ids(catalog.all()), (std::vector<std::string>{"shared", "shared", "party"}));
    EXPECT_FALSE(catalog.pack("nothing"));
}

// Beta wins because linear sorts before tactile. Folder name and pack name would both favour the
// other pack, so neither can be what decides.
TEST_F(PackCatalogTest, EarlierInOrderWinsWithinAFolder)
{
    addSwitch("b", packManifestJson("same", "Beta", "linear"));
    addSwitch("a", packManifestJson("same", "Alpha", "tactile"));
    PackCatalog catalog(m_dir.path());
    EXPECT_EQ(catalog.pack("same")->manifest.name, "Beta");
}

TEST_F(PackCatalogTest, SkipsUnreadableEntriesSilently)
{
    addSwitch("good", packManifestJson("good", "Good", "linear"));
    // The manifest is otherwise complete, so the absent key alone must cause the skip.
    QJsonObject noSwatch = packManifestJson("noswatch", "No swatch", "linear");
    noSwatch.remove("swatch");
    addSwitch("noswatch", noSwatch);
    addSwitch("badkind", packManifestJson("badkind", "Bad kind", "thocky"));
    ASSERT_TRUE(QDir().mkpath(packs() + "/empty"));
    QFile plain(packs() + "/plain-file");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("{}");
    plain.close();
    QFile broken(packs() + "/broken/manifest.json");
    // The folder has to exist before the open below, since QFile creates a file but not its parent
    // directories.
    ASSERT_TRUE(QDir().mkpath(packs() + "/broken"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"id\": ");
    broken.close();

    // Capture starts before the catalogue is built, so messages from construction and from loading
    // are both caught.
    test::LogCapture log;
    PackCatalog catalog(m_dir.path());
    EXPECT_EQ(ids(catalog.switchPacks()), std::vector<std::string>{"good"});
    EXPECT_TRUE(log.records().empty()) << log.lines().join("\n").toStdString();
}

TEST_F(PackCatalogTest, MissingFoldersGiveEmptyLists)
{
    // The directory exists here but holds neither pack folder; the next catalogue has no directory
    // at all.
    PackCatalog empty(m_dir.path());
    EXPECT_TRUE(empty.all().empty());
    PackCatalog none(std::nullopt);
    EXPECT_TRUE(none.all().empty());
    EXPECT_TRUE(none.load()->byId.empty());
}

TEST_F(PackCatalogTest, ReadsTheFoldersOnce)
{
    addSwitch("first", packManifestJson("first", "First", "linear"));
    PackCatalog catalog(m_dir.path());
    const auto contents = catalog.load();
    addSwitch("later", packManifestJson("later", "Later", "linear"));
    // These are shared pointers, so equality means the very same object, not just equal contents.
    EXPECT_EQ(catalog.load(), contents);
    EXPECT_EQ(ids(catalog.switchPacks()), std::vector<std::string>{"first"});
}

TEST_F(PackCatalogTest, ConcurrentFirstReadersSeeOneCatalogue)
{
    for (int i = 0; i < 20; ++i)
        addSwitch(QString("p%1").arg(i),
                  packManifestJson(QString("p%1").arg(i), QString("P%1").arg(i, 2, 10, QChar('0')), "linear"));
    PackCatalog catalog(m_dir.path());
    // Sized up front so that each thread writes only its own slot; the vector never reallocates
    // and needs no lock.
    std::vector<std::shared_ptr<const PackCatalog::Contents>> seen(8);
    std::vector<std::thread> threads;
    // Nothing has called load() yet, so the threads compete for the first read. The index is
    // captured by value because the loop changes it while threads run.
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] { seen[t] = catalog.load(); });
    // Joining makes the writes to the slots visible here, so this must come before the checks.
    for (auto& t : threads)
        t.join();
    for (const auto& contents : seen) {
        EXPECT_EQ(contents, seen.front());
        EXPECT_EQ(contents->switches.size(), 20u);
    }
}

TEST(PackCatalogByType, GroupsOnlyKindsPresentInCaseOrder)
{
    auto info = [](const char* id, PackType type) {
        PackInfo p;
        p.manifest.id = id;
        p.manifest.type = type;
        return p;
    };
    const std::vector<PackInfo> packs{info("t1", PackType::tactile), info("l1", PackType::linear),
                                      info("t2", PackType::tactile), info("f1", PackType::fun)};
    // Tactile comes first in the input, yet linear leads the result. Within a group the input
    // order stays, t1 before t2, and clicky, having no packs, gets no group.
    const auto groups = PackCatalog::byType(packs);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, PackType::linear);
    EXPECT_EQ(ids(groups[0].second), std::vector<std::string>{"l1"});
    EXPECT_EQ(groups[1].first, PackType::tactile);
    EXPECT_EQ(ids(groups[1].second), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(groups[2].first, PackType::fun);
}

// Sorting needs a strict order, so a pack must not precede its equal. In the second half b has the
// earlier name but still comes later, because type is compared first.
TEST(PackInfoOrder, IsStrict)
{
    PackInfo a;
    a.manifest.name = "Same";
    PackInfo b = a;
    EXPECT_FALSE(PackInfo::precedes(a, b));
    b.manifest.type = PackType::clicky;
    b.manifest.name = "Aaa";
    EXPECT_TRUE(PackInfo::precedes(a, b));
    EXPECT_FALSE(PackInfo::precedes(b, a));
}

TEST(ResourceDirectory, OverrideWinsElseBesideTheExecutable)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/prefix/share/tacta"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/prefix/bin"));
    EXPECT_EQ(resolveResourceDirectory(std::nullopt, dir.path() + "/prefix/bin"), dir.path() + "/prefix/share/tacta");
    // This bin folder has no share/tacta beside it, so there is no result rather than a path that
    // doesn't exist.
    EXPECT_EQ(resolveResourceDirectory(std::nullopt, dir.path() + "/elsewhere/bin"), std::nullopt);
    // The mine folder is never created, so an override is returned without a check that it exists.
    EXPECT_EQ(resolveResourceDirectory(dir.path() + "/mine", dir.path() + "/prefix/bin"), dir.path() + "/mine");
    // The test run points the process at the build tree's resources.
    EXPECT_EQ(resourceDirectory(), QDir::cleanPath(qEnvironmentVariable("TACTA_RESOURCE_DIR")));
}

}  // namespace
