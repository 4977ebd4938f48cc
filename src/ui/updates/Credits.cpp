/*
 * Turns a credits or licence document into a flat list of headings, table rows and paragraphs.
 * readBundleText() fetches the text, entries() sorts its lines by their opening characters, and
 * cells() takes table rows apart. A file that cannot be read yields a short message as its text,
 * which entries() lays out as a paragraph like any other.
 */
#include "Credits.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tacta::credits {

namespace {

QString trimBlanks(const QString& piece)
{
    qsizetype begin = 0;
    qsizetype end = piece.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(piece[begin]))
        ++begin;
    while (end > begin && blank(piece[end - 1]))
        --end;
    return piece.sliced(begin, end - begin);
}

// "| Soft | A | B | Free |" gives the text "Soft", the middle "A · B" and the last cell "Free".
// Two cells leave the middle empty, and a single cell is both first and last.
Entry row(const QString& line)
{
    const QStringList all = cells(line);
    Entry entry;
    entry.kind = Entry::Kind::Row;
    if (!all.isEmpty()) {
        entry.text = all.first();
        entry.last = all.last();
    }
    if (all.size() >= 3)
        entry.middle = all.mid(1, all.size() - 2).join(QStringLiteral(" · "));
    return entry;
}

}  // namespace

QStringList cells(const QString& row)
{
    QStringList result;
    // Empty pieces go before trimming, so a blank after the last bar is an empty cell.
    for (const QString& piece : row.split(u'|', Qt::SkipEmptyParts))
        result.append(trimBlanks(piece));
    return result;
}

QList<Entry> entries(const QString& text)
{
    // "\r\n" has to match as one break: taken as two, it would put an empty line after each line
    // and end every paragraph there.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n?|[\\n\\v\\f\\x{85}\\x{2028}\\x{2029}]"));
    QList<Entry> result;
    // A plain line right under a paragraph's line goes on with that paragraph,
    // so notes wrapped in the file flow at the window's width.
    bool inParagraph = false;
    for (const QString& line : text.split(lineBreak)) {
        // The flag is cleared for each line and set again only by the paragraph branch, so a
        // heading, a table line or a blank line ends the paragraph.
        const bool continues = inParagraph;
        inParagraph = false;
        if (line.startsWith(u"# "))
            continue;
        if (line.startsWith(u"## ")) {
            result.append({Entry::Kind::Heading, line.sliced(3), {}, {}});
        } else if (line.startsWith(u"| ") && !line.startsWith(u"| ---") && !line.startsWith(u"| Pack |")) {
            // The separator and the header row beginning with "Pack" fail the condition and fall
            // to the next branch, which skips them.
            result.append(row(line));
        } else if (line.startsWith(u'#') || line.startsWith(u'|') || line.trimmed().isEmpty()) {
            continue;
        } else {
            // A continued line implies that the last entry is a paragraph, so last() exists and is
            // the right one to extend.
            if (continues && !line.startsWith(u"- "))
                result.last().text += u' ' + trimBlanks(line);
            else
                result.append({Entry::Kind::Paragraph, line, {}, {}});
            inParagraph = true;
        }
    }
    return result;
}

QString readBundleText(const std::optional<QString>& resourceFolder, const QString& name)
{
    if (!resourceFolder)
        return {};
    const QString missing = QStringLiteral("Missing ") + name;
    QFile file(*resourceFolder + QStringLiteral("/Credits/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return missing;
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading fails midway, so only error() tells a
    // cut-off text from a whole one.
    if (file.error() != QFileDevice::NoError)
        return missing;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? missing : text;
}

}  // namespace tacta::credits
