// `cmake --install` of this build into a fresh prefix, as a user or a package
// build runs it: what lands where, whether the desktop's own validators accept
// the launcher entry and the AppStream file, and whether the installed
// program, and a copy of the tree moved elsewhere, find their resources.
#include "support/FileContents.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/TempDir.h"
#include "tacta/Config.h"

#include <QDir>
#include <QMap>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using tacta::test::readFile;

struct ToolRun {
    int exitCode = -1;
    QByteArray output;
};

ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForStarted(30000)) {
        result.output = program.toUtf8() + " did not start";
        return result;
    }
    process.waitForFinished(240000);
    result.output = process.readAll();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// The value of `key` in the [Desktop Entry] group of a desktop file.
QString desktopValue(const QByteArray& entry, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(entry)).captured(1).trimmed();
}

// Width and height from a PNG's header; 0x0 when it is no PNG.
QSize pngSize(const QByteArray& png)
{
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    const auto be32 = [&png](int at) {
        return int((uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) | uchar(png[at + 3]));
    };
    return QSize(be32(16), be32(20));
}

class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        // Stripped as a package build installs it: each test installs its own
        // tree, and the sanitizer build's program is over 250 MB with its symbols.
        const ToolRun install = run(QStringLiteral(TACTA_CMAKE_COMMAND),
                                {"--install", qEnvironmentVariable("TACTA_BINARY_DIR"), "--prefix", s_prefix->path(), "--strip"});
        s_installLog = install.output;
        s_installed = install.exitCode == 0;
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override { ASSERT_TRUE(s_installed) << s_installLog.toStdString(); }

    static QString installed(const QString& relative) { return s_prefix->path() + '/' + relative; }

    static inline std::unique_ptr<QTemporaryDir> s_prefix;
    static inline bool s_installed = false;
    static inline QByteArray s_installLog;
};

TEST_F(InstalledTree, PutsEachFileInItsPlace)
{
    struct Case {
        const char* path;
        bool executable;
    };
    const Case cases[] = {
        {"bin/tacta", true},
        {"share/tacta/build-info.json", false},
        {"share/applications/org.tacta.Tacta.desktop", false},
        {"share/metainfo/org.tacta.Tacta.metainfo.xml", false},
        {"share/icons/hicolor/scalable/apps/org.tacta.Tacta.svg", false},
        {"libexec/tacta/tacta-input-access", true},
        {"libexec/tacta/tacta-input-access-revoke", true},
        {"share/polkit-1/actions/org.tacta.Tacta.input-access.policy", false},
        {"share/doc/tacta/changelog.gz", false},
        {"share/doc/tacta/copyright", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QFileInfo file(installed(QString::fromUtf8(c.path)));
        EXPECT_TRUE(file.isFile());
        EXPECT_GT(file.size(), 0);
        EXPECT_EQ(file.isExecutable(), c.executable);
    }
}

// Everything the program reads from the build tree's resources (packs, fun
// packs, credits, the version file) is installed beside it, byte for byte.
// FFmpeg is opened when an M4A/AAC file needs it, not mapped at start.
TEST_F(InstalledTree, ProgramLeavesFfmpegUnlinked)
{
    const ToolRun headers = run(QStringLiteral("objdump"), {"-p", installed("bin/tacta")});
    ASSERT_EQ(headers.exitCode, 0) << headers.output.toStdString();
    const QString text = QString::fromUtf8(headers.output);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("NEEDED\\s+libQt6Core\\.so"))));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("NEEDED\\s+lib(av|sw)")))) << text.toStdString();
}

