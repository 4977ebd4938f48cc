#pragma once

#include <sys/types.h>

#include <QString>

#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace tacta::bench {

// Resident memory of a running process, from /proc/PID/status, in KiB.
struct Resident {
    long long total = 0;
    long long anon = 0;   // private: heap, anonymous mappings
    long long file = 0;   // pages of mapped files (libraries, fonts, the GL driver)
    long long shmem = 0;

    static std::optional<Resident> of(pid_t pid);
};

// Resident KiB by mapping (file name, [heap], [anon]), largest first, from /proc/PID/smaps.
std::vector<std::pair<QString, long long>> residentByMapping(pid_t pid);
// Prints the ten largest of them on one line.
void printLargestMappings(pid_t pid);

// One thread's counters, from /proc/PID/task/TID.
struct ThreadCounters {
    QString name;
    long long switches = 0;   // voluntary and involuntary context switches: its wake-ups
    double cpuSeconds = 0;
};

// Every thread of the process, by thread id.
std::map<int, ThreadCounters> threadsOf(pid_t pid);

// The whole process between two readings.
struct RestFigures {
    double wakeupsPerSecond = 0;
    double percentOfCore = 0;
};

// Prints wake-ups and CPU by thread between two readings `wall` apart, and
// gives the process's totals.
RestFigures printThreadActivity(const std::map<int, ThreadCounters>& before,
                                const std::map<int, ThreadCounters>& after, std::chrono::duration<double> wall);

}  // namespace tacta::bench
