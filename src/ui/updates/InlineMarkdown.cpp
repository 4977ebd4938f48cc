/*
 * Converts inline Markdown to HTML and decides which links may be opened. The converter walks the
 * text from left to right; at a marker, a handler either takes the whole span or declines, and
 * then the character comes out as escaped text. Emphasised text and link labels go through a
 * converter of their own, so markup can nest. Links written into the HTML and links opened on
 * request pass the same check.
 */
#include "InlineMarkdown.h"

#include <QDesktopServices>

namespace tacta {

// Only the two schemes named here pass. A relative address has an empty scheme and is refused with
// the rest.
bool isOpenableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return !url.host().isEmpty();
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return false;
}

QUrl openableLink(const QUrl& url)
{
    if (!isOpenableLink(url))
        return {};
    if (url.scheme().toLower() != u"mailto")
        return url;
    // A mailto query can carry headers such as cc or body, so only the recipient part is kept; an
    // https address keeps its query.
    QUrl mail = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    return isOpenableLink(mail) ? mail : QUrl();
}

bool openSafeLink(const QString& link)
{
    const QUrl url = openableLink(QUrl(link, QUrl::StrictMode));
    // A refused link comes back as an empty QUrl, which is not valid, so this one test covers
    // every refusal.
    return url.isValid() && QDesktopServices::openUrl(url);
}

namespace {

QString escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

class Converter {
public:
    explicit Converter(QStringView text) : m_text(text) {}

    QString run()
    {
        QString out;
        qsizetype i = 0;
        // The empty branches are deliberate: a handler that returns true has already written its
        // output and moved i. One that returns false has changed neither, so the last branch can
        // take the character as it is.
        while (i < m_text.size()) {
            const QChar c = m_text[i];
            // Tested before the markers, so "\*" gives a plain star and opens nothing. A backslash
            // before a letter stays in the text.
            if (c == u'\\' && i + 1 < m_text.size() && isPunctuation(m_text[i + 1])) {
                out += escaped(m_text.sliced(i + 1, 1));
                i += 2;
            } else if (c == u'`' && code(i, out)) {
            } else if ((c == u'*' || c == u'_') && emphasis(i, out)) {
            } else if (c == u'[' && link(i, out)) {
            } else {
                out += escaped(m_text.sliced(i, 1));
                ++i;
            }
        }
        return out;
    }

private:
    static bool isPunctuation(QChar c) { return c.isPunct() || c.isSymbol(); }

    bool code(qsizetype& i, QString& out)
    {
        const qsizetype close = m_text.indexOf(u'`', i + 1);
        if (close < 0)
            return false;
        // The content is escaped but not converted, so stars inside code stay stars.
        out += QStringLiteral("<code>") + escaped(m_text.sliced(i + 1, close - i - 1)) + QStringLiteral("</code>");
        i = close + 1;
        return true;
    }

    // "**x**" or "__x__" is strong, "*x*" or "_x_" emphasis; the text inside
    // neither starts nor ends with a blank. An underscore inside a word is a letter.
    bool emphasis(qsizetype& i, QString& out)
    {
        const QChar mark = m_text[i];
        // Keeps names such as snake_case whole; a star in the same place can still open emphasis.
        if (mark == u'_' && i > 0 && m_text[i - 1].isLetterOrNumber())
            return false;
        const bool strong = i + 1 < m_text.size() && m_text[i + 1] == mark;
        const QString marker(strong ? 2 : 1, mark);
        const qsizetype start = i + marker.size();
        if (start >= m_text.size() || m_text[start].isSpace())
            return false;
        qsizetype close = start;
        while (true) {
            // Searching from one past the start keeps the inner text from being empty. In "**a**"
            // the start is 2, the closing marker is found at 3, and i moves on to 5.
            close = m_text.indexOf(marker, close + 1);
            if (close < 0)
                return false;
            // A marker after a blank or a backslash does not close the span, and the search goes
            // on one character later.
            if (!m_text[close - 1].isSpace() && m_text[close - 1] != u'\\')
                break;
        }
        const QString inner = Converter(m_text.sliced(start, close - start)).run();
        const QString tag = strong ? QStringLiteral("b") : QStringLiteral("i");
        out += u'<' + tag + u'>' + inner + QStringLiteral("</") + tag + u'>';
        i = close + marker.size();
        return true;
    }

    bool link(qsizetype& i, QString& out)
    {
        const qsizetype labelEnd = m_text.indexOf(u']', i + 1);
        if (labelEnd < 0 || labelEnd + 1 >= m_text.size() || m_text[labelEnd + 1] != u'(')
            return false;
        // Parentheses inside the address come in pairs.
        qsizetype addressEnd = labelEnd + 2;
        // In "(a(b)c)" the inner pair takes the depth to 1 and back to 0, and the next ")" ends
        // the address "a(b)c". Without such an end the bracket stays plain text.
        for (int depth = 0; addressEnd < m_text.size(); ++addressEnd) {
            if (m_text[addressEnd] == u'(')
                ++depth;
            else if (m_text[addressEnd] == u')' && depth-- == 0)
                break;
        }
        if (addressEnd >= m_text.size())
            return false;
        const QString label = Converter(m_text.sliced(i + 1, labelEnd - i - 1)).run();
        const QString address = m_text.sliced(labelEnd + 2, addressEnd - labelEnd - 2).trimmed().toString();
        const QUrl url = openableLink(QUrl(address, QUrl::StrictMode));
        // A refused address leaves just the label. The accepted one is escaped so that no quote in
        // it can end the attribute.
        if (url.isValid())
            out += QStringLiteral("<a href=\"") + url.toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\">")
                   + label + QStringLiteral("</a>");
        else
            out += label;
        i = addressEnd + 1;
        return true;
    }

    // A view, not a copy: the text must outlive the converter. Here each converter is used up
    // within the expression that creates it.
    QStringView m_text;
};

}  // namespace

QString inlineMarkdownToHtml(const QString& line)
{
    return Converter(line).run();
}

}  // namespace tacta
