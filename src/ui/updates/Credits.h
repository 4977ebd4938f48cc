#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tacta::credits {

// One entry of the sound credits as laid out; Markdown texts are still source.
struct Entry {
    enum class Kind { Heading, Row, Paragraph };
    Kind kind = Kind::Paragraph;
    // Heading and Paragraph: the text; Row: the first cell.
    QString text;
    // Row only: the middle cells joined by " · ", and the last cell.
    QString middle;
    QString last;
    bool operator==(const Entry&) const = default;
};

// The entries of a credits or licence document: headings from "## ", table
// rows without their header and separator rows, paragraphs ("- " lines start
// one each; a plain line under a paragraph's line goes on with it, trimmed);
// "#" lines, other "|" lines and blank lines show nothing. A paragraph's first
// line is not trimmed.
QList<Entry> entries(const QString& text);

// The cells of a table row: pieces between "|" that are not empty, trimmed.
QStringList cells(const QString& row);

// "Credits/<name>" in the resource folder as UTF-8; "Missing <name>" when it
// cannot be read, the empty text when there is no resource folder.
QString readBundleText(const std::optional<QString>& resourceFolder, const QString& name);

}  // namespace tacta::credits
