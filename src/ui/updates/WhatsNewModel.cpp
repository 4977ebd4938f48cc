/*
 * Serves the change log as a flat, read-only list, one row per version section. The sections are
 * set at construction and do not change, so no reset or change signals are sent. Items are
 * converted from Markdown at each request, and the plain form is derived from the rich one, so
 * both carry the same words.
 */
#include "WhatsNewModel.h"

#include "app/AppInfo.h"
#include "InlineMarkdown.h"
#include "model/ResourceDirectory.h"

#include <QTextDocumentFragment>

namespace tacta {

// Without a resource directory the loader is given an empty path.
WhatsNewModel::WhatsNewModel(QObject* parent)
    : WhatsNewModel(changelog::load(resourceDirectory().value_or(QString())), appVersion(), parent)
{
}

WhatsNewModel::WhatsNewModel(QList<changelog::Section> sections, QString version, QObject* parent)
    : QAbstractListModel(parent),
      m_sections(std::move(sections)),
      m_versionText(QStringLiteral("Version ") + version)
{
}

int WhatsNewModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent answers 0, as list models must.
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant WhatsNewModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which at() below would not tolerate.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const changelog::Section& section = m_sections.at(index.row());
    switch (role) {
    case VersionRole:
    case Qt::DisplayRole:
        return section.version;
    case ItemsRole: {
        QStringList items;
        for (const QString& item : section.items)
            items.append(inlineMarkdownToHtml(item));
        return items;
    }
    case PlainItemsRole: {
        // What the rich text shows, without its markup.
        QStringList items;
        for (const QString& item : section.items)
            items.append(QTextDocumentFragment::fromHtml(inlineMarkdownToHtml(item)).toPlainText());
        return items;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> WhatsNewModel::roleNames() const
{
    // Replaces the base class's role names, so delegates find just these three.
    return {{VersionRole, "version"}, {ItemsRole, "items"}, {PlainItemsRole, "plainItems"}};
}

bool WhatsNewModel::openLink(const QString& link) const
{
    return openSafeLink(link);
}

}  // namespace tacta
