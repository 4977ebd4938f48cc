#pragma once

#include <chrono>
#include <optional>

namespace tacta {

// What one thread has spent so far: on a processor (its CPU clock, exact to
// the moment of reading) and waiting in the kernel's run queue for one
// (/proc/thread-self/schedstat, brought up to date each time the thread gets
// a processor).
struct ThreadTimes {
    std::chrono::nanoseconds onProcessor{0};
    std::chrono::nanoseconds waiting{0};

    std::chrono::nanoseconds busy() const { return onProcessor + waiting; }
    ThreadTimes operator-(const ThreadTimes& earlier) const
    {
        return {onProcessor - earlier.onProcessor, waiting - earlier.waiting};
    }
};

// Reads ThreadTimes of the thread that opened it. Opened on the thread it
// measures; read there without a lock or an allocation.
class ThreadBusyTime {
public:
    ThreadBusyTime() = default;
    ~ThreadBusyTime();
    ThreadBusyTime(const ThreadBusyTime&) = delete;
    ThreadBusyTime& operator=(const ThreadBusyTime&) = delete;

    // On the thread to measure. False when the kernel does not keep the figures.
    bool openForThisThread();
    // On the measured thread. None when it was not opened or cannot be read.
    std::optional<ThreadTimes> read() const;

private:
    int m_fd = -1;
};

}  // namespace tacta
