#include "platform/ThreadBusyTime.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>

namespace tacta {

ThreadBusyTime::~ThreadBusyTime()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ThreadBusyTime::openForThisThread()
{
    if (m_fd < 0)
        m_fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    return read().has_value();
}

std::optional<ThreadTimes> ThreadBusyTime::read() const
{
    if (m_fd < 0)
        return std::nullopt;
    // "<ns on a processor> <ns waiting in the run queue> <time slices>\n"
    char text[96];
    const ssize_t n = ::pread(m_fd, text, sizeof text, 0);
    if (n <= 0)
        return std::nullopt;
    const char* end = text + n;
    std::int64_t running = 0;
    std::int64_t waiting = 0;
    auto first = std::from_chars(text, end, running);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ')
        return std::nullopt;
    auto second = std::from_chars(first.ptr + 1, end, waiting);
    if (second.ec != std::errc())
        return std::nullopt;
    // The file's first figure is brought up to date only when the thread
    // leaves a processor (or at a scheduler tick), so read on the thread while
    // it runs it lags and later readings make up for it: the thread's CPU
    // clock is exact.
    timespec cpu{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
        running = std::int64_t(cpu.tv_sec) * 1'000'000'000 + cpu.tv_nsec;
    return ThreadTimes{std::chrono::nanoseconds(running), std::chrono::nanoseconds(waiting)};
}

}  // namespace tacta
