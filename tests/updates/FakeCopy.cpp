/*
 * Builds a miniature installed copy on disk and runs it, so that a test can tell which version a
 * folder holds by executing it. makeFakeCopy puts the same version and build into the script and
 * the version record, and runCopy gives back what the script prints.
 */
#include "FakeCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tacta::test {

bool makeFakeCopy(const QString& root, const QString& version, const QString& build)
{
    if (!QDir().mkpath(root + QStringLiteral("/bin")))
        return false;
    QFile program(root + QStringLiteral("/bin/tacta"));
    if (!program.open(QIODevice::WriteOnly))
        return false;
    program.write(QStringLiteral("#!/bin/sh\necho tacta %1 %2\n").arg(version, build).toUtf8());
    // Closing writes out the buffered text and drops the write handle; Linux refuses to execute a
    // file that is still open for writing.
    program.close();
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                           | QFileDevice::ExeOther);
    // As a user's own copy lies, whatever the umask: only its owner may
    // change it or its folder (the updater refuses others' folders).
    const QFileDevice::Permissions ownerWrites = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                 | QFileDevice::ExeOther;
    // The parent's mode changes too: for apps/Tacta that is apps, so root must lie in a folder the
    // test owns.
    if (!QFile::setPermissions(root, ownerWrites) || !QFile::setPermissions(QFileInfo(root).absolutePath(), ownerWrites))
        return false;
    return writeCopyVersion(root, {version, build});
}

QByteArray runCopy(const QString& root)
{
    QProcess process;
    process.start(root + QStringLiteral("/bin/tacta"), {});
    // A script that cannot be started also ends here, as waitForFinished then returns false.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().trimmed();
}

}  // namespace tacta::test
