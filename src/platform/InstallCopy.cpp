/*
 * Installs a program tree by building it beside its destination and then renaming it into place.
 * installCopy first rules out a source that is the destination itself and an installed copy with a
 * higher version, then copies to a hidden temporary name, renames or exchanges, and removes what
 * the temporary name still holds. The version comes from a small JSON file inside each tree and is
 * compared number by number. Temporary names carry a random tag after a fixed prefix, by which
 * installLeftovers finds them after an interrupted run.
 */
#include "platform/InstallCopy.h"

#include "platform/RemoveTree.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace tacta {

namespace fs = std::filesystem;

namespace {

// The leading digits of each dotted part ("2-beta" counts as 2).
QList<qulonglong> versionNumbers(const QString& text)
{
    QList<qulonglong> numbers;
    for (const QString& part : text.split(u'.')) {
        qsizetype digits = 0;
        while (digits < part.size() && part[digits].isDigit())
            ++digits;
        // A part without leading digits, or with a number too large for 64 bits, counts as 0; an
        // empty text gives the one number 0.
        numbers << part.left(digits).toULongLong();
    }
    return numbers;
}

// Missing trailing parts count as 0: "1.2" equals "1.2.0", and "0.10" is newer than "0.9" because
// 10 and 9 are compared as numbers.
int compareNumbers(const QList<qulonglong>& a, const QList<qulonglong>& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qulonglong x = i < a.size() ? a[i] : 0;
        const qulonglong y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString errorText(const std::error_code& error) { return QString::fromStdString(error.message()); }

// Swaps two existing paths in one step. Where the file system cannot, falls
// back to two renames, putting the old copy back when the second one fails.
std::error_code exchange(const QString& from, const QString& to, const QString& spare)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
        return {};
    // EINVAL and ENOSYS mean that the file system or kernel has no exchange; any other error is
    // reported with both trees still in place.
    if (errno != EINVAL && errno != ENOSYS)
        return {errno, std::generic_category()};
    const QByteArray c = QFile::encodeName(spare);
    if (::rename(b.constData(), c.constData()) != 0)
        return {errno, std::generic_category()};
    if (::rename(a.constData(), b.constData()) != 0) {
        const std::error_code failed(errno, std::generic_category());
        ::rename(c.constData(), b.constData());
        return failed;
    }
    // Both names now hold what the caller expects: `from` the old copy.
    if (::rename(c.constData(), a.constData()) != 0)
        return {errno, std::generic_category()};
    return {};
}

}  // namespace

int compareCopyVersions(const CopyVersion& a, const CopyVersion& b)
{
    if (const int byVersion = compareNumbers(versionNumbers(a.version), versionNumbers(b.version)))
        return byVersion;
    // The build decides only between equal versions: 0.3.1 build 42 is newer than 0.3.1 build 9.
    return compareNumbers(versionNumbers(a.build), versionNumbers(b.build));
}

QString copyVersionFile(const QString& root) { return root + QStringLiteral("/share/tacta/build-info.json"); }

std::optional<CopyVersion> readCopyVersion(const QString& root)
{
    QFile file(copyVersionFile(root));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Broken JSON gives a null document and so an empty object, which ends as no version below. A
    // missing build is tolerated and later compares as 0.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(64 * 1024));
    const QJsonObject object = document.object();
    const QString version = object.value(QStringLiteral("version")).toString();
    if (version.isEmpty())
        return std::nullopt;
    return CopyVersion{version, object.value(QStringLiteral("build")).toString()};
}

bool writeCopyVersion(const QString& root, const CopyVersion& version)
{
    const QString path = copyVersionFile(root);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so a failure leaves the old
    // file intact. A failed write makes commit() return false, which is why write() is not
    // checked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject object{{QStringLiteral("version"), version.version}, {QStringLiteral("build"), version.build}};
    file.write(QJsonDocument(object).toJson());
    return file.commit();
}

bool isSameItem(const QString& a, const QString& b)
{
    const QString resolvedA = QFileInfo(a).canonicalFilePath();
    const QString resolvedB = QFileInfo(b).canonicalFilePath();
    // A path that does not exist resolves to an empty text; without this test two missing paths
    // would count as one item.
    if (!resolvedA.isEmpty() && resolvedA == resolvedB)
        return true;
    // One directory can be reachable under two resolved paths, for example through a bind mount;
    // device and inode number still agree then.
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QStringList installLeftovers(const QString& destinationFolder, const QString& name)
{
    QStringList found;
    const QDir folder(destinationFolder);
    const QStringList patterns{u'.' + name + QStringLiteral("-installing-*"), u'.' + name + QStringLiteral("-old-*")};
    // The names start with a dot, so they are listed only with QDir::Hidden; QDir::System adds
    // broken symbolic links.
    for (const QString& entry : folder.entryList(patterns, QDir::AllEntries | QDir::Hidden | QDir::System))
        found << folder.filePath(entry);
    return found;
}

InstallResult installCopy(const QString& source, const QString& destinationFolder, const QString& name,
                          const CopyVersion& sourceVersion, const std::function<void(InstallStage)>& onStage)
{
    const QString destination = QDir(destinationFolder).filePath(name);
    if (isSameItem(source, destination))
        return {destination, false, std::nullopt};

    // exists() follows links and is false for a dangling one, yet that link still occupies the
    // name and has to be swapped out.
    const bool replacing = QFileInfo::exists(destination) || QFileInfo(destination).isSymLink();
    if (replacing) {
        // Only a strictly newer copy stops the install. An equal version is installed again, and a
        // tree without a readable version is replaced like an old one.
        if (const auto installed = readCopyVersion(destination);
            installed && compareCopyVersions(*installed, sourceVersion) > 0) {
            return {{}, false,
                    QStringLiteral("A newer Tacta (%1, build %2) is already in %3; this copy is %4, build %5")
                        .arg(installed->version, installed->build, destinationFolder, sourceVersion.version,
                             sourceVersion.build)};
        }
    }

    const QString tag = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toUpper();
    // Placed in the destination folder so that the final rename normally stays within one file
    // system; rename cannot cross to another.
    const QString temporary = QDir(destinationFolder).filePath(u'.' + name + QStringLiteral("-installing-") + tag);
    const auto removeTemporary = [&temporary] { removeTreeNoFollow(temporary); };

    std::error_code error;
    const fs::path from(QFile::encodeName(source).toStdString());
    const fs::path to(QFile::encodeName(temporary).toStdString());
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        removeTemporary();
        return {{}, false, errorText(error)};
    }

    if (onStage)
        onStage(InstallStage::copied);
    if (replacing) {
        const QString spare = QDir(destinationFolder).filePath(u'.' + name + QStringLiteral("-old-") + tag);
        error = exchange(temporary, destination, spare);
    } else {
        // Refuses to land on something that appeared meanwhile.
        const QByteArray a = QFile::encodeName(temporary);
        const QByteArray b = QFile::encodeName(destination);
        int result = ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS))
            result = ::rename(a.constData(), b.constData());
        if (result != 0)
            error = std::error_code(errno, std::generic_category());
    }
    if (!error && onStage)
        onStage(InstallStage::swapped);
    // After a swap the temporary name holds the old copy; either way it goes.
    removeTemporary();
    if (error)
        return {{}, false, errorText(error)};
    return {destination, true, std::nullopt};
}

}  // namespace tacta
