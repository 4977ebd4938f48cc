/*
 * Reads, makes, renames and removes the application's own entries without being led elsewhere by a
 * link in its own folders. Each public function goes through openParent, which opens the folder
 * holding the entry and hands back a descriptor with the entry's bare name. The system calls that
 * follow are relative to that descriptor, so a folder swapped on the path in between does not
 * redirect them. A negative descriptor means the folder was not reached, with the cause in error.
 */
#include "platform/OwnEntry.h"

#include "platform/Log.h"
#include "platform/RemoveTree.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

namespace {

// Sole owner of one descriptor, closed on destruction; -1 means none. Declaring the moves removes
// the copies, so no two objects close the same number.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = other.release();
        }
        return *this;
    }
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

void logLink(const QString& path)
{
    qCWarning(lcApp, "%s is a link where Tacta keeps its own entry; leaving it alone", qUtf8Printable(path));
}

// Makes every missing folder of the user's part, as ensureDirectory does.
bool makeFollowedFolders(const QByteArray& path)
{
    // EEXIST also covers a plain file of that name; the caller's open with O_DIRECTORY is what
    // tells the two apart.
    if (path.isEmpty() || ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const qsizetype slash = path.lastIndexOf('/');
    // Recurses on the part before the last slash: with only /a there, /a/b/c first fails with
    // ENOENT, then /a/b is made, then c. A slash at 0, or none, leaves no parent to make.
    if (slash <= 0 || !makeFollowedFolders(path.left(slash)))
        return false;
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    ::chmod(path.constData(), 0700);
    return true;
}

// The folder that holds an own entry, reached without following links below
// the user's part, and the entry's name in it.
struct Parent {
    Fd fd;
    QByteArray leaf;
    QString leafPath;
    bool linkOnTheWay = false;
    int error = 0;  // why the folder could not be opened
};

// Splits the path into followed folders, own steps and leaf, then walks the own steps one
// descriptor at a time. For /home/u/data/profiles/default.json with ownSteps 2, the leaf is
// default.json, own holds profiles, and /home/u/data is opened with links followed.
Parent openParent(const QString& path, int ownSteps, bool create)
{
    Parent parent;
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    parent.leafPath = clean;
    QList<QByteArray> parts = QFile::encodeName(clean).split('/');
    ownSteps = std::max(1, ownSteps);
    // The root and at least one followed folder above the own steps.
    parent.error = EINVAL;
    // The leading slash yields an empty first part, so /settings.json splits into two parts and
    // just passes for ownSteps 1. The root itself ends in an empty part and is refused.
    if (parts.size() < ownSteps + 1 || parts.last().isEmpty() || parts.last() == "..")
        return parent;
    parent.leaf = parts.takeLast();
    QList<QByteArray> own;
    for (int i = 1; i < ownSteps; ++i)
        own.prepend(parts.takeLast());
    QByteArray followed = parts.join('/');
    if (followed.isEmpty())
        followed = "/";
    Fd fd(::open(followed.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 && errno == ENOENT && create && makeFollowedFolders(followed))
        fd = Fd(::open(followed.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        parent.error = errno;
        return parent;
    }
    QString at = QFile::decodeName(followed);
    for (const QByteArray& step : own) {
        at += u'/' + QFile::decodeName(step);
        Fd next(::openat(fd.get(), step.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0 && errno == ENOENT && create) {
            // EEXIST means someone else made it meanwhile; the second open still refuses a link.
            if (::mkdirat(fd.get(), step.constData(), 0700) == 0 || errno == EEXIST)
                next = Fd(::openat(fd.get(), step.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (next.get() < 0) {
            // Saved before fstatat can overwrite errno. The error of the open does not reliably
            // tell a link from a plain file, so the entry itself is looked at.
            parent.error = errno;
            struct stat st;
            if (::fstatat(fd.get(), step.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
                parent.linkOnTheWay = true;
                logLink(at);
            }
            return parent;
        }
        // Moving in closes the folder above, so only the deepest one stays open.
        fd = std::move(next);
    }
    parent.fd = std::move(fd);
    parent.error = 0;
    return parent;
}

OwnEntryKind kindAt(int folder, const char* name)
{
    struct stat st;
    // ENOENT alone counts as missing; a lack of permission, for instance, must not pass for an
    // absent entry.
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? OwnEntryKind::Missing : OwnEntryKind::Unreachable;
    if (S_ISLNK(st.st_mode))
        return OwnEntryKind::Link;
    if (S_ISDIR(st.st_mode))
        return OwnEntryKind::Folder;
    if (S_ISREG(st.st_mode))
        return OwnEntryKind::File;
    return OwnEntryKind::Other;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

}  // namespace

OwnEntryKind ownEntryKind(const QString& path, int ownSteps)
{
    const Parent parent = openParent(path, ownSteps, false);
    // A missing folder above means the entry is missing too; a link or another error leaves that
    // unknown.
    if (parent.fd.get() < 0)
        return parent.linkOnTheWay || parent.error != ENOENT ? OwnEntryKind::Unreachable : OwnEntryKind::Missing;
    return kindAt(parent.fd.get(), parent.leaf.constData());
}

bool makeOwnFolder(const QString& path, int ownSteps)
{
    const Parent parent = openParent(path, ownSteps, true);
    if (parent.fd.get() < 0)
        return false;
    if (::mkdirat(parent.fd.get(), parent.leaf.constData(), 0700) == 0)
        return true;
    // mkdirat also fails when something is already there, so an existing folder still counts as
    // success.
    const OwnEntryKind kind = kindAt(parent.fd.get(), parent.leaf.constData());
    if (kind == OwnEntryKind::Link)
        logLink(parent.leafPath);
    return kind == OwnEntryKind::Folder;
}

bool removeOwnEntry(const QString& path, int ownSteps)
{
    const Parent parent = openParent(path, ownSteps, false);
    if (parent.fd.get() < 0)
        return !parent.linkOnTheWay && parent.error == ENOENT;
    return ::unlinkat(parent.fd.get(), parent.leaf.constData(), 0) == 0 || errno == ENOENT;
}

bool removeOwnFolder(const QString& path, int ownSteps)
{
    const Parent parent = openParent(path, ownSteps, false);
    if (parent.fd.get() < 0)
        return !parent.linkOnTheWay && parent.error == ENOENT;
    switch (kindAt(parent.fd.get(), parent.leaf.constData())) {
    case OwnEntryKind::Missing: return true;
    case OwnEntryKind::Folder: return removeTreeAt(parent.fd.get(), parent.leaf.constData());
    case OwnEntryKind::Link: logLink(parent.leafPath); return false;
    default: return false;
    }
}

bool renameOwnEntry(const QString& path, const QString& newName, int ownSteps)
{
    const QByteArray to = QFile::encodeName(newName);
    // A slash or ".." could lead out of the folder, and the rename must stay inside it.
    if (to.isEmpty() || to.contains('/') || to == "." || to == "..")
        return false;
    const Parent parent = openParent(path, ownSteps, false);
    if (parent.fd.get() < 0)
        return false;
    return ::renameat(parent.fd.get(), parent.leaf.constData(), parent.fd.get(), to.constData()) == 0;
}

bool writeOwnFile(const QString& path, const QByteArray& bytes, int ownSteps)
{
    const Parent parent = openParent(path, ownSteps, true);
    if (parent.fd.get() < 0)
        return false;
    const int folder = parent.fd.get();
    // Gives names such as .settings.json.00k3f9: 2176782336 is 36 to the sixth power, so the
    // number has at most six base-36 digits and is padded to exactly six.
    const auto randomName = [&parent] {
        return '.' + parent.leaf + '.' + QByteArray::number(QRandomGenerator::system()->generate64() % 2176782336ULL, 36)
                                              .rightJustified(6, '0');
    };
    // Unnamed until complete, so that a write cut short leaves nothing
    // behind; where the file system has no unnamed files, a hidden sibling
    // made exclusively (never an entry someone put there).
    Fd fd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    const bool unnamed = fd.get() >= 0;
    QByteArray temporary;
    for (int attempt = 0; !unnamed && attempt < 16 && fd.get() < 0; ++attempt) {
        temporary = randomName();
        fd = Fd(::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0 && errno != EEXIST)
            return false;
    }
    if (fd.get() < 0) {
        errno = EEXIST;
        return false;
    }
    bool named = !unnamed;
    // Some file systems only say at the sync that the data had no room.
    bool done = writeAll(fd.get(), bytes) && ::fchmod(fd.get(), 0600) == 0 && ::fsync(fd.get()) == 0;
    if (done && unnamed) {
        // Linking through /proc/self/fd needs AT_SYMLINK_FOLLOW, or the link would be made to the
        // proc entry rather than the file. linkat never replaces an existing name, so the file
        // first gets a temporary one and renameat then puts it in place.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
        done = false;
        for (int attempt = 0; attempt < 16 && !done; ++attempt) {
            temporary = randomName();
            done = ::linkat(AT_FDCWD, self.constData(), folder, temporary.constData(), AT_SYMLINK_FOLLOW) == 0;
            named = done;
            if (!done && errno != EEXIST)
                break;
        }
    }
    // The close stands first in the expression, so the descriptor is closed even when done is
    // already false; a failed close counts as a failed write.
    done = ::close(fd.release()) == 0 && done;
    if (!done || ::renameat(folder, temporary.constData(), folder, parent.leaf.constData()) != 0) {
        // unlinkat may change errno, so the first cause is kept across it.
        const int saved = errno;
        if (named)
            ::unlinkat(folder, temporary.constData(), 0);
        errno = saved;
        return false;
    }
    ::fsync(folder);
    return true;
}

int openOwnFile(const QString& path, bool forWriting, int ownSteps)
{
    const Parent parent = openParent(path, ownSteps, forWriting);
    if (parent.fd.get() < 0)
        return -1;
    const int flags = forWriting ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    const int fd = ::openat(parent.fd.get(), parent.leaf.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ELOOP)
            logLink(parent.leafPath);
        return -1;
    }
    struct stat st;
    // A folder or a pipe can be opened for reading too, hence the check, made on the descriptor so
    // that a swap of the name cannot upset it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Non-blocking only so that a pipe in its place could not hold the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace tacta
