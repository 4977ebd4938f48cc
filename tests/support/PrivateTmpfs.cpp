/*
 * Keeps a mount namespace alive through one sleeping helper process and reaches into it by that
 * process's id. The helper prints a line once the mount is done, and only then is `m_path` set; on
 * failure `m_error` is set instead. Ending the helper ends the namespace, and the tmpfs goes with
 * it once no other process uses it.
 */
#include "PrivateTmpfs.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFile>

namespace tacta::test {

PrivateTmpfs::PrivateTmpfs(const QString& mountPoint, const QString& size)
{
    QDir().mkpath(mountPoint);
    // The mount point and size are arguments of the script, never part of it.
    const bool started = startChild(
        m_holder, QStringLiteral("unshare"),
        {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
         QStringLiteral("-c"),
         QStringLiteral(R"(mount -t tmpfs -o "size=$2,mode=0700" tacta-test "$1" && echo mounted && exec sleep infinity)"),
         QStringLiteral("sh"), mountPoint, size});
    // Waiting for the word makes sure the mount exists before anyone uses the path; a failed mount
    // never gets to the echo.
    if (!started || readFirstLine(m_holder) != "mounted") {
        m_error = QStringLiteral("no private mount namespace with a tmpfs here (needs root): ")
                  + QString::fromLocal8Bit(m_holder.readAllStandardError()).trimmed();
        stopChild(m_holder);
        return;
    }
    // unshare and the shell each exec the next program, so the id stays that of the process in the
    // namespace. Process 4242 and /mnt/x give /proc/4242/root/mnt/x.
    m_path = QStringLiteral("/proc/%1/root%2").arg(m_holder.processId()).arg(QDir(mountPoint).absolutePath());
}

PrivateTmpfs::~PrivateTmpfs()
{
    stopChild(m_holder);
}

QStringList PrivateTmpfs::enter() const
{
    return {QStringLiteral("nsenter"), QStringLiteral("-t"), QString::number(m_holder.processId()),
            QStringLiteral("-m"), QStringLiteral("--")};
}

bool PrivateTmpfs::fill(const QString& name) const
{
    // Unbuffered, so a full filesystem shows in the write that hits it.
    QFile filler(m_path + '/' + name);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(16 * 1024, '\0');
    // At most 65536 blocks of 16 KiB, 1 GiB in all, so a filesystem that is too large ends the
    // loop too.
    for (int i = 0; i < 1 << 16; ++i) {
        if (filler.write(block) != block.size())
            break;
    }
    // Down to the last byte: a small document must not fit either.
    const QByteArray byte(1, '\0');
    for (int i = 0; i < block.size(); ++i) {
        if (filler.write(byte) != 1)
            return true;
    }
    return false;
}

}  // namespace tacta::test
