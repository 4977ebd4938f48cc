/*
 * Checks that unpacking an update either yields a whole copy inside the staging folder or leaves
 * no staging folder at all. Archives come from four sources: ArchiveWriter for ordinary shapes,
 * the system's tar for files with holes, RawArchive for odd sequences of entries, and hand-built
 * header blocks for a hard link that declares data. They go through prepareUpdate, which also
 * looks at the copy's contents, or straight through safeUnpack. The last test checks the link rule
 * on its own, without any archive.
 */
#include "updates/ArchiveWriter.h"
#include "updates/SafeUnpack.h"
#include "updates/UpdateInstall.h"

#include "FakeCopy.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <archive.h>
#include <archive_entry.h>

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
    // The message after << is evaluated only when the expectation fails, so error is not
    // dereferenced while it is empty.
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
             // The link itself stays inside the tree. What must be refused is the next entry,
             // whose path runs through it and would land in share/x.
             w.addSymlink(QStringLiteral("lib"), QStringLiteral("share"));
             w.addFile(QStringLiteral("lib/x"), "x");
         }},
        {"links chained through links", [](ArchiveWriter& w) {
             addGoodCopy(w);
             w.addSymlink(QStringLiteral("a"), QStringLiteral("."));
             // Read as text, a/.. is the top of the tree. On disk a is the top itself, so a/.. is
             // the folder above it, and c in the same way reaches ../etc outside. Judging each
             // target by its text alone would let both through.
             w.addSymlink(QStringLiteral("b"), QStringLiteral("a/.."));
             w.addSymlink(QStringLiteral("c"), QStringLiteral("a/a/a/../etc"));
         }},
        {"a link on an earlier link's way", [](ArchiveWriter& w) {
             addGoodCopy(w);
             // The same trap in the other order: when b arrives there is no a yet, so b looks
             // harmless until the next entry makes a a link.
             w.addSymlink(QStringLiteral("b"), QStringLiteral("a/.."));
             w.addSymlink(QStringLiteral("a"), QStringLiteral("."));
         }},
        {"a link to a link", [](ArchiveWriter& w) {
             addGoodCopy(w);
             // Both links resolve to the top of the tree and so stay inside; the second is refused
             // although nothing leaves.
             w.addSymlink(QStringLiteral("share/up"), QStringLiteral(".."));
             w.addSymlink(QStringLiteral("bin/x"), QStringLiteral("../share/up"));
         }},
        {"a hard link out", [](ArchiveWriter& w) { addGoodCopy(w); w.addHardlink(QStringLiteral("passwd"), QStringLiteral("/etc/passwd")); }},
        {"a hard link up", [](ArchiveWriter& w) { addGoodCopy(w); w.addHardlink(QStringLiteral("passwd"), QStringLiteral("../x")); }},
        {"a device node", [](ArchiveWriter& w) { addGoodCopy(w); w.addDevice(QStringLiteral("null")); }},
        {"too many entries", [](ArchiveWriter& w) {
             addGoodCopy(w);
             // The good copy has 5 entries, so these 40 make 45, over the limit of 30 set below.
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
    // At most 30 entries and 65,536 bytes. The 70,000-byte file breaks the second limit alone, as
    // its archive has 6 entries.
    const UnpackLimits limits{30, 64 * 1024};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString archive = writeArchive(dir.file(QStringLiteral("a.tar.zst")), c.fill);
        // Staging lies one folder down, so ../evil would land in staging/evil, still within the
        // temporary folder, where the checks below can find it.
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
    // The limit is 2.5 MiB and each file declares 1 MiB. One file is therefore within it, and its
    // refusal can only be due to the holes; three files declare 3 MiB and go over.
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
                // Growing the file and writing one byte at its very end gives 1 MiB in size with
                // almost no data. The file closes at the end of each turn of the loop, before tar
                // reads it.
                ASSERT_TRUE(file.resize(declared - 1));
                ASSERT_TRUE(file.seek(declared - 1));
                ASSERT_EQ(file.write("x"), 1);
            } else {
                ASSERT_EQ(file.write(QByteArray(declared, 'x')), declared);
            }
            names << name;
        }
        QProcess tar;
        // The plain case passes --no-recursion just to fill the argument's place: the names are
        // files, so it changes nothing.
        tar.start("tar", QStringList{"-c", c.sparse ? "--sparse" : "--no-recursion", "-f", dir.file("a.tar"), "-C",
                                     dir.file("tree")}
                             + names);
        ASSERT_TRUE(tar.waitForFinished(60000));
        ASSERT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().constData();
        // With the holes kept, the archive is far smaller than the 1 MiB a file declares. Half of
        // that or more means the zeros were stored as data, and the case would not test holes.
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

