#include "platform/ThreadBusyTime.h"

#include <fcntl.h>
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

std::optional<std::chrono::nanoseconds> ThreadBusyTime::read() const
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
    return std::chrono::nanoseconds(running + waiting);
}

}  // namespace tacta
