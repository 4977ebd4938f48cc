#include "updates/SafeUnpack.h"

#include "platform/RemoveTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

namespace {

struct ReadCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser {
    void operator()(archive* a) const { archive_write_free(a); }
};

// The entry's relative path with "./" and duplicate slashes gone; empty when
// it is absolute or climbs.
QString cleanEntryPath(const QString& raw)
{
    if (raw.isEmpty() || raw.startsWith(u'/'))
        return {};
    QStringList parts;
    for (const QString& part : raw.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts.join(u'/');
}

QString archiveError(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// The paths, relative to the root, that the link at `linkPath` passes
// through or ends at when its target text is followed (the target stays
// inside). The link's own folders are not counted.
QStringList linkWay(const QString& linkPath, const QString& target)
{
    QStringList parts = linkPath.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeLast();
    QStringList way;
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else {
            parts << part;
            way << parts.join(u'/');
        }
    }
    return way;
}

}  // namespace

bool linkStaysInside(const QString& linkPath, const QString& target)
{
    if (target.isEmpty() || target.startsWith(u'/'))
        return false;
    QStringList parts = linkPath.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeLast();
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (parts.isEmpty())
                return false;
            parts.removeLast();
        } else {
            parts << part;
        }
    }
    return true;
}

std::optional<QString> safeUnpack(const QString& archivePath, const QString& destination, const UnpackLimits& limits)
{
    const int fd = ::open(QFile::encodeName(archivePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("cannot open the archive: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    const auto result = safeUnpack(fd, destination, limits);
    ::close(fd);
    return result;
}

std::optional<QString> safeUnpack(int archiveFd, const QString& destination, const UnpackLimits& limits)
{
    if (QFileInfo::exists(destination))
        return QStringLiteral("%1 exists already").arg(destination);
    if (!QDir().mkpath(destination))
        return QStringLiteral("cannot make %1").arg(destination);
    // libarchive's symlink guard looks at every component, so the root is taken as the file system names it.
    const QString root = QFileInfo(destination).canonicalFilePath();
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto fail = [&destination](const QString& why) -> std::optional<QString> {
        removeTreeNoFollow(destination);
        return why;
    };

    std::unique_ptr<archive, ReadCloser> reader(archive_read_new());
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_all(reader.get());
    if (::lseek(archiveFd, 0, SEEK_SET) != 0 || archive_read_open_fd(reader.get(), archiveFd, 64 * 1024) != ARCHIVE_OK)
        return fail(QStringLiteral("cannot open the archive: ") + archiveError(reader.get()));

    std::unique_ptr<archive, WriteCloser> writer(archive_write_disk_new());
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME
                                                     | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                                     | ARCHIVE_EXTRACT_NO_OVERWRITE | ARCHIVE_EXTRACT_UNLINK);

    qint64 entries = 0;
    qint64 bytes = 0;
    QSet<QString> files;    // regular files as they stand now
    QHash<QString, bool> seen;  // every path written, and whether as a folder
    QSet<QString> links;
    QSet<QString> traversed;  // every path a link's target passes through or ends at
    for (;;) {
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(reader.get(), &entry);
        if (next == ARCHIVE_EOF)
            break;
        if (next != ARCHIVE_OK)
            return fail(QStringLiteral("unreadable archive: ") + archiveError(reader.get()));
        if (++entries > limits.maxEntries)
            return fail(QStringLiteral("more than %1 entries").arg(limits.maxEntries));

        // No file system takes longer names; the checks below would cost
        // time and memory with every step of one.
        const char* rawName = archive_entry_pathname(entry);
        if (rawName && std::strlen(rawName) >= PATH_MAX)
            return fail(QStringLiteral("an entry's name is longer than %1 bytes").arg(PATH_MAX));
        const QString raw = rawName ? QString::fromUtf8(rawName) : QString();
        const QString path = cleanEntryPath(raw);
        if (path.isEmpty()) {
            if (raw == QLatin1String(".") || raw == QLatin1String("./"))
                continue;  // the root itself, which exists
            return fail(QStringLiteral("entry \"%1\" leaves the tree").arg(raw));
        }

        // Nothing is written through a link, even one that stays inside.
        for (qsizetype slash = path.indexOf(u'/'); slash > 0; slash = path.indexOf(u'/', slash + 1)) {
            if (links.contains(path.left(slash)))
                return fail(QStringLiteral("entry \"%1\" lies behind a link").arg(raw));
        }
        const mode_t type = archive_entry_filetype(entry);
        // A second entry at a path would replace what was checked there (a
        // file by a link that a later hard link then copies elsewhere).
        const auto before = seen.constFind(path);
        if (before != seen.constEnd() && !(*before && type == AE_IFDIR))
            return fail(QStringLiteral("entry \"%1\" is written twice").arg(raw));
        const char* hardlink = archive_entry_hardlink(entry);
        const char* symlink = type == AE_IFLNK && !hardlink ? archive_entry_symlink(entry) : nullptr;
        if ((hardlink && std::strlen(hardlink) >= PATH_MAX) || (symlink && std::strlen(symlink) >= PATH_MAX))
            return fail(QStringLiteral("link \"%1\" has a target longer than %2 bytes").arg(raw).arg(PATH_MAX));
        if (hardlink) {
            const QString target = cleanEntryPath(QString::fromUtf8(hardlink));
            if (target.isEmpty() || !files.contains(target))
                return fail(QStringLiteral("hard link \"%1\" points out of the tree").arg(raw));
            // Data on a hard link would be written into the file it names,
            // as far as the size it declares (holes included).
            if (archive_entry_size_is_set(entry) && archive_entry_size(entry) != 0)
                return fail(QStringLiteral("hard link \"%1\" carries data").arg(raw));
            archive_entry_set_hardlink(entry, QFile::encodeName(root + u'/' + target).constData());
        } else if (type == AE_IFLNK) {
            if (!symlink || !linkStaysInside(path, QString::fromUtf8(symlink)))
                return fail(QStringLiteral("link \"%1\" points out of the tree").arg(raw));
            // A link's target text stays inside only if no step of it is a
            // link: refused both ways round, whichever comes first.
            if (traversed.contains(path))
                return fail(QStringLiteral("link \"%1\" lies on another link's way").arg(raw));
            const QStringList way = linkWay(path, QString::fromUtf8(symlink));
            for (const QString& step : way) {
                if (links.contains(step))
                    return fail(QStringLiteral("link \"%1\" points through another link").arg(raw));
            }
            for (const QString& step : way)
                traversed.insert(step);
            links.insert(path);
        } else if (type != AE_IFREG && type != AE_IFDIR) {
            return fail(QStringLiteral("entry \"%1\" is not a file, folder or link").arg(raw));
        }

        // Counted as declared, so a file with holes counts at its full size;
        // holes themselves are refused: the install would write them out.
        const qint64 size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
        if (size < 0 || size > limits.maxBytes - bytes)
            return fail(QStringLiteral("more than %1 bytes").arg(limits.maxBytes));
        bytes += size;
        if (archive_entry_sparse_count(entry) > 0)
            return fail(QStringLiteral("entry \"%1\" has holes").arg(raw));
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0755);
        archive_entry_set_pathname(entry, QFile::encodeName(root + u'/' + path).constData());

        for (qsizetype slash = path.indexOf(u'/'); slash > 0; slash = path.indexOf(u'/', slash + 1)) {
            if (!seen.value(path.left(slash), true))
                return fail(QStringLiteral("entry \"%1\" lies below a file").arg(raw));
            seen.insert(path.left(slash), true);
        }
        seen.insert(path, type == AE_IFDIR && !hardlink);
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return fail(QStringLiteral("cannot write \"%1\": %2").arg(raw, archiveError(writer.get())));
        if (type == AE_IFREG && !hardlink) {
            const void* block = nullptr;
            size_t length = 0;
            la_int64_t offset = 0;
            qint64 written = 0;
            for (;;) {
                const int read = archive_read_data_block(reader.get(), &block, &length, &offset);
                if (read == ARCHIVE_EOF)
                    break;
                if (read != ARCHIVE_OK)
                    return fail(QStringLiteral("unreadable archive: ") + archiveError(reader.get()));
                // Whatever the header claimed: one run of data, no more than declared.
                if (offset != written)
                    return fail(QStringLiteral("entry \"%1\" has holes").arg(raw));
                written += static_cast<qint64>(length);
                if (written > size)
                    return fail(QStringLiteral("entry \"%1\" holds more than it declares").arg(raw));
                if (archive_write_data_block(writer.get(), block, length, offset) != ARCHIVE_OK)
                    return fail(QStringLiteral("cannot write \"%1\": %2").arg(raw, archiveError(writer.get())));
            }
            files.insert(path);
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return fail(QStringLiteral("cannot write \"%1\": %2").arg(raw, archiveError(writer.get())));
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return fail(QStringLiteral("cannot finish: ") + archiveError(writer.get()));
    return std::nullopt;
}

}  // namespace tacta
