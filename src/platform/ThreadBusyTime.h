#pragma once

#include <chrono>
#include <optional>

namespace tacta {

// How long one thread has been runnable in all: on a processor or waiting in
// the kernel's run queue for one (/proc/thread-self/schedstat). Opened on the
// thread it measures; read there without a lock or an allocation.
class ThreadBusyTime {
public:
    ThreadBusyTime() = default;
    ~ThreadBusyTime();
    ThreadBusyTime(const ThreadBusyTime&) = delete;
    ThreadBusyTime& operator=(const ThreadBusyTime&) = delete;

    // On the thread to measure. False when the kernel does not keep the figure.
    bool openForThisThread();
    // On the measured thread. None when it was not opened or cannot be read.
    std::optional<std::chrono::nanoseconds> read() const;

private:
    int m_fd = -1;
};

}  // namespace tacta
