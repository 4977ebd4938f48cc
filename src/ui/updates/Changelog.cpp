/*
 * Reads the changelog and splits it into sections, each a heading with its items. load() hands the
 * text to parse() only after the file has been opened, read and decoded without an error.
 */
#include "Changelog.h"

#include <QFile>
#include <QStringDecoder>

namespace tacta::changelog {

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

QStringView trimBlanks(QStringView line)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && blank(line[begin]))
        ++begin;
    while (end > begin && blank(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

}  // namespace

QList<Section> parse(const QString& text)
{
    QList<Section> sections;
    qsizetype start = 0;
    // Every break ends a line, so "\r\n" leaves an empty line between them.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        // The index runs one past the last character, so the end of the text closes a final line
        // that has no break. The size test comes first and keeps text[i] in range.
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        const QStringView line = trimBlanks(QStringView(text).sliced(start, i - start));
        start = i + 1;
        // Trimming has already cut a bare "## " to "##", which starts no section. An item before
        // the first heading has no section to join and is dropped.
        if (line.startsWith(u"## "))
            sections.append({line.sliced(3).toString(), {}});
        else if (line.startsWith(u"- ") && !sections.isEmpty())
            sections.last().items.append(line.sliced(2).toString());
    }
    return sections;
}

QList<Section> load(const QString& resourceFolder)
{
    if (resourceFolder.isEmpty())
        return {};
    QFile file(resourceFolder + QStringLiteral("/CHANGELOG.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // The decoding runs in this conversion to QString, so hasError() means something only
    // afterwards.
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {};
    return parse(text);
}

}  // namespace tacta::changelog
