/*
 * Finds installed applications and their icons by reading desktop files straight from the data
 * folders, with nothing cached between calls. findDesktopApp turns an id into candidate paths and
 * hands the first file that exists to readDesktopApp, which filters and fills the record.
 * desktopIdFor goes the other way, from path to id, and desktopIdOf chooses the folder for it.
 * Folder lists are in order of precedence, so an earlier folder wins throughout.
 */
#include "platform/DesktopApps.h"

#include "platform/DesktopEntry.h"
#include "platform/RegularFile.h"

#include <QDir>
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
    // A key whose value is blank is passed over like a missing one, so an empty translation still
    // falls back to the plain name.
    for (const QString& key : keys) {
        if (const auto value = desktopEntryValue(text, key); value && !value->trimmed().isEmpty())
            return value->trimmed();
    }
    return {};
}

}  // namespace

std::optional<DesktopApp> readDesktopApp(const QString& path, const QString& id)
{
    if (!path.endsWith(QStringLiteral(".desktop")))
        return std::nullopt;
    const FileBytes file = readRegularFile(path, kMaxDesktopEntryBytes);
    if (file.status != FileBytes::Status::Read)
        return std::nullopt;
    const QString text = QString::fromUtf8(file.bytes);
    const auto type = desktopEntryValue(text, QStringLiteral("Type"));
    if (!type || *type != QStringLiteral("Application"))
        return std::nullopt;
    // Hidden means deleted; NoDisplay entries are still applications.
    if (desktopEntryValue(text, QStringLiteral("Hidden")) == QStringLiteral("true"))
        return std::nullopt;
    DesktopApp app;
    app.path = path;
    // ".desktop" is eight characters, and the suffix check at the top guarantees they are there to
    // cut.
    app.id = id.isEmpty() ? QFileInfo(path).fileName().chopped(8) : id;
    app.name = localizedName(text);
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
    const QStringList parts = id.split(u'-');
    // Each hyphen may stand for a folder step, so n hyphens give 2^n paths. The cap holds this to
    // 256 per folder; hyphens after the eighth stay hyphens.
    const int gaps = std::min(int(parts.size()) - 1, 8);
    for (const QString& folder : folders) {
        // "a-b-c" may be a-b-c.desktop, a/b-c.desktop, a-b/c.desktop or a/b/c.desktop.
        for (int mask = 0; mask < (1 << gaps); ++mask) {
            QString relative = parts.first();
            for (int i = 1; i < parts.size(); ++i)
                relative += ((i <= gaps && (mask >> (i - 1)) & 1) ? u'/' : u'-') + parts[i];
            const QString path = folder + u'/' + relative + QStringLiteral(".desktop");
            // The first existing file ends the search even if readDesktopApp rejects it. A
            // Hidden=true entry in an earlier folder thus masks the same id in later ones.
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

QString desktopIdOf(const QString& path, const QStringList& folders)
{
    // The path is only made absolute; links stay unresolved, so a linked file gets its id from the
    // folder it is listed in.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    for (const QString& folder : folders) {
        // The closing slash keeps a sibling such as "applications-old" from passing for the
        // folder.
        const QString root = QDir(folder).absolutePath() + u'/';
        if (canonical.startsWith(root))
            return desktopIdFor(folder, canonical);
    }
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QStringLiteral(".desktop")))
        name.chop(8);
    return name;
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
    // The name is joined to folder paths below, so a relative path is refused here.
    if (icon.contains(u'/'))
        return {};
    static const char* const sizes[] = {"scalable", "256x256", "128x128", "96x96", "64x64", "48x48", "32x32", "24x24", "16x16"};
    // The folder is the outer loop: a 16x16 icon in the first folder beats a scalable one in the
    // second. Within a folder, pixmaps is tried only after every hicolor size has failed.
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
