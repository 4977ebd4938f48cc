/*
 * Checks the conversion of inline Markdown to HTML and the rule for which links may open.
 * inlineMarkdownToHtml renders a few marks and escapes the rest; its links follow the same limits
 * as isOpenableLink, openableLink and openSafeLink.
 */
#include "ui/updates/InlineMarkdown.h"

#include <gtest/gtest.h>

using namespace tacta;

namespace {

TEST(InlineMarkdown, RendersInlineMarksAndEscapesTheRest)
{
    // Marks need a partner and a fitting place: underscores inside a word and stars between blanks
    // stay as text. A link with a refused address keeps only its label, and brackets in the
    // address are paired, so "javascript:alert(1)" leaves no stray bracket behind.
    const struct {
        const char* markdown;
        const char* html;
    } cases[] = {
        {"plain text", "plain text"},
        {"**strong** and __strong__", "<b>strong</b> and <b>strong</b>"},
        {"*em* and _em_", "<i>em</i> and <i>em</i>"},
        {"**bold with *em* inside**", "<b>bold with <i>em</i> inside</b>"},
        {"`a <b> c`", "<code>a &lt;b&gt; c</code>"},
        {"`**not bold**`", "<code>**not bold**</code>"},
        {"<img src=x onerror=y>", "&lt;img src=x onerror=y&gt;"},
        {"Tom & \"Jerry\"", "Tom &amp; &quot;Jerry&quot;"},
        {"snake_case_name stays", "snake_case_name stays"},
        {"2 * 3 * 4", "2 * 3 * 4"},
        {"unclosed **bold", "unclosed **bold"},
        {"unclosed `code", "unclosed `code"},
        {"\\*not em\\*", "*not em*"},
        {"[site](https://tacta.example.org/a?b=1&c=2)",
         "<a href=\"https://tacta.example.org/a?b=1&amp;c=2\">site</a>"},
        {"[mail](mailto:help@example.org)", "<a href=\"mailto:help@example.org\">mail</a>"},
        {"[**bold** label](https://example.org)", "<a href=\"https://example.org\"><b>bold</b> label</a>"},
        {"[plain web](http://example.org)", "plain web"},
        {"[script](javascript:alert(1))", "script"},
        {"[file](file:///etc/passwd)", "file"},
        {"[relative](notes.html)", "relative"},
        {"[quote](https://example.org/\"><b>x)", "quote"},
        {"[no address]", "[no address]"},
        {"[broken](https://example.org", "[broken](https://example.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inlineMarkdownToHtml(QString::fromUtf8(c.markdown)), QString::fromUtf8(c.html)) << c.markdown;
}

TEST(InlineMarkdown, OnlyTlsWebPagesAndMailOpen)
{
    const struct {
        const char* link;
        bool openable;
    } cases[] = {
        {"https://tacta.example.org/news", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:help@example.org", true},
        {"http://example.org", false},
        {"https://", false},
        {"mailto:", false},
        {"file:///home/user/.ssh/id_ed25519", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"tacta:reset", false},
        {"", false},
        {"no scheme at all", false},
    };
    // StrictMode keeps QUrl from repairing malformed text, so the link is judged as written.
    for (const auto& c : cases)
        EXPECT_EQ(isOpenableLink(QUrl(QString::fromUtf8(c.link), QUrl::StrictMode)), c.openable) << c.link;
    // A mail link opens without its query: mail programs attach files named there.
    const struct {
        const char* link;
        const char* opened;
    } mails[] = {
        {"mailto:help@example.org?attach=/home/user/.ssh/id_ed25519", "mailto:help@example.org"},
        {"mailto:help@example.org?subject=Hi&body=x#part", "mailto:help@example.org"},
        {"mailto:help@example.org", "mailto:help@example.org"},
        {"https://tacta.example.org/news?page=2#top", "https://tacta.example.org/news?page=2#top"},
    };
    // The fragment goes along with the query for mail, while a web address keeps both.
    for (const auto& c : mails)
        EXPECT_EQ(openableLink(QUrl(QString::fromUtf8(c.link), QUrl::StrictMode)).toString(), QString::fromUtf8(c.opened))
            << c.link;
    // The rendered link is already cut down, so the address in the HTML is the one that would
    // open.
    EXPECT_EQ(inlineMarkdownToHtml("[mail](mailto:help@example.org?attach=/etc/passwd)"),
              "<a href=\"mailto:help@example.org\">mail</a>");
    // Both links are refused, so the test starts no browser or file viewer.
    EXPECT_FALSE(openSafeLink("file:///etc/passwd"));
    EXPECT_FALSE(openSafeLink("http://example.org"));
}

}  // namespace
