/*
 * Checks the path from CHANGELOG.md to the "what's new" list. changelog::load reads the file from
 * a resource folder and gives the parsed sections, a version with its items; WhatsNewModel takes
 * such sections and serves each item both as HTML and as plain text. Unreadable input ends as an
 * empty list, not an error, so callers need no failure path.
 */
#include "ui/updates/Changelog.h"
#include "ui/updates/WhatsNewModel.h"

#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tacta;
using changelog::Section;

namespace {

using test::writeFile;

TEST(Changelog, ParseRules)
{
    // Lines are trimmed before the marker is sought, and the marker includes one blank. A bare "##
    // " thus shrinks to "##" and starts no section, so "real" still lands in 1.0. Only that one
    // blank is cut: "##  3.0" keeps " 3.0".
    const struct {
        const char* name;
        QString text;
        QList<Section> sections;
    } cases[] = {
        {"heading and two items, one indented", "## 2.1\n- First\n  - Second\n",
         {{"2.1", {"First", "Second"}}}},
        {"markers without their blank are no markers", "##2.1\n## 2.0\n-Nope\n- Yes\n", {{"2.0", {"Yes"}}}},
        {"items above the first heading are dropped", "- lost\n## 1.0\n- kept\n", {{"1.0", {"kept"}}}},
        {"a bare marker is trimmed to nothing", "## 1.0\n## \n- \n-\t\n- real\n", {{"1.0", {"real"}}}},
        {"two blanks after the heading marker keep one", "##  3.0\n- x", {{" 3.0", {"x"}}}},
        {"Windows line ends", "## 2.1\r\n- First\r\n- Second\r\n", {{"2.1", {"First", "Second"}}}},
        {"old Mac and Unicode separators", QStringLiteral("## 1\r- a\u2028- b\u2029- c\u0085- d\v- e\f- f"),
         {{"1", {"a", "b", "c", "d", "e", "f"}}}},
        {"tabs trimmed, inner blanks kept", "\t## 1.0 beta \t\n\t-   spaced item\t", {{"1.0 beta", {"  spaced item"}}}},
        {"other lines are ignored", "# Title\n### 9\nA paragraph\n* star item\n\n## 1.0\ntext\n- item",
         {{"1.0", {"item"}}}},
        {"sections keep file order, empty ones too", "## 2\n## 1\n- one", {{"2", {}}, {"1", {"one"}}}},
        {"no text", "", {}},
        {"blank only", " \t \n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(changelog::parse(c.text), c.sections) << c.name;
}

TEST(Changelog, LoadReadsOnlyValidUtf8AndNeverFails)
{
    test::TempDir dir;
    EXPECT_TRUE(changelog::load(dir.path()).isEmpty()) << "missing file";
    EXPECT_TRUE(changelog::load(QString()).isEmpty()) << "no resource folder";

    // The byte 0xFF occurs nowhere in UTF-8. One bad byte rejects the whole file, its readable
    // heading included.
    writeFile(dir.file("CHANGELOG.md"), "## 1.0\n- caf\xff\n");
    EXPECT_TRUE(changelog::load(dir.path()).isEmpty()) << "not UTF-8";
    // 0xC3 opens a two-byte character and the file ends before the second byte.
    writeFile(dir.file("CHANGELOG.md"), "## 1.0\n- caf\xc3");
    EXPECT_TRUE(changelog::load(dir.path()).isEmpty()) << "cut off in a character";

    writeFile(dir.file("CHANGELOG.md"), "## 1.0\n- caf\xc3\xa9\n");
    EXPECT_EQ(changelog::load(dir.path()), (QList<Section>{{"1.0", {QStringLiteral("café")}}}));

    // The file has to go first, since mkdir fails while the name is taken.
    QFile::remove(dir.file("CHANGELOG.md"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("CHANGELOG.md"));
    EXPECT_TRUE(changelog::load(dir.path()).isEmpty()) << "a folder in its place";
}

TEST(Changelog, TheBundledLogHasTheCurrentVersionFirst)
{
    const QList<Section> sections = changelog::load(TACTA_TEST_RESOURCE_DIR);
    ASSERT_FALSE(sections.isEmpty());
    // A default-made model names the current version; cutting the "Version " prefix leaves the
    // bare number to compare with the heading.
    EXPECT_EQ(sections.first().version, WhatsNewModel().versionText().mid(QStringLiteral("Version ").size()));
    // Stricter than the parser, which keeps a heading without items.
    for (const Section& section : sections)
        EXPECT_FALSE(section.items.isEmpty()) << section.version.toStdString();
}

TEST(WhatsNewModel, RowsCarryTheVersionAndRichItems)
{
    // The second argument is the version to announce and is independent of the sections, as "?"
    // with an empty list shows below.
    WhatsNewModel model({{"2.1", {"**Bold** & <tag>", "plain"}}, {"2.0", {}}}, "2.1");
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.versionText(), "Version 2.1");
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(first.data(WhatsNewModel::VersionRole).toString(), "2.1");
    EXPECT_EQ(first.data(WhatsNewModel::ItemsRole).toStringList(),
              (QStringList{"<b>Bold</b> &amp; &lt;tag&gt;", "plain"}));
    EXPECT_TRUE(model.index(1).data(WhatsNewModel::ItemsRole).toStringList().isEmpty());
    EXPECT_EQ(WhatsNewModel({}, "?").versionText(), "Version ?");
}

// The plain form drops the marks and the link's address but leaves & and <tag> unescaped, so it
// must not be drawn as HTML.
TEST(WhatsNewModel, ItemsReadAsPlainTextToo)
{
    WhatsNewModel model({{"2.1",
                          {"**Key sounds everywhere**: press `Shift+Super+K`", "a [link](https://example.org) & <tag>",
                           "plain"}}},
                        "2.1");
    EXPECT_EQ(model.index(0).data(WhatsNewModel::PlainItemsRole).toStringList(),
              (QStringList{"Key sounds everywhere: press Shift+Super+K", "a link & <tag>", "plain"}));
}

}  // namespace
