#include "updates/ArchiveWriter.h"
#include "updates/SafeUnpack.h"
#include "updates/UpdateInstall.h"

#include "FakeCopy.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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
        {"links chained through links", [](ArchiveWriter& w) {
             addGoodCopy(w);
             w.addSymlink(QStringLiteral("a"), QStringLiteral("."));
             w.addSymlink(QStringLiteral("b"), QStringLiteral("a/.."));
             w.addSymlink(QStringLiteral("c"), QStringLiteral("a/a/a/../etc"));
         }},
        {"a link on an earlier link's way", [](ArchiveWriter& w) {
             addGoodCopy(w);
             w.addSymlink(QStringLiteral("b"), QStringLiteral("a/.."));
             w.addSymlink(QStringLiteral("a"), QStringLiteral("."));
         }},
        {"a link to a link", [](ArchiveWriter& w) {
             addGoodCopy(w);
             w.addSymlink(QStringLiteral("share/up"), QStringLiteral(".."));
             w.addSymlink(QStringLiteral("bin/x"), QStringLiteral("../share/up"));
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

// Files with holes, as GNU tar writes them: each declares less than the
// limit, together more, and their data is a few bytes.
TEST(SafeUnpack, CountsDeclaredSizesAndRefusesHoles)
{
    const qint64 declared = 1024 * 1024;
    const UnpackLimits limits{30, 2 * declared + declared / 2};
    struct Case {
        const char* name;
        int files;
        bool sparse;
    };
    const Case cases[] = {
        {"one file with holes, within the limit", 1, true},
        {"three files with holes, over the limit together", 3, true},
        {"three plain files, over the limit together", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.file("tree")));
        QStringList names;
        for (int i = 0; i < c.files; ++i) {
            const QString name = QStringLiteral("f%1").arg(i);
            QFile file(dir.file("tree/" + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            if (c.sparse) {
                ASSERT_TRUE(file.resize(declared - 1));
                ASSERT_TRUE(file.seek(declared - 1));
                ASSERT_EQ(file.write("x"), 1);
            } else {
                ASSERT_EQ(file.write(QByteArray(declared, 'x')), declared);
            }
            names << name;
        }
        QProcess tar;
        tar.start("tar", QStringList{"-c", c.sparse ? "--sparse" : "--no-recursion", "-f", dir.file("a.tar"), "-C",
                                     dir.file("tree")}
                             + names);
        ASSERT_TRUE(tar.waitForFinished(60000));
        ASSERT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().constData();
        if (c.sparse && QFileInfo(dir.file("a.tar")).size() >= declared / 2)
            GTEST_SKIP() << "the temporary folder's file system keeps no holes";

        const QString staging = dir.file(QStringLiteral("staging"));
        const auto error = safeUnpack(dir.file("a.tar"), staging, limits);
        EXPECT_TRUE(error);
        if (error) {
            EXPECT_TRUE(error->contains(c.sparse ? "holes" : "bytes")) << error->toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(staging)) << "left behind";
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
