#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace tacta::test {

// What a running process uses, read from /proc.
struct ProcessUsage {
    std::int64_t residentKiB = 0;
    std::chrono::duration<double> cpu{0};  // user and system time so far

    // None once the process is gone.
    static std::optional<ProcessUsage> of(pid_t pid);
};

// CPU share (1.0 = one core busy) between two readings taken `wall` apart.
double cpuShare(const ProcessUsage& before, const ProcessUsage& after, std::chrono::duration<double> wall);

}  // namespace tacta::test
