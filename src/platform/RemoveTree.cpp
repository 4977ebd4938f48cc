/*
 * Deletes an entry and, for a folder, its whole content by recursion over directory descriptors.
 * Both entry points end in removeAt, which takes an open parent folder and a bare name. A failure
 * deeper down does not stop the walk: siblings are still tried, and false travels up to the
 * caller.
 */
#include "platform/RemoveTree.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

namespace {

// `name` inside the folder open as `parent`; every step is relative to a
// descriptor, so no path is looked up again.
bool removeAt(int parent, const char* name, int depth)
{
    struct stat st;
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
    if (depth > 256)
        return false;
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened;
    // Between the two calls the name may have come to mean another folder; equal device and inode
    // show that it is the one examined.
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        ::close(fd);
        return false;
    }
    // On success the stream owns fd, and closedir closes it.
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return false;
    }
    // Names are gathered first, so no entry is deleted while readdir is still walking the folder.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            names.push_back(entryName);
    }
    bool all = true;
    for (const std::string& entryName : names)
        all = removeAt(::dirfd(folder), entryName.c_str(), depth + 1) && all;
    ::closedir(folder);
    return all && (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

}  // namespace

bool removeTreeAt(int folderFd, const char* name)
{
    return removeAt(folderFd, name, 0);
}

bool removeTreeNoFollow(const QString& path)
{
    const QFileInfo info(path);
    const QByteArray parentPath = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    // A path ending in a slash has an empty last part and is refused.
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const int parent = ::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return errno == ENOENT;
    const bool removed = removeAt(parent, name.constData(), 0);
    ::close(parent);
    return removed;
}

}  // namespace tacta