// A plain pax archive written entry by entry with libarchive, for shapes
// the release tool never writes.
class RawArchive {
public:
    explicit RawArchive(const QString& path) : m_archive(archive_write_new())
    {
        archive_write_set_format_pax(m_archive);
        archive_write_add_filter_none(m_archive);
        EXPECT_EQ(archive_write_open_filename(m_archive, QFile::encodeName(path).constData()), ARCHIVE_OK);
    }
    ~RawArchive() { archive_write_free(m_archive); }

    void file(const char* path, const QByteArray& contents) { add(path, AE_IFREG, contents.size(), contents); }
    void symlink(const char* path, const QByteArray& target) { add(path, AE_IFLNK, 0, {}, target); }
    void hardlink(const char* path, const char* target)
    {
        // A hard link in a tar archive is a regular entry with a link name and no data of its own,
        // hence the file type and the size of 0.
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path);
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_hardlink(entry, target);
        archive_entry_set_size(entry, 0);
        EXPECT_EQ(archive_write_header(m_archive, entry), ARCHIVE_OK) << archive_error_string(m_archive);
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive. The destructor would close it too, but without a
    // check of the result.
    void close() { EXPECT_EQ(archive_write_close(m_archive), ARCHIVE_OK) << archive_error_string(m_archive); }

private:
    void add(const char* path, mode_t type, qint64 size, const QByteArray& contents, const QByteArray& target = {})
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path);
        archive_entry_set_filetype(entry, type);
        archive_entry_set_perm(entry, 0644);
        // The size goes into the header, so it has to be set before the header is written and must
        // match the data that follows.
        archive_entry_set_size(entry, size);
        if (!target.isEmpty())
            archive_entry_set_symlink(entry, target.constData());
        EXPECT_EQ(archive_write_header(m_archive, entry), ARCHIVE_OK) << archive_error_string(m_archive);
        if (!contents.isEmpty()) {
            EXPECT_EQ(archive_write_data(m_archive, contents.constData(), size_t(contents.size())), contents.size());
        }
        archive_entry_free(entry);
    }

    archive* m_archive;
};

// One ustar header block.
QByteArray tarHeader(const QByteArray& name, char type, qint64 size, const QByteArray& link = {})
{
    // Starting from zeros means that a value shorter than its field is already ended by a NUL. put
    // replaces as many bytes as it writes, so the block stays at 512; it does not check that a
    // value fits its field.
    QByteArray block(512, '\0');
    const auto put = [&block](int offset, const QByteArray& value) { block.replace(offset, value.size(), value); };
    put(0, name);
    put(100, "0000644");
    put(108, "0000000");
    put(116, "0000000");
    // Numbers are octal text: 29 bytes become 00000000035.
    put(124, QByteArray::number(size, 8).rightJustified(11, '0'));
    put(136, "00000000000");
    block[156] = type;
    put(157, link);
    put(257, "ustar");
    put(263, "00");
    // The checksum is taken with its own field filled with eight spaces, so they must be in place
    // before the sum. Afterwards six octal digits and a NUL go over the first seven, and the last
    // space stays.
    put(148, "        ");
    unsigned sum = 0;
    for (const char c : block)
        sum += static_cast<unsigned char>(c);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0'));
    block[154] = '\0';
    return block;
}

QByteArray padded(QByteArray data)
{
    // Data fills whole 512-byte blocks: 16 bytes get 496 zeros. The outer remainder keeps a length
    // that is already a multiple of 512, or 0, from getting a whole extra block.
    data.append(QByteArray((512 - data.size() % 512) % 512, '\0'));
    return data;
}

// A checked 28-byte file, then a hard link to it whose pax header declares
// 8 MiB of data (all zeros, which a writer may leave as holes).
QByteArray hardLinkDeclaringData()
{
    const QByteArray content = "#!/bin/sh\necho tacta 2.1 215\n";
    // A pax record starts with its own length, counting those digits, the space and the newline: 3
    // + 5 + 7 + 1 = 16. If the number were wrong, the record could not be read.
    const QByteArray record = "16 size=8388608\n";
    // The link's own header says 0 bytes, but the pax size before it takes precedence, so 8 << 20
    // zeros follow to match 8388608. The final 1024 zeros are the two empty blocks that end a tar
    // archive.
    return tarHeader("bin/tacta", '0', content.size()) + padded(content) + tarHeader("PaxHeaders/again", 'x', record.size())
           + padded(record) + tarHeader("bin/again", '1', 0, "bin/tacta") + QByteArray(8 << 20, '\0')
           + QByteArray(1024, '\0');
}

