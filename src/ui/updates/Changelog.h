#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tacta::changelog {

// One version's heading and its changes, in file order.
struct Section {
    QString version;
    QStringList items;
    bool operator==(const Section&) const = default;
};

// "## " lines start a section, "- " lines add an item to the last one;
// everything else is ignored. Lines are trimmed of blanks and tabs first.
QList<Section> parse(const QString& text);

// CHANGELOG.md in the resource folder; any failure (missing, unreadable, not
// UTF-8) gives no sections.
QList<Section> load(const QString& resourceFolder);

}  // namespace tacta::changelog