TEST_F(InstalledTree, HoldsEveryResourceOfTheBuild)
{
    const QDir built(qEnvironmentVariable("TACTA_RESOURCE_DIR"));
    QStringList seen;
    QDirIterator it(built.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = built.relativeFilePath(it.next());
        seen << relative;
        SCOPED_TRACE(relative.toStdString());
        const QString copy = installed("share/tacta/" + relative);
        ASSERT_TRUE(QFileInfo(copy).isFile());
        EXPECT_TRUE(readFile(copy) == readFile(it.filePath()));
    }
    for (const char* needed : {"Packs/", "FunPacks/", "Credits/", "build-info.json"}) {
        EXPECT_FALSE(seen.filter(QRegularExpression('^' + QRegularExpression::escape(needed))).isEmpty())
            << needed << " is missing from the build's resources";
    }
}

TEST_F(InstalledTree, HasTheIconAtEachSize)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const QString png = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/org.tacta.Tacta.png").arg(size));
        EXPECT_EQ(pngSize(readFile(png)), QSize(size, size));
    }
    const QByteArray svg = readFile(installed("share/icons/hicolor/scalable/apps/org.tacta.Tacta.svg"));
    QXmlStreamReader reader(svg);
    ASSERT_TRUE(reader.readNextStartElement()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.name(), QStringLiteral("svg"));
}

