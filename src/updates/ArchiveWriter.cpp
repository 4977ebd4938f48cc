/*
 * Builds a zstd-compressed tar through libarchive. Each add method writes one header, plus data
 * for regular files, straight to the output, so entries appear in call order. Errors do not stop
 * the caller: fail() keeps the first one and close() returns it. Call close() last and read its
 * answer, since that is how a failure is learned.
 */
#include "updates/ArchiveWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tacta {

namespace {

// Lets unique_ptr release libarchive's C object on every way out of the add methods.
struct EntryDeleter {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};
using Entry = std::unique_ptr<archive_entry, EntryDeleter>;

// The size goes into the header ahead of the data, so it must equal the number of bytes written
// next; entries without data pass 0.
Entry makeEntry(const QString& path, mode_t type, int mode, qint64 size)
{
    Entry entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), QFile::encodeName(path).constData());
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), mode);
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), 1767225600, 0);  // fixed: the same tree gives the same archive
    return entry;
}

}  // namespace

ArchiveWriter::ArchiveWriter(const QString& path)
{
    m_archive = archive_write_new();
    // Restricted pax adds extended headers only where the plain tar header cannot hold a value,
    // such as a very long name.
    archive_write_set_format_pax_restricted(m_archive);
    archive_write_add_filter_zstd(m_archive);
    if (archive_write_open_filename(m_archive, QFile::encodeName(path).constData()) != ARCHIVE_OK) {
        // The message is copied before the writer that owns it is freed. With m_archive null the
        // add methods do nothing, and close() returns this error.
        m_error = QString::fromUtf8(archive_error_string(m_archive));
        archive_write_free(m_archive);
        m_archive = nullptr;
    }
}

ArchiveWriter::~ArchiveWriter()
{
    // Reached only when close() was not called; whatever goes wrong in finishing the archive here
    // goes unreported.
    if (m_archive)
        archive_write_free(m_archive);
}

void ArchiveWriter::fail(const QString& why)
{
    // Later errors often follow from the first, so the first is kept.
    if (!m_error)
        m_error = why;
}

void ArchiveWriter::addDirectory(const QString& path, int mode)
{
    if (!m_archive)
        return;
    const Entry entry = makeEntry(path, AE_IFDIR, mode, 0);
    // Anything but ARCHIVE_OK counts as a failure, including libarchive's warnings.
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail(QString::fromUtf8(archive_error_string(m_archive)));
}

void ArchiveWriter::addFile(const QString& path, const QByteArray& contents, int mode)
{
    if (!m_archive)
        return;
    const Entry entry = makeEntry(path, AE_IFREG, mode, contents.size());
    // The data call returns the byte count or a negative code, so one comparison catches both
    // errors and short writes.
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK
        || archive_write_data(m_archive, contents.constData(), contents.size()) != contents.size())
        fail(QString::fromUtf8(archive_error_string(m_archive)));
}

void ArchiveWriter::addSymlink(const QString& path, const QString& target)
{
    if (!m_archive)
        return;
    const Entry entry = makeEntry(path, AE_IFLNK, 0777, 0);
    // The target is stored as given, without checking that it exists.
    archive_entry_set_symlink(entry.get(), QFile::encodeName(target).constData());
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail(QString::fromUtf8(archive_error_string(m_archive)));
}

void ArchiveWriter::addHardlink(const QString& path, const QString& target)
{
    if (!m_archive)
        return;
    // A hard link is a regular entry of size 0: the contents belong to the entry it names.
    const Entry entry = makeEntry(path, AE_IFREG, 0644, 0);
    archive_entry_set_hardlink(entry.get(), QFile::encodeName(target).constData());
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail(QString::fromUtf8(archive_error_string(m_archive)));
}

void ArchiveWriter::addDevice(const QString& path)
{
    if (!m_archive)
        return;
    const Entry entry = makeEntry(path, AE_IFCHR, 0666, 0);
    // A device entry carries its device number in place of contents.
    archive_entry_set_rdev(entry.get(), makedev(1, 3));
    if (archive_write_header(m_archive, entry.get()) != ARCHIVE_OK)
        fail(QString::fromUtf8(archive_error_string(m_archive)));
}

// The root itself gets no entry. An unreadable item is recorded through fail() and skipped, and
// the walk goes on, so the archive may be incomplete when close() reports an error.
void ArchiveWriter::addTree(const QString& root)
{
    const QDir base(root);
    QStringList paths;
    // Hidden and System bring in dot files, dangling links and special files. Links to folders are
    // listed but not entered, as FollowSymlinks is not set.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << base.relativeFilePath(it.next());
    paths.sort();  // folders before what they hold, and the same order every time
    for (const QString& path : paths) {
        const QFileInfo info(base.filePath(path));
        const QByteArray native = QFile::encodeName(info.filePath());
        struct stat st {};
        // lstat describes a link itself; stat would describe its target and the link would be
        // stored as a copy.
        if (::lstat(native.constData(), &st) != 0) {
            fail(QStringLiteral("cannot read ") + info.filePath());
            continue;
        }
        // Keeps the read, write and execute bits and drops setuid, setgid and sticky.
        const int perm = int(st.st_mode & 0777);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t length = ::readlink(native.constData(), target, sizeof target);
            // readlink cuts long targets silently and adds no terminating zero. A result of all
            // 4096 bytes may be cut, so 4095 is the longest accepted.
            if (length <= 0 || length == sizeof target) {
                fail(QStringLiteral("cannot read the link ") + info.filePath());
                continue;
            }
            addSymlink(path, QFile::decodeName(QByteArray(target, int(length))));
        } else if (S_ISDIR(st.st_mode)) {
            addDirectory(path, perm);
        } else if (S_ISREG(st.st_mode)) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly)) {
                fail(QStringLiteral("cannot read ") + info.filePath());
                continue;
            }
            // The whole file is held in memory, which gives addFile the size for the header.
            addFile(path, file.readAll(), perm);
        } else {
            // Sockets, pipes and devices end here.
            fail(QStringLiteral("%1 is not a file, folder or link").arg(info.filePath()));
        }
    }
}

std::optional<QString> ArchiveWriter::close()
{
    if (m_archive) {
        // Closing writes out what is still buffered and the end of the archive, so a full disk may
        // show up only now.
        if (archive_write_close(m_archive) != ARCHIVE_OK)
            fail(QString::fromUtf8(archive_error_string(m_archive)));
        archive_write_free(m_archive);
        // Keeps the destructor from freeing it again, and lets a second close() just repeat the
        // result.
        m_archive = nullptr;
    }
    return m_error;
}

}  // namespace tacta
