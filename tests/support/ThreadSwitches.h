#pragma once

#include <optional>

namespace tacta::test {

// How often a thread of a process was switched out, voluntarily or not, from
// /proc/PID/task/TID/status. A thread that sleeps is switched out once per
// sleep, so the count is how often it woke. None when the thread is gone.
std::optional<long long> threadSwitches(long pid, long tid);

}  // namespace tacta::test
