#include "updates/ArchiveWriter.h"
#include "updates/SafeUnpack.h"
#include "updates/UpdateInstall.h"

#include "FakeCopy.h"
#include "support/TempDir.h"

#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using namespace tacta;

const QByteArray kScript = "#!/bin/sh\necho tacta 2.1 215\n";
const QByteArray kBuildInfo = R"({"version": "2.1", "build": "215"})";

// The parts of a good copy, which each case adds to or spoils.
void addGoodCopy(ArchiveWriter& writer)
{
    writer.addDirectory(QStringLiteral("bin"));
    writer.addFile(QStringLiteral("bin/tacta"), kScript, 0755);
    writer.addDirectory(QStringLiteral("share"));
    writer.addDirectory(QStringLiteral("share/tacta"));
    writer.addFile(QStringLiteral("share/tacta/build-info.json"), kBuildInfo);
}

QString writeArchive(const QString& path, const std::function<void(ArchiveWriter&)>& fill)
{
    ArchiveWriter writer(path);
    fill(writer);
    const auto error = writer.close();
    EXPECT_FALSE(error) << error->toStdString();
    return path;
}

TEST(SafeUnpack, RefusesArchivesThatLeaveTheTreeOrAreNoCopy)
{
    struct Case {
        const char* name;
        std::function<void(ArchiveWriter&)> fill;
    };
    const Case cases[] = {
        {"a parent path", [](ArchiveWriter& w) { addGoodCopy(w); w.addFile(QStringLiteral("../evil"), "x"); }},
        {"a parent path inside", [](ArchiveWriter& w) { addGoodCopy(w); w.addFile(QStringLiteral("bin/../../evil"), "x"); }},
        {"an absolute path", [](ArchiveWriter& w) { addGoodCopy(w); w.addFile(QStringLiteral("/tmp/evil"), "x"); }},
        {"a link to an absolute path", [](ArchiveWriter& w) { addGoodCopy(w); w.addSymlink(QStringLiteral("etc"), QStringLiteral("/etc")); }},
        {"a link climbing out", [](ArchiveWriter& w) { addGoodCopy(w); w.addSymlink(QStringLiteral("bin/up"), QStringLiteral("../../..")); }},
        {"a file through a link", [](ArchiveWriter& w) {
             addGoodCopy(w);
             w.addSymlink(QStringLiteral("lib"), QStringLiteral("share"));
             w.addFile(QStringLiteral("lib/x"), "x");
         }},
        {"a hard link out", [](ArchiveWriter& w) { addGoodCopy(w); w.addHardlink(QStringLiteral("passwd"), QStringLiteral("/etc/passwd")); }},
        {"a hard link up", [](ArchiveWriter& w) { addGoodCopy(w); w.addHardlink(QStringLiteral("passwd"), QStringLiteral("../x")); }},
        {"a device node", [](ArchiveWriter& w) { addGoodCopy(w); w.addDevice(QStringLiteral("null")); }},
        {"too many entries", [](ArchiveWriter& w) {
             addGoodCopy(w);
             for (int i = 0; i < 40; ++i)
                 w.addFile(QStringLiteral("share/f%1").arg(i), "x");
         }},
        {"too many bytes", [](ArchiveWriter& w) { addGoodCopy(w); w.addFile(QStringLiteral("share/big"), QByteArray(70000, 'x')); }},
        {"no bin/tacta", [](ArchiveWriter& w) {
             w.addDirectory(QStringLiteral("share/tacta"));
             w.addFile(QStringLiteral("share/tacta/build-info.json"), kBuildInfo);
         }},
        {"bin/tacta not executable", [](ArchiveWriter& w) {
             w.addFile(QStringLiteral("bin/tacta"), kScript, 0644);
             w.addFile(QStringLiteral("share/tacta/build-info.json"), kBuildInfo);
         }},
        {"no build-info.json", [](ArchiveWriter& w) { w.addFile(QStringLiteral("bin/tacta"), kScript, 0755); }},
        {"another build inside", [](ArchiveWriter& w) {
             w.addFile(QStringLiteral("bin/tacta"), kScript, 0755);
             w.addFile(QStringLiteral("share/tacta/build-info.json"), R"({"version": "2.1", "build": "216"})");
         }},
    };
    const UnpackLimits limits{30, 64 * 1024};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString archive = writeArchive(dir.file(QStringLiteral("a.tar.zst")), c.fill);
        const QString staging = dir.file(QStringLiteral("staging/Tacta"));
        const PrepareResult result = prepareUpdate(archive, staging, QStringLiteral("215"), QStringLiteral("200"), limits);
        EXPECT_FALSE(result.update);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(staging)) << "left behind";
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("evil"))));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("staging/evil"))));
    }
}

TEST(SafeUnpack, KeepsLinksInsideAndDropsSpecialBits)
{
    test::TempDir dir;
    const QString archive = writeArchive(dir.file(QStringLiteral("a.tar.zst")), [](ArchiveWriter& w) {
        addGoodCopy(w);
        w.addFile(QStringLiteral("share/tacta/helper"), "#!/bin/sh\n", 06777);
        w.addSymlink(QStringLiteral("share/tacta/current"), QStringLiteral("../../bin/tacta"));
        w.addHardlink(QStringLiteral("bin/tacta-again"), QStringLiteral("bin/tacta"));
    });
    const QString staging = dir.file(QStringLiteral("staging/Tacta"));
    const PrepareResult result = prepareUpdate(archive, staging, QStringLiteral("215"), QStringLiteral("200"));
    ASSERT_TRUE(result.update) << result.error.toStdString();
    EXPECT_EQ(result.update->version.build, QStringLiteral("215"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(staging + QStringLiteral("/share/tacta/helper")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(QFileInfo(staging + QStringLiteral("/share/tacta/current")).symLinkTarget(),
              QFileInfo(staging + QStringLiteral("/bin/tacta")).canonicalFilePath());
    EXPECT_EQ(test::runCopy(staging), "tacta 2.1 215");
    struct stat a {};
    struct stat b {};
    ::stat(QFile::encodeName(staging + QStringLiteral("/bin/tacta")).constData(), &a);
    ::stat(QFile::encodeName(staging + QStringLiteral("/bin/tacta-again")).constData(), &b);
    EXPECT_EQ(a.st_ino, b.st_ino);
}

TEST(SafeUnpack, LinksAreJudgedByWhereTheyLie)
{
    struct Case {
        const char* link;
        const char* target;
        bool inside;
    };
    const Case cases[] = {
        {"a", "b", true},           {"a", "./b", true},        {"d/a", "../b", true},
        {"d/a", "../../b", false},  {"a", "..", false},        {"a", "/b", false},
        {"d/e/a", "../../x", true}, {"d/a", "x/../../b", true}, {"d/a", "x/../../../b", false},
        {"a", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linkStaysInside(QString::fromUtf8(c.link), QString::fromUtf8(c.target)), c.inside)
            << c.link << " -> " << c.target;
}

}  // namespace