// Shapes that pass each entry's own checks but not together, or that cost
// far more to check than to refuse.
TEST(SafeUnpack, RefusesEntriesThatUndoWhatWasChecked)
{
    QByteArray longTarget;
    for (int i = 0; i < 32768; ++i)
        longTarget += "x/";
    struct Case {
        const char* name;
        std::function<void(RawArchive&)> fill;
    };
    const Case cases[] = {
        {"a file replaced by an inside link, then hard-linked to the top", [](RawArchive& a) {
             a.file("d/e/passwd", "checked");
             // Seen from d/e this target is etc/passwd inside the tree. The hard link then gives
             // the same link a second name at the top, where ../../etc/passwd climbs two folders
             // out.
             a.symlink("d/e/passwd", "../../etc/passwd");
             a.hardlink("escape", "d/e/passwd");
         }},
        {"a link replaced by a file", [](RawArchive& a) {
             a.symlink("d", "e");
             a.file("d", "x");
         }},
        {"an entry below a file", [](RawArchive& a) {
             a.file("d", "x");
             a.file("d/e", "x");
         }},
        {"a link target of 32,768 steps", [&longTarget](RawArchive& a) { a.symlink("a", longTarget); }},
        {"a name of 32,768 steps", [&longTarget](RawArchive& a) { a.file((longTarget + "f").constData(), "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        {
            // The archive is closed and freed at the end of this block, before safeUnpack opens
            // the file.
            RawArchive archive(dir.file(QStringLiteral("a.tar")));
            c.fill(archive);
            archive.close();
        }
        const QString staging = dir.file(QStringLiteral("staging"));
        const auto error = safeUnpack(dir.file(QStringLiteral("a.tar")), staging);
        EXPECT_TRUE(error) << "unpacked";
        EXPECT_FALSE(QFileInfo::exists(staging)) << "left behind";
    }
}

TEST(SafeUnpack, AHardLinkNeverWritesIntoTheFileItNames)
{
    test::TempDir dir;
    test::writeFile(dir.file(QStringLiteral("a.tar")), hardLinkDeclaringData());
    const QString staging = dir.file(QStringLiteral("staging"));
    const auto error = safeUnpack(dir.file(QStringLiteral("a.tar")), staging);
    // Both names of a hard link share one file, so writing the declared data through bin/again
    // would overwrite bin/tacta after it was checked. The size in the message would show that.
    EXPECT_TRUE(error) << "unpacked; bin/tacta holds " << QFileInfo(staging + QStringLiteral("/bin/tacta")).size()
                       << " bytes";
    EXPECT_FALSE(QFileInfo::exists(staging)) << "left behind";
}

// Refused at once, before any step of it is looked at.
TEST(SafeUnpack, ALinkTargetOverTheLongestPathIsRefusedForItsLength)
{
    test::TempDir dir;
    {
        RawArchive archive(dir.file(QStringLiteral("a.tar")));
        QByteArray target;
        for (int i = 0; i < 32768; ++i)
            target += "x/";
        archive.symlink("a", target);
        archive.close();
    }
    const auto error = safeUnpack(dir.file(QStringLiteral("a.tar")), dir.file(QStringLiteral("staging")));
    ASSERT_TRUE(error);
    // Any refusal would satisfy the earlier test with this target; here the text shows that the
    // length was the reason.
    EXPECT_TRUE(error->contains(QStringLiteral("longer than"))) << error->toStdString();
}

TEST(SafeUnpack, KeepsLinksInsideAndDropsSpecialBits)
{
    test::TempDir dir;
    const QString archive = writeArchive(dir.file(QStringLiteral("a.tar.zst")), [](ArchiveWriter& w) {
        addGoodCopy(w);
        // Besides the set-user-id and set-group-id bits, write permission for group and others
        // must go: 06777 comes out as 0755.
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
    // The same inode shows that the two names are still one file, not two equal ones.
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
    // No files exist here, so the two texts alone decide. Counting folders below the top, d/a
    // starts at 1: x/../../b goes 2, 1, 0 and stays inside, while x/../../../b reaches -1 and
    // leaves. An empty target is refused as well.
    for (const Case& c : cases)
        EXPECT_EQ(linkStaysInside(QString::fromUtf8(c.link), QString::fromUtf8(c.target)), c.inside)
            << c.link << " -> " << c.target;
}

}  // namespace
