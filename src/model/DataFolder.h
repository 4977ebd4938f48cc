#pragma once

#include <QString>

#include <optional>

namespace tacta {

// Where every file the program keeps lives. Worked out once per process, on
// first use from any thread; it does not create the folder.
QString supportDirectory();

// The folder of the user's own sounds: "UserSounds" in the data folder.
QString userSoundsDirectory(const QString& dataFolder = supportDirectory());

// What supportDirectory() decides from, so the rule can be checked directly.
struct SupportDirectoryInputs {
    std::optional<QString> overrideDir;  // $CLAVION_SUPPORT_DIR
    bool unitTestProcess = false;
    qint64 pid = 0;
    QString tempDir;         // the user's temporary folder
    QString dataHome;        // $XDG_DATA_HOME or ~/.local/share
    QString currentDir;      // for a relative override
};

// Applies the lookup rules; moves an old "Clavion" folder to "Tacta" when only it exists.
QString resolveSupportDirectory(const SupportDirectoryInputs& inputs);

// Moves `oldDir` to `newDir` when only the old one exists. Logs the outcome.
void migrateOldDataFolder(const QString& oldDir, const QString& newDir);

// Creates the folder and its missing parents, each owner-only (0700);
// errors are ignored.
void ensureDirectory(const QString& dir);

// Leaves a file we wrote readable and writable by its owner only (0600).
void restrictToOwner(const QString& file);

// Whether `dir` is a data folder the user named ($CLAVION_SUPPORT_DIR), which
// may be a folder of theirs such as the home folder.
bool isChosenDataFolder(const QString& dir);

// Takes group and other bits off what Tacta keeps in the data folder (it
// holds per-application typing counts): the files and folders it names, and
// everything in those folders, and the data folder itself when `ownFolder`
// (Tacta made it; not a folder the user chose). A data folder that is a link
// counts as the folder it leads to. Never touches other entries and follows
// no link inside it. A file with more than one hard link is not Tacta's
// alone: its mode stays and it is set aside (SetAside.h).
// Logs once when anything was wider. Gives how many modes changed.
int tightenDataFolder(const QString& dir, bool ownFolder = true);

// Marks this process as a unit-test process: the data folder then lives in the
// temporary folder. The test support library calls it before main().
void markUnitTestProcess();

}  // namespace tacta
