/*
 * Offers the entries of one document to a QML view as a flat, read-only list. The document is
 * parsed once in the constructor and the entries stay the same afterwards, so no change signals
 * are sent. Markdown becomes HTML when data() is asked for it.
 */
#include "CreditsListModel.h"

#include "InlineMarkdown.h"

namespace tacta {

// data() returns the entry's kind as a plain number and QML compares it with this class's enum, so
// the build stops if the two orders differ.
static_assert(int(CreditsListModel::Heading) == int(credits::Entry::Kind::Heading));
static_assert(int(CreditsListModel::Row) == int(credits::Entry::Kind::Row));
static_assert(int(CreditsListModel::Paragraph) == int(credits::Entry::Kind::Paragraph));

CreditsListModel::CreditsListModel(const QString& document, QObject* parent)
    : QAbstractListModel(parent), m_entries(credits::entries(document))
{
}

int CreditsListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an entry of the list, and entries have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CreditsListModel::data(const QModelIndex& index, int role) const
{
    // Also refuses a row past the end, which keeps at() in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const credits::Entry& entry = m_entries.at(index.row());
    switch (role) {
    case KindRole:
        return int(entry.kind);
    case TextRole:
    case Qt::DisplayRole:
        // Headings and first cells are verbatim; paragraphs carry inline Markdown,
        // and a list's item shows its bullet.
        if (entry.kind != credits::Entry::Kind::Paragraph)
            return entry.text;
        if (entry.text.startsWith(u"- "))
            return QStringLiteral("• ") + inlineMarkdownToHtml(entry.text.sliced(2));
        return inlineMarkdownToHtml(entry.text);
    case MiddleRole:
        return inlineMarkdownToHtml(entry.middle);
    case LastRole:
        // Neither converted nor escaped, unlike the middle cells.
        return entry.last;
    default:
        return {};
    }
}

QHash<int, QByteArray> CreditsListModel::roleNames() const
{
    return {{KindRole, "kind"}, {TextRole, "text"}, {MiddleRole, "middle"}, {LastRole, "last"}};
}

}  // namespace tacta
