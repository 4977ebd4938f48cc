/*
 * Checks how the credits and the About window turn Markdown files into rows, tabs and a mail link.
 * The text goes from a resource folder through readBundleText into credits::entries, whose entries
 * CreditsListModel serves as roles; AboutModel holds one such model per tab. Most tests feed
 * literal documents or a temporary folder, so they fix the rules themselves. The last two load the
 * resource folder named by TACTA_TEST_RESOURCE_DIR, so they also fail when a shipped credits or
 * licence file breaks those rules.
 */
#include "ui/updates/AboutModel.h"
#include "ui/updates/Credits.h"
#include "ui/updates/CreditsListModel.h"

#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QDir>

#include <gtest/gtest.h>

using namespace tacta;
using credits::Entry;
using Kind = credits::Entry::Kind;

namespace {

using test::writeFile;

// Whole entry lists are compared, so a missing, extra or reordered entry fails too. The first and
// last cells of a row stand alone and those between are joined: Velvet, linear, synthesized, CC0
// gives "linear · synthesized" as the middle. With a single cell, first and last are the same
// text.
TEST(CreditsList, RowRules)
{
    // An entry is its kind, then the first, middle and last text. Headings and paragraphs use only
    // the first; the {} after it is a null string, which QString compares equal to an empty one.
    const struct {
        const char* name;
        QString document;
        QList<Entry> entries;
    } cases[] = {
        {"header and separator rows hide; rows show first, middle and last",
         "| Pack | Kind | Source | Licence |\n| --- | --- | --- | --- |\n| Velvet | linear | synthesized | CC0 |",
         {{Kind::Row, "Velvet", "linear · synthesized", "CC0"}}},
        {"two cells: empty middle", "| Hush | CC0 |", {{Kind::Row, "Hush", "", "CC0"}}},
        {"one cell: first and last", "| Solo |", {{Kind::Row, "Solo", "", "Solo"}}},
        {"a blank after the last bar is an empty last cell", "| Pebble | linear | ",
         {{Kind::Row, "Pebble", "linear", ""}}},
        {"cells trimmed of blanks and tabs", "| \tA\t |  b c  |\td ",
         {{Kind::Row, "A", "b c", "d"}}},
        {"an indented bar is a paragraph", "  | Pack | x |", {{Kind::Paragraph, "  | Pack | x |", {}, {}}}},
        {"title lines never show", "# Sound credits\n# Another", {}},
        {"three number signs or a bare bar show nothing", "### Small\n#tag\n|no blank|\n|\n\n", {}},
        {"headings and list lines", "## Switch packs\n- CC0 for all",
         {{Kind::Heading, "Switch packs", {}, {}}, {Kind::Paragraph, "- CC0 for all", {}, {}}}},
        {"heading keeps its text verbatim", "##  **Two**", {{Kind::Heading, " **Two**", {}, {}}}},
        {"lines are not trimmed", " ## not a heading\n\n\tplain",
         {{Kind::Paragraph, " ## not a heading", {}, {}}, {Kind::Paragraph, "\tplain", {}, {}}}},
        {"a wrapped paragraph is one, its later lines trimmed", "Tacta ships\n  no sounds\t\nfrom it.\n\nNext",
         {{Kind::Paragraph, "Tacta ships no sounds from it.", {}, {}}, {Kind::Paragraph, "Next", {}, {}}}},
        {"list lines are an item each; a wrapped item goes on", "- a.svg\n- b.svg\n  and c\n- d",
         {{Kind::Paragraph, "- a.svg", {}, {}}, {Kind::Paragraph, "- b.svg and c", {}, {}},
          {Kind::Paragraph, "- d", {}, {}}}},
        {"a line of blanks ends a paragraph", "One\n \t\nTwo",
         {{Kind::Paragraph, "One", {}, {}}, {Kind::Paragraph, "Two", {}, {}}}},
        {"a title, heading or row ends a paragraph", "Text\n# Title\nMore\n## H\nAfter\n| x | y |\nLast",
         {{Kind::Paragraph, "Text", {}, {}}, {Kind::Paragraph, "More", {}, {}}, {Kind::Heading, "H", {}, {}},
          {Kind::Paragraph, "After", {}, {}}, {Kind::Row, "x", "", "y"}, {Kind::Paragraph, "Last", {}, {}}}},
        {"Windows line ends", "## A\r\n| x | y |\r\nText\r\n",
         {{Kind::Heading, "A", {}, {}}, {Kind::Row, "x", "", "y"}, {Kind::Paragraph, "Text", {}, {}}}},
        {"empty document", "", {}},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which rule broke.
    for (const auto& c : cases)
        EXPECT_EQ(credits::entries(c.document), c.entries) << c.name;
}

// Headings and the first and last cells keep their marks and angle brackets as written, while
// middle cells and paragraphs come out as escaped HTML. A view must therefore draw the two groups
// in different text formats.
TEST(CreditsList, ModelRendersMarkdownOnlyWhereItBelongs)
{
    // Gives four rows: the title yields none, then come the heading, the table row, and two
    // paragraphs parted by the blank line.
    CreditsListModel model("# Title\n## <Heading>\n| **Pack** | [site](https://example.org) | *x* | <last> |\n"
                           "Some *emphasis* & more\n\n- an *item*");
    // Exercises the model's index, parent and row count functions on construction; in Fatal mode
    // an inconsistency aborts the whole test program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // ASSERT, because the checks below index rows 0 to 3.
    ASSERT_EQ(model.rowCount(), 4);
    auto at = [&](int row, int role) { return model.index(row).data(role).toString(); };
    EXPECT_EQ(model.index(0).data(CreditsListModel::KindRole).toInt(), CreditsListModel::Heading);
    EXPECT_EQ(at(0, CreditsListModel::TextRole), "<Heading>") << "verbatim, shown as plain text";
    EXPECT_EQ(model.index(1).data(CreditsListModel::KindRole).toInt(), CreditsListModel::Row);
    EXPECT_EQ(at(1, CreditsListModel::TextRole), "**Pack**");
    EXPECT_EQ(at(1, CreditsListModel::MiddleRole), "<a href=\"https://example.org\">site</a> · <i>x</i>");
    EXPECT_EQ(at(1, CreditsListModel::LastRole), "<last>");
    EXPECT_EQ(model.index(2).data(CreditsListModel::KindRole).toInt(), CreditsListModel::Paragraph);
    EXPECT_EQ(at(2, CreditsListModel::TextRole), "Some <i>emphasis</i> &amp; more");
    EXPECT_EQ(at(3, CreditsListModel::TextRole), "• an <i>item</i>") << "a list item shows a bullet, not its dash";
}

// A named file that is absent or not valid UTF-8 gives a "Missing" line to show, whereas no
// resource folder at all gives empty text.
TEST(CreditsList, ReadBundleText)
{
    test::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Credits"));
    writeFile(dir.file("Credits/sounds.md"), "caf\xc3\xa9");
    // A lone 0xE9 is é in Latin-1, but in UTF-8 it opens a three-byte character whose other two
    // bytes are not there.
    writeFile(dir.file("Credits/bad.md"), "caf\xe9");
    EXPECT_EQ(credits::readBundleText(dir.path(), "sounds.md"), QStringLiteral("café"));
    EXPECT_EQ(credits::readBundleText(dir.path(), "bad.md"), "Missing bad.md");
    EXPECT_EQ(credits::readBundleText(dir.path(), "LICENSE-none.md"), "Missing LICENSE-none.md");
    EXPECT_EQ(credits::readBundleText(std::nullopt, "sounds.md"), "");

    // The notice is parsed like any document, so it must not begin with a bar or number signs if
    // it is to show as a paragraph.
    CreditsListModel missing(credits::readBundleText(dir.path(), "gone.md"));
    ASSERT_EQ(missing.rowCount(), 1);
    EXPECT_EQ(missing.index(0).data(CreditsListModel::KindRole).toInt(), CreditsListModel::Paragraph);
    EXPECT_EQ(missing.index(0).data(CreditsListModel::TextRole).toString(), "Missing gone.md");
}

// A link is made only for a plain address: one @ with text on both sides, and no blanks, line
// breaks, angle brackets or question mark. In a mailto URL a question mark starts header fields,
// so "?cc=" would add a recipient.
TEST(AboutModel, SupportMailUrl)
{
    const struct {
        const char* address;
        const char* url;  // nullptr: no link
    } cases[] = {
        {"help@tacta.example.org", "mailto:help@tacta.example.org"},
        {"first.last+tag@example.org", "mailto:first.last+tag@example.org"},
        {"", nullptr},
        {"not an address", nullptr},
        {"nobody", nullptr},
        {"@example.org", nullptr},
        {"help@", nullptr},
        {"a@b@example.org", nullptr},
        {"help@example.org?cc=all@example.org", nullptr},
        {"help@example.org\nBcc: x@y", nullptr},
        {"help @example.org", nullptr},
        {"<help@example.org>", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = supportMailUrl(QString::fromUtf8(c.address));
        if (c.url) {
            // ASSERT, since the next line dereferences the optional. It also ends the test, so the
            // cases after a failing one do not run.
            ASSERT_TRUE(url.has_value()) << c.address;
            EXPECT_EQ(url->toString(), c.url);
        } else {
            EXPECT_FALSE(url.has_value()) << c.address;
        }
    }
}

// The temporary folder holds the credits and one of the three licences, so the same model shows
// both found and missing files.
TEST(AboutModel, HeaderTabsAndTexts)
{
    test::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Credits"));
    writeFile(dir.file("Credits/sounds.md"), "# Credits\n| Pack | Kind |\n| --- | --- |\n| Velvet | CC0 |\n");
    writeFile(dir.file("Credits/LICENSE-rattlekit.md"), "rattlekit terms");

    // In order: version, build, support address and resource folder.
    AboutModel about({"2.1", "215", "help@example.org", dir.path()});
    EXPECT_EQ(about.versionLine(), "Version 2.1 (215)");
    EXPECT_EQ(about.mailAddress(), "help@example.org");
    EXPECT_EQ(about.tabLabels(),
              (QStringList{"Sound credits", "rattlekit.org licence", "Clatterbox licence", "Icons licence"}));
    // Gives a null string for a missing page or one without rows, so a broken tab fails the
    // comparison instead of crashing the test.
    auto firstText = [&](int tab) {
        const CreditsListModel* page = about.page(tab);
        return page && page->rowCount() > 0 ? page->index(0).data(CreditsListModel::TextRole).toString() : QString();
    };
    // Compares pointers: tab 0 is the credits model itself, not a second model with equal rows.
    EXPECT_EQ(about.page(0), about.credits());
    // The title, header and separator rows hide, which leaves Velvet as the first row.
    EXPECT_EQ(firstText(0), "Velvet");
    EXPECT_EQ(firstText(1), "rattlekit terms");
    EXPECT_EQ(firstText(2), "Missing LICENSE-clatterbox.md");
    EXPECT_EQ(firstText(3), "Missing LICENSE-symbols.md");
    // With four tabs the valid pages are 0 to 3; an index on either side gives null, so callers
    // have to check.
    EXPECT_EQ(about.page(4), nullptr);
    EXPECT_EQ(about.page(-1), nullptr);

    AboutModel bare({"2.1", "?", "", std::nullopt});
    EXPECT_EQ(bare.versionLine(), "Version 2.1 (?)");
    EXPECT_EQ(bare.mailAddress(), "") << "no address, no link";
    // With no address there is nothing to open, and the call reports that by returning false.
    EXPECT_FALSE(bare.openMail());
    // The page still exists and is merely empty, unlike the "Missing" row of a folder that lacks
    // the file.
    EXPECT_EQ(bare.page(1)->rowCount(), 0) << "no resource folder";
    EXPECT_EQ(bare.credits()->rowCount(), 0);

    // An address that cannot become a mail link is not shown either.
    EXPECT_EQ(AboutModel({"1", "2", "not an address", std::nullopt}).mailAddress(), "");
}

TEST(AboutModel, TheInstalledCreditsNameEveryPackAsOurOwn)
{
    AboutModel about({"0", "0", "", QStringLiteral(TACTA_TEST_RESOURCE_DIR)});
    // The reference points into the AboutModel, which has to outlive it.
    const CreditsListModel& credits = *about.credits();
    int rows = 0;
    for (int row = 0; row < credits.rowCount(); ++row) {
        const QModelIndex index = credits.index(row);
        if (index.data(CreditsListModel::KindRole).toInt() != CreditsListModel::Row)
            continue;
        ++rows;
        // Looks for a part of the text, because the middle joins all the cells between the first
        // and the last.
        EXPECT_TRUE(index.data(CreditsListModel::MiddleRole).toString().contains("synthesized by Tacta"))
            << index.data(CreditsListModel::TextRole).toString().toStdString();
    }
    // Without this, credits with no table rows would pass, as the loop would have checked nothing.
    EXPECT_GT(rows, 0);
}

// Every licence shipped beside the credits has a tab, and each tab draws its
// text, not the Markdown it is written in.
TEST(AboutModel, EveryShippedLicenceIsATabDrawnAsText)
{
    const QDir shipped(QStringLiteral(TACTA_TEST_RESOURCE_DIR "/Credits"));
    QStringList files = shipped.entryList({QStringLiteral("LICENSE*")}, QDir::Files);
    // Stops on an empty listing and prints the path, since a wrong resource folder looks the same
    // as one without licences.
    ASSERT_FALSE(files.isEmpty()) << shipped.path().toStdString();
    QStringList tabbed = AboutModel::licenceFiles();
    // Folder order and tab order may differ, so both lists are sorted before comparing. Only the
    // local copy changes; licenceFiles() below is still in tab order.
    files.sort();
    tabbed.sort();
    EXPECT_EQ(tabbed, files) << "a licence shipped with no tab, or a tab for a file not shipped";

    AboutModel about({"0", "0", "", QStringLiteral(TACTA_TEST_RESOURCE_DIR)});
    // Tab 0 is the credits, so tab n shows licenceFiles().at(n - 1); the lookup in the loop relies
    // on that offset.
    ASSERT_EQ(about.tabLabels().size(), 1 + AboutModel::licenceFiles().size());
    QString symbols;
    for (int tab = 1; tab < about.tabLabels().size(); ++tab) {
        const CreditsListModel& page = *about.page(tab);
        const std::string label = about.tabLabels().at(tab).toStdString();
        ASSERT_GT(page.rowCount(), 0) << label;
        for (int row = 0; row < page.rowCount(); ++row) {
            const QString text = page.index(row).data(CreditsListModel::TextRole).toString();
            // A leading number sign or dash would be Markdown left undrawn, and "Missing" would
            // mean the file could not be read.
            EXPECT_FALSE(text.startsWith(u'#') || text.startsWith(u"- ") || text.startsWith(u"Missing"))
                << label << ": " << text.toStdString();
            // The line break after each row keeps the searches below from matching text that runs
            // across two rows.
            if (AboutModel::licenceFiles().at(tab - 1) == u"LICENSE-symbols.md")
                symbols += text + u'\n';
        }
    }
    EXPECT_TRUE(symbols.contains(u"Lesser General Public License")) << symbols.toStdString();
    EXPECT_TRUE(symbols.contains(u"• trash.svg")) << "the icons taken are listed";
}

}  // namespace
