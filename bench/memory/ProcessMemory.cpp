/*
 * Turns the text Linux keeps under /proc for a process into numbers and printed lines: resident
 * memory as a whole and by mapping, and the activity of its threads. The process keeps running
 * while it is read, so a thread or the whole process may vanish between two file reads; a file
 * that can't be opened counts as empty. CPU time accumulates over a thread's life, so activity
 * comes from two calls of threadsOf with a measured wait between them, both handed to
 * printThreadActivity.
 */
#include "ProcessMemory.h"

#include "support/ThreadSwitches.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace tacta::bench {

namespace {

QByteArray readProc(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// keyLength counts the colon: "VmRSS:   10240 kB" with 6 leaves "10240 kB" once trimmed, and the
// first word gives 10240. A line without a number gives 0.
long long kibAfter(const QByteArray& line, int keyLength)
{
    return line.mid(keyLength).trimmed().split(' ').value(0).toLongLong();
}

}  // namespace

std::optional<Resident> Resident::of(pid_t pid)
{
    const QByteArray status = readProc(QStringLiteral("/proc/%1/status").arg(pid));
    // An ended process must not look like one that holds 0 KiB, so callers get no value at all.
    if (status.isEmpty())
        return std::nullopt;
    Resident r;
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("VmRSS:"))
            r.total = kibAfter(line, 6);
        else if (line.startsWith("RssAnon:"))
            r.anon = kibAfter(line, 8);
        else if (line.startsWith("RssFile:"))
            r.file = kibAfter(line, 8);
        else if (line.startsWith("RssShmem:"))
            r.shmem = kibAfter(line, 9);
    }
    return r;
}

std::vector<std::pair<QString, long long>> residentByMapping(pid_t pid)
{
    // A library is usually mapped in several pieces, which add up under one name. The key drops
    // the directory, so files of the same name in different directories share a sum.
    std::map<QString, long long> sums;
    QString current;
    for (const QByteArray& line : readProc(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.startsWith("Rss:")) {
            // The Rss line follows its mapping's header, so `current` already names the mapping it
            // belongs to.
            sums[current] += kibAfter(line, 4);
            continue;
        }
        // A mapping's header: address range, perms, offset, device, inode, [name].
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Attribute lines begin with a word ending in a colon, a header with an address range such
        // as 7f00-7f80. Five fields mean the mapping has no name and counts as [anon].
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            const QString name = fields.size() >= 6 ? QString::fromUtf8(fields[5]) : QStringLiteral("[anon]");
            current = name.startsWith('/') ? name.section('/', -1) : name;
        }
    }
    std::vector<std::pair<QString, long long>> sorted(sums.begin(), sums.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

std::map<int, ThreadCounters> threadsOf(pid_t pid)
{
    std::map<int, ThreadCounters> threads;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadCounters counters;
        counters.name = QString::fromUtf8(readProc(tasks + '/' + tid + QStringLiteral("/comm")).trimmed());
        counters.switches = test::threadSwitches(pid, tid.toLong()).value_or(0);
        // Run time in nanoseconds: clock ticks are too coarse for a program at rest.
        const QByteArray schedstat = readProc(tasks + '/' + tid + QStringLiteral("/schedstat"));
        if (!schedstat.isEmpty()) {
            counters.cpuSeconds = schedstat.split(' ').value(0).toDouble() / 1e9;
        } else {
            const QByteArray stat = readProc(tasks + '/' + tid + QStringLiteral("/stat"));
            // The thread's name stands in parentheses and may itself hold spaces or parentheses,
            // so counting starts after the last one. fields[0] is then the state, the third field
            // of stat, and fields[11] and fields[12] are the 14th and 15th: user and system time
            // in ticks.
            const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 12)
                counters.cpuSeconds = (fields[11].toDouble() + fields[12].toDouble()) / ticks;
        }
        threads[tid.toInt()] = counters;
    }
    return threads;
}

RestFigures printThreadActivity(const std::map<int, ThreadCounters>& before,
                                const std::map<int, ThreadCounters>& after, std::chrono::duration<double> wall)
{
    const double minutes = wall.count() / 60.0;
    long long wakeups = 0;
    double cpu = 0;
    for (const auto& [tid, now] : after) {
        const auto was = before.find(tid);
        // A thread born between the readings counts from 0. One that ended in between is missing
        // from `after`, so its work is in no sum.
        const long long switches = now.switches - (was != before.end() ? was->second.switches : 0);
        const double seconds = now.cpuSeconds - (was != before.end() ? was->second.cpuSeconds : 0);
        wakeups += switches;
        cpu += seconds;
        // Threads that never switched get no line, but their CPU time is already in the total.
        if (switches > 0)
            std::printf("    %-18s tid %-7d %6lld wake-ups %8.1f/min  %6.3f %% of a core\n", qPrintable(now.name), tid,
                        switches, double(switches) / minutes, 100.0 * seconds / wall.count());
    }
    RestFigures figures;
    // `wall` must be above zero, as it divides here: 30 wake-ups over 60 s give 0.5 per second.
    figures.wakeupsPerSecond = double(wakeups) / wall.count();
    figures.percentOfCore = 100.0 * cpu / wall.count();
    std::printf("    %-18s %11lld wake-ups %8.1f/min  %6.3f %% of a core (%d threads, over %.0f s; %.2f wake-ups/s)\n",
                "all threads", wakeups, double(wakeups) / minutes, figures.percentOfCore, int(after.size()),
                wall.count(), figures.wakeupsPerSecond);
    return figures;
}

void printLargestMappings(pid_t pid)
{
    const auto mappings = residentByMapping(pid);
    std::printf("    largest resident mappings:");
    for (std::size_t i = 0; i < std::min<std::size_t>(10, mappings.size()); ++i)
        std::printf("%s %s %.1f MB", i ? "," : "", qPrintable(mappings[i].first), mappings[i].second / 1024.0);
    std::printf("\n");
}

}  // namespace tacta::bench
