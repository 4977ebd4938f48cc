/*
 * Takes a process's memory and CPU time from two files in /proc; two such readings give the CPU
 * share between them.
 */
#include "ProcessUsage.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace tacta::test {

namespace {
std::optional<QByteArray> readProc(pid_t pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
}  // namespace

std::optional<ProcessUsage> ProcessUsage::of(pid_t pid)
{
    const auto status = readProc(pid, "status");
    const auto stat = readProc(pid, "stat");
    // The process can end between the two reads, so either one missing means no reading.
    if (!status || !stat)
        return std::nullopt;
    ProcessUsage usage;
    for (const QByteArray& line : status->split('\n')) {
        if (line.startsWith("VmRSS:"))
            usage.residentKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    // After the command name in parentheses: state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = stat->mid(stat->lastIndexOf(')') + 2).split(' ');
    // Index 0 is field 3, so utime is at 11 and stime at 12, which needs 13 fields.
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    usage.cpu = std::chrono::duration<double>((fields[11].toDouble() + fields[12].toDouble()) / ticks);
    return usage;
}

double cpuShare(const ProcessUsage& before, const ProcessUsage& after, std::chrono::duration<double> wall)
{
    // 0.5 s of CPU time over 2 s gives 0.25; several busy threads can exceed 1.
    return wall.count() > 0 ? (after.cpu - before.cpu).count() / wall.count() : 0.0;
}

}  // namespace tacta::test
