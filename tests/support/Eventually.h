#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace tacta::test {

// Waits, generously (the machine may be busy), until `condition` holds, without
// running this thread's event loop: for conditions on other processes.
inline bool eventually(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(100);  // polling interval, not a wait for the result
    }
    return condition();
}

}  // namespace tacta::test
