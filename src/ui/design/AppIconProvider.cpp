/*
 * Turns an image id into a pixmap, from an icon file for an absolute path and from the icon theme
 * for any other name.
 */
#include "AppIconProvider.h"

#include <QFileInfo>
#include <QIcon>
#include <QUrl>

namespace tacta {

QPixmap AppIconProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    // Decoding comes before the path test: "%2Ficons%2Fa.png" must become "/icons/a.png" to count
    // as absolute.
    const QString name = QUrl::fromPercentEncoding(id.toUtf8());
    const QSize wanted = requestedSize.isValid() ? requestedSize : QSize(32, 32);
    QIcon icon;
    if (QFileInfo(name).isAbsolute())
        icon = QFileInfo(name).isFile() ? QIcon(name) : QIcon();
    else if (!name.isEmpty())
        icon = QIcon::fromTheme(name);
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(wanted);
    // Reports the size made, which may be smaller than asked.
    if (size)
        *size = pixmap.size();
    return pixmap;
}

}  // namespace tacta
