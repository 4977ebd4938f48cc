#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tacta {

// User-perceived characters (grapheme clusters), the unit every name limit
// counts in.

// The characters of `text`, as views into it.
QList<QStringView> graphemes(const QString& text);

qsizetype graphemeCount(const QString& text);

// The first `count` characters of `text` (all of it when it has fewer).
QString firstCharacters(const QString& text, qsizetype count);

}  // namespace tacta
