#include "platform/DesktopApps.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace tacta {

namespace {

// Name[de_DE], then Name[de], then Name.
QString localizedName(const QString& text)
{
    const QString locale = QLocale().name();
    const QStringList keys = {QStringLiteral("Name[%1]").arg(locale),
                              QStringLiteral("Name[%1]").arg(locale.section(u'_', 0, 0)), QStringLiteral("Name")};
    for (const QString& key : keys) {
        if (const auto value = desktopEntryValue(text, key); value && !value->isEmpty())
            return *value;
    }
    return {};
}

}  // namespace

std::optional<DesktopApp> readDesktopApp(const QString& path, const QString& id)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Desktop files are small; anything larger is not one.
    const QString text = QString::fromUtf8(file.read(256 * 1024));
    if (desktopEntryValue(text, QStringLiteral("Type")).value_or(QString()) != QStringLiteral("Application"))
        return std::nullopt;
    return DesktopApp{id, localizedName(text), desktopEntryValue(text, QStringLiteral("Icon")).value_or(QString()),
                      path};
}

std::optional<DesktopApp> findDesktopApp(const QString& id, const QStringList& folders)
{
    if (id.isEmpty() || id.contains(u'/') || id.startsWith(u'.'))
        return std::nullopt;
    const QStringList searched =
        folders.isEmpty() ? QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation) : folders;
    for (const QString& folder : searched) {
        // "a-b-c" may be a-b-c.desktop, a/b-c.desktop, a-b/c.desktop or a/b/c.desktop.
        const QStringList parts = id.split(u'-');
        const int gaps = int(parts.size()) - 1;
        for (int mask = 0; mask < (1 << std::min(gaps, 8)); ++mask) {
            QString relative = parts.first();
            for (int i = 1; i < parts.size(); ++i)
                relative += ((mask >> (i - 1)) & 1 ? u'/' : u'-') + parts[i];
            const QString path = QDir(folder).filePath(relative + QStringLiteral(".desktop"));
            if (QFileInfo(path).isFile())
                return readDesktopApp(path, id);
        }
    }
    return std::nullopt;
}

QString desktopIdFor(const QString& folder, const QString& path)
{
    QString relative = QDir(folder).relativeFilePath(path);
    if (relative.endsWith(QStringLiteral(".desktop")))
        relative.chop(8);
    return relative.replace(u'/', u'-');
}

}  // namespace tacta
