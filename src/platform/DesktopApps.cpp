#include "platform/DesktopApps.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tacta {

std::optional<DesktopApp> readDesktopApp(const QString& path)
{
    if (!path.endsWith(QStringLiteral(".desktop")))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.read(1 << 20));
    const auto type = desktopEntryValue(text, QStringLiteral("Type"));
    if (!type || *type != QStringLiteral("Application"))
        return std::nullopt;
    // Hidden means deleted; NoDisplay entries are still applications.
    if (desktopEntryValue(text, QStringLiteral("Hidden")) == QStringLiteral("true"))
        return std::nullopt;
    DesktopApp app;
    app.path = path;
    app.id = QFileInfo(path).fileName().chopped(8);
    app.name = desktopEntryValue(text, QStringLiteral("Name")).value_or(QString()).trimmed();
    if (app.name.isEmpty())
        app.name = app.id;
    app.icon = desktopEntryValue(text, QStringLiteral("Icon")).value_or(QString()).trimmed();
    return app;
}

QStringList applicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

std::optional<DesktopApp> findDesktopApp(const QString& id, const QStringList& folders)
{
    // An id is a file name: nothing that could climb out of the folder.
    if (id.isEmpty() || id.contains(u'/') || id.startsWith(u'.'))
        return std::nullopt;
    for (const QString& folder : folders) {
        const QString path = folder + u'/' + id + QStringLiteral(".desktop");
        if (QFileInfo::exists(path))
            return readDesktopApp(path);
    }
    return std::nullopt;
}

QStringList dataFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

QString iconFile(const QString& icon, const QStringList& folders)
{
    if (icon.isEmpty())
        return {};
    if (QDir::isAbsolutePath(icon))
        return QFileInfo(icon).isFile() ? icon : QString();
    if (icon.contains(u'/'))
        return {};
    static const char* const sizes[] = {"scalable", "256x256", "128x128", "96x96", "64x64", "48x48", "32x32", "24x24", "16x16"};
    for (const QString& folder : folders) {
        for (const char* size : sizes) {
            const QString dir = folder + QStringLiteral("/icons/hicolor/") + QLatin1String(size) + QStringLiteral("/apps/");
            for (const char* ext : {".svg", ".png"}) {
                const QString path = dir + icon + QLatin1String(ext);
                if (QFileInfo(path).isFile())
                    return path;
            }
        }
        for (const char* ext : {".svg", ".png", ".xpm"}) {
            const QString path = folder + QStringLiteral("/pixmaps/") + icon + QLatin1String(ext);
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

}  // namespace tacta
