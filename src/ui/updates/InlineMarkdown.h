#pragma once

#include <QString>
#include <QUrl>

namespace tacta {

// Only web pages over TLS and mail addresses open from our texts.
bool isOpenableLink(const QUrl& url);
// The link as it may be opened: a mail address without query or fragment
// (mail programs take "?attach=" and the like from it). Invalid when not openable.
QUrl openableLink(const QUrl& url);
// Hands an openable link to the desktop (xdg-open); false for any other.
bool openSafeLink(const QString& link);

// The inline Markdown of one line of our own bundled texts (strong, emphasis,
// code, links, backslash escapes) as rich text for a Text item. Every other
// character is escaped, so no markup of the line's own reaches the item; a
// link whose address cannot open shows only its label.
QString inlineMarkdownToHtml(const QString& line);

}  // namespace tacta
