/*
 * Classifies where a copy runs from by comparing cleaned path strings, without resolving symbolic
 * links. bundleRootOf turns an executable path into a tree root, and the mount table yields the
 * removable mount points; bundleLocation takes both and returns the first rule that fits. The
 * rules overlap, so their order is part of the result. The folder tests rest on isInsideFolder,
 * which is strict: a folder is not inside itself.
 */
#include "platform/BundleLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tacta {

namespace {

// Folders whose contents a package manager owns.
const QStringList kPackagedPrefixes{
    QStringLiteral("/usr"),           QStringLiteral("/opt"),          QStringLiteral("/app"),
    QStringLiteral("/snap"),          QStringLiteral("/nix/store"),    QStringLiteral("/gnu/store"),
    QStringLiteral("/var/lib/flatpak"), QStringLiteral("/var/lib/snapd"),
};

// mountinfo writes space, tab, newline and backslash as three-digit octal escapes.
QString unescapeMountPath(const QString& field)
{
    // For "My\040Disk" the digits "040" read as octal 32, a space; i moves on by three and the
    // loop adds one, passing the whole escape. A backslash without a valid number after it is
    // copied unchanged.
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

}  // namespace

bool isInsideFolder(const QString& path, const QString& folder)
{
    // An empty folder would become the prefix "/" and match nearly every absolute path.
    if (folder.isEmpty())
        return false;
    // The closing slash keeps "/opt" from matching "/optional/x"; the size test below rejects a
    // path that is just "/opt/".
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix) && path.size() > prefix.size();
}

bool isPackageManagedPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    return std::any_of(kPackagedPrefixes.begin(), kPackagedPrefixes.end(),
                       [&clean](const QString& prefix) { return isInsideFolder(clean, prefix); });
}

BundleLocation bundleLocation(const QString& bundlePath, const QString& home, const QStringList& removableMounts)
{
    using Kind = BundleLocation::Kind;
    const QString path = QDir::cleanPath(bundlePath);
    if (!home.isEmpty() && isInsideFolder(path, QDir::cleanPath(home) + QStringLiteral("/Applications")))
        return {Kind::inApplications, {}};
    if (isPackageManagedPath(path))
        return {Kind::inApplications, {}};
    // An AppImage runs from a fresh read-only mount under /tmp on every start.
    if (path.startsWith(QStringLiteral("/tmp/.mount_")))
        return {Kind::translocated, {}};
    // The deepest mount wins: a stick mounted inside another mount.
    QString volume;
    // Each matching mount is the path itself or one of its parents, so the longest is the deepest:
    // for /media/u/stick/tacta, "/media/u/stick" beats "/media/u".
    for (const QString& mount : removableMounts) {
        const QString clean = QDir::cleanPath(mount);
        // A copy may sit at the root of the stick, which isInsideFolder alone would not count.
        if ((path == clean || isInsideFolder(path, clean)) && clean.size() > volume.size())
            volume = clean;
    }
    if (!volume.isEmpty())
        return {Kind::onVolume, volume};
    return {Kind::elsewhere, {}};
}

QStringList removableMountPoints(const QString& mountInfo)
{
    QStringList mounts;
    const QStringList lines = mountInfo.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // id parent major:minor root mount-point options ...
        const QStringList fields = line.split(u' ');
        // The mount point is the fifth field, so a shorter line has none to read.
        if (fields.size() < 5)
            continue;
        // Unescaping has to follow the split, or a space in the mount point would cut the field in
        // two.
        const QString mountPoint = unescapeMountPath(fields[4]);
        if (isInsideFolder(mountPoint, QStringLiteral("/media"))
            || isInsideFolder(mountPoint, QStringLiteral("/run/media")))
            mounts << mountPoint;
    }
    return mounts;
}

QStringList removableMountPoints()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    // An unreadable table counts as no removable mounts, so bundleLocation then never answers
    // onVolume.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return removableMountPoints(QString::fromUtf8(file.readAll()));
}

QString bundleRootOf(const QString& executable)
{
    const QFileInfo exe(executable);
    const QDir bin = exe.absoluteDir();
    // "/opt/tacta/bin/tacta" lies in "/opt/tacta/bin", whose name is "bin", so the root is
    // "/opt/tacta".
    if (bin.dirName() != QStringLiteral("bin"))
        return {};
    return QFileInfo(bin.absolutePath()).absolutePath();
}

}  // namespace tacta
