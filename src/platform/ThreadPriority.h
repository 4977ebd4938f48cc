#pragma once

#include <QString>

#include <chrono>

namespace tacta {

// Kernel id (gettid) of the calling thread.
int kernelThreadId();

// What a thread of this process runs at now: "SCHED_FIFO 3", "SCHED_RR 3",
// "SCHED_OTHER nice -10"; empty when the thread is gone.
QString describeThreadPolicy(int threadId);

// What a thread on the key path got.
struct PriorityGrant {
    enum class Kind { realtime, niced, unchanged };
    Kind kind = Kind::unchanged;
    int level = 0;    // real-time priority, or nice level
    QString via;      // "sched_setscheduler", "RealtimeKit", "setpriority"
    QString refused;  // why the better steps were refused, "; "-separated
};

// Raises a thread of this process so a busy machine does not delay it.
class ThreadPriority {
public:
    virtual ~ThreadPriority() = default;
    // Any thread, once per thread. May wait on the system bus (bounded).
    virtual PriorityGrant raise(int threadId, const QString& threadName) = 0;
};

// Asks the kernel directly, then RealtimeKit, for a low real-time priority
// (SCHED_FIFO, reset on fork); when both refuse, a higher nice level the same
// two ways. Logs once per thread what was granted. The process's real-time
// CPU limit (RLIMIT_RTTIME) is set first: a real-time thread that spins is
// killed rather than freeze the desktop, and RealtimeKit requires the limit.
class SystemThreadPriority final : public ThreadPriority {
public:
    static constexpr int kRealtimePriority = 3;  // under a sound server's own threads
    static constexpr int kNiceLevel = -10;
    static constexpr std::chrono::microseconds kRealtimeCpuLimit{200'000};

    // `systemBusAddress` empty: the system bus (DBUS_SYSTEM_BUS_ADDRESS or the default).
    explicit SystemThreadPriority(QString systemBusAddress = {});
    ~SystemThreadPriority() override;

    PriorityGrant raise(int threadId, const QString& threadName) override;

private:
    QString m_busAddress;
    QString m_connectionName;
};

// The process-wide one, on the system bus.
ThreadPriority& systemThreadPriority();

// The log line for a grant, e.g. "tacta-pulse runs real-time (SCHED_FIFO 3, sched_setscheduler)".
QString describeGrant(const QString& threadName, const PriorityGrant& grant);

}  // namespace tacta
