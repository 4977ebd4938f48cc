#pragma once

#include <QByteArray>
#include <QString>

namespace tacta {

// Changes to what Tacta keeps in its data folder act on the entries
// themselves, never through a link put in their place or in place of a Tacta
// folder that holds them. `ownSteps` says how many of a path's last
// components are Tacta's: 1 for an entry right in the data folder
// ("settings.json", "UpdateStaging"), 2 for one in a Tacta folder
// ("profiles/default.json"). The folders above them are the user's and may be
// links (a data folder moved elsewhere). Each own step is opened relative to
// the folder above it without following a link; a link met there is logged
// and left alone, and what it points at is never touched.

enum class OwnEntryKind {
    Missing,
    Folder,
    File,
    Link,
    Other,        // a pipe, device or socket
    Unreachable,  // a Tacta folder above it is a link, no folder, or cannot be opened
};

// What lies at `path`, not following a link at it or at its own folders.
OwnEntryKind ownEntryKind(const QString& path, int ownSteps = 1);

// Makes the folder at `path` and the missing folders above it, each owner
// only (0700). True when a folder (not a link) is there afterwards.
bool makeOwnFolder(const QString& path, int ownSteps = 1);

// Removes the file at `path`; a link there is removed as a link, a folder
// is left alone (false). True when nothing is left.
bool removeOwnEntry(const QString& path, int ownSteps = 1);

// Removes the Tacta folder at `path` with everything in it (a link inside
// is removed as a link). A link in its place is someone else's folder put
// there: logged and left alone (false), as is anything else that is no
// folder. True when nothing is left.
bool removeOwnFolder(const QString& path, int ownSteps = 1);

// Renames the entry at `path` to `newName` in the same folder, replacing what
// was there by that name (a link is moved or replaced as a link).
bool renameOwnEntry(const QString& path, const QString& newName, int ownSteps = 1);

// Writes `bytes` whole and atomically at `path`: a private (0600) file is
// written and synced next to it, then renamed over whatever was there, so a
// link at `path` is replaced, never written through. Makes missing folders as
// makeOwnFolder does. False, with the old entry untouched, when it fails.
bool writeOwnFile(const QString& path, const QByteArray& bytes, int ownSteps = 1);

// Opens the regular file at `path` never through a link: for writing it is
// created private or emptied. A descriptor (close-on-exec), or -1.
int openOwnFile(const QString& path, bool forWriting, int ownSteps = 1);

}  // namespace tacta
