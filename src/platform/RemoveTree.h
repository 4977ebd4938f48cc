#pragma once

#include <QString>

namespace tacta {

// Removes `path` and, when it is a folder, everything in it, without ever
// following a link: a link is removed as a link, and a folder swapped for a
// link while the walk goes on is not entered. True when nothing is left.
bool removeTreeNoFollow(const QString& path);

// The same for the entry `name` in the folder open as `folderFd`.
bool removeTreeAt(int folderFd, const char* name);

}  // namespace tacta
