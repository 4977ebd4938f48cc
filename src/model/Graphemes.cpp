/*
 * Splits, counts and cuts text at grapheme boundaries, so a letter and its combining marks stay
 * together. Each function walks a QTextBoundaryFinder forward until it gives -1.
 */
#include "model/Graphemes.h"

#include <QTextBoundaryFinder>

namespace tacta {

// The views point into the caller's string, which must outlive them unchanged.
QList<QStringView> graphemes(const QString& text)
{
    QList<QStringView> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            result.append(QStringView(text).sliced(start, end - start));
        start = end;
    }
    return result;
}

qsizetype graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1 && finder.position() > 0)
        ++count;
    return count;
}

QString firstCharacters(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    qsizetype position = 0;
    // A count of zero or less skips the loop and gives an empty string.
    while (characters < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        position = next;
        ++characters;
    }
    return text.left(position);
}

}  // namespace tacta