TEST_F(InstalledTree, PassesTheDesktopValidators)
{
    // Both tools exit 0 on some faults ("will be fatal in the future", warnings):
    // what they print counts too.
    struct Case {
        const char* tool;
        QStringList arguments;
        QList<QByteArray> faults;
    };
    const Case cases[] = {
        {"desktop-file-validate", {installed("share/applications/org.tacta.Tacta.desktop")}, {"error:", "warning:"}},
        {"appstreamcli",
         {"validate", "--no-net", "--explain", installed("share/metainfo/org.tacta.Tacta.metainfo.xml")},
         {"E:", "W:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const ToolRun result = run(QString::fromUtf8(c.tool), c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        for (const QByteArray& fault : c.faults)
            EXPECT_FALSE(result.output.contains(fault)) << result.output.toStdString();
    }
}

// The launcher starts the installed program with the installed icon; the
// AppStream file describes that launcher and this version.
TEST_F(InstalledTree, DescribesTheInstalledProgram)
{
    const QByteArray entry = readFile(installed("share/applications/org.tacta.Tacta.desktop"));
    const QString exec = desktopValue(entry, "Exec");
    EXPECT_TRUE(QFileInfo(installed("bin/" + exec.section(' ', 0, 0))).isExecutable()) << exec.toStdString();
    const QString icon = desktopValue(entry, "Icon");
    EXPECT_TRUE(QFileInfo(installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")).isFile()) << icon.toStdString();

    QXmlStreamReader metainfo(readFile(installed("share/metainfo/org.tacta.Tacta.metainfo.xml")));
    QStringList launchables;
    QStringList releases;
    QString id;
    while (!metainfo.atEnd()) {
        if (metainfo.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (metainfo.name() == QStringLiteral("id"))
            id = metainfo.readElementText();
        else if (metainfo.name() == QStringLiteral("launchable"))
            launchables << metainfo.readElementText();
        else if (metainfo.name() == QStringLiteral("release"))
            releases << metainfo.attributes().value("version").toString();
    }
    ASSERT_FALSE(metainfo.hasError()) << metainfo.errorString().toStdString();
    EXPECT_EQ(id, QString::fromUtf8(tacta::config::kAppId));
    EXPECT_EQ(launchables, QStringList{QString::fromUtf8(tacta::config::kAppId) + ".desktop"});
    ASSERT_FALSE(releases.isEmpty());
    EXPECT_EQ(releases.first(), QString::fromUtf8(tacta::config::kVersion));
}

// pkexec runs a helper only at the path the policy names, which is compiled in
// for the configured prefix: the installed tree must hold it there.
TEST_F(InstalledTree, PolicyNamesTheInstalledHelpers)
{
    QXmlStreamReader policy(readFile(installed("share/polkit-1/actions/org.tacta.Tacta.input-access.policy")));
    QStringList paths;
    while (!policy.atEnd()) {
        if (policy.readNext() == QXmlStreamReader::StartElement && policy.name() == QStringLiteral("annotate")
            && policy.attributes().value("key") == QStringLiteral("org.freedesktop.policykit.exec.path"))
            paths << policy.readElementText();
    }
    ASSERT_FALSE(policy.hasError()) << policy.errorString().toStdString();
    ASSERT_EQ(paths.size(), 2);
    const QString prefix = QDir::cleanPath(QStringLiteral(TACTA_CONFIGURED_PREFIX)) + '/';
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(path.startsWith(prefix));
        EXPECT_TRUE(QFileInfo(installed(path.mid(prefix.size()))).isExecutable());
    }
}

// The portable tarball takes every component but `system`: what only a
// system-wide install can use (pkexec runs helpers only where the policy names
// them) and the package's own documents.
TEST_F(InstalledTree, SystemComponentHoldsOnlyWhatASystemInstallUses)
{
    QTemporaryDir prefix;
    const ToolRun install = run(QStringLiteral(TACTA_CMAKE_COMMAND),
                                {"--install", qEnvironmentVariable("TACTA_BINARY_DIR"), "--prefix", prefix.path(),
                                 "--component", "system"});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    QStringList files;
    QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(prefix.path()).relativeFilePath(it.next());
    files.sort();
    EXPECT_EQ(files, (QStringList{"libexec/tacta/tacta-input-access", "libexec/tacta/tacta-input-access-revoke",
                                  "share/doc/tacta/changelog.gz", "share/doc/tacta/copyright",
                                  "share/polkit-1/actions/org.tacta.Tacta.input-access.policy"}));
}

// One Files paragraph of a machine-readable copyright file.
struct FilesParagraph {
    QStringList patterns;
    QString copyright;  // its holders
    QString licence;    // its short name, the first line of License
};

// The Files paragraphs of `copyright`; the short names of the licence texts it
// holds go to `licenceTexts`.
QList<FilesParagraph> filesParagraphs(const QString& copyright, QStringList* licenceTexts)
{
    QList<FilesParagraph> paragraphs;
    for (const QString& paragraph : copyright.split("\n\n", Qt::SkipEmptyParts)) {
        QMap<QString, QString> fields;
        QString key;
        for (const QString& line : paragraph.split('\n')) {
            if (line.startsWith(' ')) {
                fields[key] += '\n' + line.mid(1);
            } else {
                key = line.section(':', 0, 0);
                fields[key] = line.section(':', 1).trimmed();
            }
        }
        const QString licence = fields.value("License").section('\n', 0, 0);
        if (fields.contains("Files"))
            paragraphs.append({fields.value("Files").split(QRegularExpression("\\s+"), Qt::SkipEmptyParts),
                               fields.value("Copyright"), licence});
        else if (fields.contains("License"))
            licenceTexts->append(licence);
    }
    return paragraphs;
}

// Debian keeps a package's change log compressed without a name or a time in
// it, and its copyright file in the machine-readable form, where every
// bundled file not the project's own is named with its holder and licence.
TEST_F(InstalledTree, DocumentsTheChangesAndTheCopyright)
{
    const QString source = qEnvironmentVariable("TACTA_SOURCE_DIR");
    const QByteArray packed = readFile(installed("share/doc/tacta/changelog.gz"));
    ASSERT_GE(packed.size(), 10);
    EXPECT_EQ(packed.left(3), QByteArray("\x1f\x8b\x08", 3));
    EXPECT_EQ(packed.at(3) & 0x08, 0) << "no file name stored";
    EXPECT_EQ(packed.mid(4, 4), QByteArray(4, '\0')) << "no time stored";
    const ToolRun unpacked = run(QStringLiteral("gzip"), {"-dc", installed("share/doc/tacta/changelog.gz")});
    ASSERT_EQ(unpacked.exitCode, 0);
    EXPECT_EQ(unpacked.output, readFile(source + "/resources/CHANGELOG.md"));

    // Paragraphs: a field starts a line, its continuation lines start with a blank.
    const QString copyright = QString::fromUtf8(readFile(installed("share/doc/tacta/copyright")));
    ASSERT_TRUE(copyright.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QMap<QString, QString> licenceOf;  // Files pattern -> licence
    QStringList licenceTexts;
    for (const FilesParagraph& paragraph : filesParagraphs(copyright, &licenceTexts)) {
        EXPECT_FALSE(paragraph.copyright.isEmpty()) << paragraph.patterns.join(' ').toStdString();
        for (const QString& pattern : paragraph.patterns)
            licenceOf[pattern] = paragraph.licence;
    }
    EXPECT_EQ(licenceOf.value("*"), "Tacta-unlicensed");
    // Every symbol drawn by Tacta is either its own drawing or named with its
    // licence, as the Credits list them.
    const QString credits = QString::fromUtf8(readFile(source + "/resources/Credits/LICENSE-symbols.md"));
    const QString own = QRegularExpression(R"(The other symbols \(([^)]*)\) are Tacta's own drawings)")
                            .match(credits)
                            .captured(1);
    ASSERT_FALSE(own.isEmpty());
    const QStringList ownDrawings = own.split(", ");
    int credited = 0;
    QDirIterator symbols(source + "/src/ui/design/assets/symbols", {"*.svg"}, QDir::Files);
    while (symbols.hasNext()) {
        const QFileInfo symbol(symbols.next());
        const QString path = "src/ui/design/assets/symbols/" + symbol.fileName();
        SCOPED_TRACE(path.toStdString());
        if (ownDrawings.contains(symbol.completeBaseName())) {
            EXPECT_FALSE(licenceOf.contains(path));
            continue;
        }
        ++credited;
        EXPECT_TRUE(credits.contains("\n- " + symbol.fileName() + "\n"));
        EXPECT_EQ(licenceOf.value(path), "LGPL-3");
    }
    // Named as in the source, or as installed (what the build makes), each pattern names files that exist.
    const QString installedPrefix = QStringLiteral(TACTA_CONFIGURED_PREFIX).mid(1) + '/';
    int fromSource = 0;
    for (const QString& pattern : licenceOf.keys()) {
        SCOPED_TRACE(pattern.toStdString());
        if (pattern == "*")
            continue;
        if (pattern.startsWith(installedPrefix)) {
            const QFileInfo named(installed(pattern.mid(installedPrefix.size())));
            EXPECT_FALSE(QDir(named.path()).entryList({named.fileName()}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                             .isEmpty());
        } else {
            EXPECT_TRUE(QFileInfo::exists(source + '/' + pattern));
            ++fromSource;
        }
    }
    EXPECT_EQ(fromSource, credited) << "names only files that exist";
    EXPECT_TRUE(licenceTexts.contains("LGPL-3"));
}

// The licence a file goes under: the last paragraph that names it wins; in a
// pattern, * stands for any characters, slashes included, ? for one.
QString licenceFor(const QList<FilesParagraph>& paragraphs, const QString& path)
{
    QString licence;
    for (const FilesParagraph& paragraph : paragraphs) {
        for (const QString& pattern : paragraph.patterns) {
            QString expression = QRegularExpression::escape(pattern);
            expression.replace("\\*", ".*").replace("\\?", ".");
            if (QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(path).hasMatch())
                licence = paragraph.licence;
        }
    }
    return licence;
}

// The About window's sound credits and the package's copyright file say the
// same of every installed sound: the licence of its pack's row.
TEST_F(InstalledTree, NamesEachSoundUnderTheLicenceItsCreditsGive)
{
    QMap<QString, QString> creditedLicence;  // pack name -> licence
    const QString credits = QString::fromUtf8(readFile(installed("share/tacta/Credits/sounds.md")));
    const QRegularExpression row(R"(^\| *([^|]*?) *\|[^|]*\|[^|]*\| *([^|]*?) *\|$)", QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(credits); match.hasNext();) {
        const auto cells = match.next();
        if (cells.captured(1) != "Pack" && !cells.captured(1).startsWith("---"))
            creditedLicence[cells.captured(1)] = cells.captured(2);
    }
    ASSERT_FALSE(creditedLicence.isEmpty()) << credits.toStdString();

    QStringList licenceTexts;
    const QList<FilesParagraph> paragraphs =
        filesParagraphs(QString::fromUtf8(readFile(installed("share/doc/tacta/copyright"))), &licenceTexts);
    const QString prefix = QStringLiteral(TACTA_CONFIGURED_PREFIX).mid(1) + '/';
    int sounds = 0;
    for (const QString& kind : {QStringLiteral("Packs"), QStringLiteral("FunPacks")}) {
        const QDir folder(installed("share/tacta/" + kind));
        for (const QString& pack : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString name = QJsonDocument::fromJson(readFile(folder.filePath(pack + "/manifest.json")))
                                     .object()
                                     .value("name")
                                     .toString();
            SCOPED_TRACE((kind + '/' + pack + " (" + name + ")").toStdString());
            const QString licence = creditedLicence.value(name);
            ASSERT_FALSE(licence.isEmpty()) << "the credits list every pack";
            EXPECT_TRUE(licenceTexts.contains(licence)) << "the licence's text is named";
            for (const QString& file : QDir(folder.filePath(pack)).entryList(QDir::Files)) {
                EXPECT_EQ(licenceFor(paragraphs, prefix + "share/tacta/" + kind + '/' + pack + '/' + file).toStdString(),
                          licence.toStdString())
                    << file.toStdString();
                ++sounds;
            }
        }
    }
    EXPECT_GT(sounds, 0);
}

// The installed program, started without being told where its resources are,
// loads the built-in packs and opens its first window (the views are compiled
// into it): from the prefix it was installed to, and from a copy of that tree
// moved to another folder (a portable copy).
class InstalledProgram : public InstalledTree {
protected:
    void SetUp() override
    {
        InstalledTree::SetUp();
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
    }

    // The log of a first start, once it has shown each of `expected` (or after a minute).
    QByteArray firstStartLog(const QString& program, const QList<QByteArray>& expected)
    {
        const QString home = data.file(QStringLiteral("home-%1").arg(++m_starts));
        tacta::test::TactaProcess app(desktop, home + "/data");
        app.environment().remove("TACTA_RESOURCE_DIR");  // it finds its own, beside itself
        app.environment().insert("XDG_CONFIG_HOME", home + "/config");
        app.setExecutable(program);
        EXPECT_TRUE(app.launch());
        app.waitForOutput([&](const QByteArray& log) {
            return std::all_of(expected.begin(), expected.end(), [&](const QByteArray& e) { return log.contains(e); });
        });
        app.quit();
        return app.output();
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    int m_starts = 0;
};

TEST_F(InstalledProgram, FindsItsPacksWhereverTheTreeLies)
{
    const QString moved = data.file("Applications/Tacta");
    ASSERT_TRUE(QDir().mkpath(data.file("Applications")));
    const ToolRun copy = run("cp", {"-a", s_prefix->path(), moved});
    ASSERT_EQ(copy.exitCode, 0) << copy.output.toStdString();

    for (const QString& root : {s_prefix->path(), moved}) {
        SCOPED_TRACE(root.toStdString());
        const QList<QByteArray> expected{"Built key table", "Opened window"};
        const QByteArray log = firstStartLog(root + "/bin/tacta", expected);
        for (const QByteArray& line : expected)
            EXPECT_TRUE(log.contains(line)) << line.toStdString() << " is not in:\n" << log.toStdString();
    }
}

}  // namespace
