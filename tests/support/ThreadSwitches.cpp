/*
 * Adds up the two context-switch counters that Linux reports for one thread.
 */
#include "ThreadSwitches.h"

#include <QFile>
#include <QString>

namespace tacta::test {

std::optional<long long> threadSwitches(long pid, long tid)
{
    QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(tid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    long long switches = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line ending in a tab and 150 adds 150; trimmed() drops the tab before the conversion.
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return switches;
}

}  // namespace tacta::test
