/*
 * Raises a thread's priority in steps and records why each better step was refused. raise() first
 * caps real-time CPU time, then tries the kernel and after it RealtimeKit for a real-time
 * priority; if the thread is still unchanged, it tries a nice level through the same two. Each
 * refusal is appended to the grant, which describeGrant turns into the log line.
 */
#include "platform/ThreadPriority.h"

#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QUuid>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace tacta {

namespace {

const QString kService = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
// Applies to each call. raise() makes at most five, so it waits about ten seconds for replies at
// worst.
constexpr int kCallTimeoutMs = 2000;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Sets RLIMIT_RTTIME to at most `limit` (never raises it). True when a finite
// limit no larger than `limit` holds afterwards.
bool limitRealtimeCpu(std::chrono::microseconds limit, QString& why)
{
    rlimit current{};
    if (::getrlimit(RLIMIT_RTTIME, &current) != 0) {
        why = QStringLiteral("real-time CPU limit unknown: ") + errnoText(errno);
        return false;
    }
    const rlim_t wanted = rlim_t(limit.count());
    // Starts from the present limits so that a tighter one survives. With a wanted value of
    // 200000, a soft limit of 50000 under an unlimited hard one stays at 50000, and only the hard
    // limit drops to 200000.
    rlimit next = current;
    if (next.rlim_max == RLIM_INFINITY || next.rlim_max > wanted)
        next.rlim_max = wanted;
    // The soft limit may not exceed the hard one, or setrlimit fails with EINVAL.
    if (next.rlim_cur == RLIM_INFINITY || next.rlim_cur > next.rlim_max)
        next.rlim_cur = next.rlim_max;
    if (next.rlim_cur == current.rlim_cur && next.rlim_max == current.rlim_max)
        return true;
    if (::setrlimit(RLIMIT_RTTIME, &next) != 0) {
        why = QStringLiteral("real-time CPU limit not set: ") + errnoText(errno);
        return false;
    }
    return true;
}

// RealtimeKit's side of the steps, on one bus connection.
class RealtimeKit {
public:
    explicit RealtimeKit(QDBusConnection bus) : m_bus(std::move(bus)) {}

    // Reads one property with a blocking call. A timeout or a missing service arrives as an error
    // message, not as a reply, and gives none with the reason in `why`.
    std::optional<qlonglong> property(const QString& name, QString& why)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get.setArguments({kService, name});
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, kCallTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            why = QStringLiteral("RealtimeKit: ") + reply.errorMessage();
            return std::nullopt;
        }
        bool ok = false;
        // Properties.Get wraps its result in a variant, which has to be unpacked first; toLongLong
        // then takes 32-bit and 64-bit integers alike.
        const qlonglong value = reply.arguments().first().value<QDBusVariant>().variant().toLongLong(&ok);
        if (!ok) {
            why = QStringLiteral("RealtimeKit: no ") + name;
            return std::nullopt;
        }
        return value;
    }

    bool call(const QString& method, const QVariantList& arguments, QString& why)
    {
        // RealtimeKit's interface has the same name as its service, hence kService twice.
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kService, method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, kCallTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        why = QStringLiteral("RealtimeKit: ") + (reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
        return false;
    }

private:
    QDBusConnection m_bus;
};

void note(QString& refused, const QString& why)
{
    if (!refused.isEmpty())
        refused += QStringLiteral("; ");
    refused += why;
}

}  // namespace

int kernelThreadId()
{
    return int(::syscall(SYS_gettid));
}

QString describeThreadPolicy(int threadId)
{
    const int policy = ::sched_getscheduler(threadId);
    if (policy < 0)
        return {};
    sched_param param{};
    ::sched_getparam(threadId, &param);
    // The kernel reports the reset-on-fork flag as a bit in the policy. raise() sets that bit, so
    // without the mask a thread it made SCHED_FIFO would match no case.
    switch (policy & ~SCHED_RESET_ON_FORK) {
    case SCHED_FIFO:
        return QStringLiteral("SCHED_FIFO %1").arg(param.sched_priority);
    case SCHED_RR:
        return QStringLiteral("SCHED_RR %1").arg(param.sched_priority);
    default: {
        // -1 is a valid nice level as well as the error result, so errno is cleared first and
        // alone tells the two apart.
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, id_t(threadId));
        const QString name = (policy & ~SCHED_RESET_ON_FORK) == SCHED_BATCH  ? QStringLiteral("SCHED_BATCH")
                             : (policy & ~SCHED_RESET_ON_FORK) == SCHED_IDLE ? QStringLiteral("SCHED_IDLE")
                                                                             : QStringLiteral("SCHED_OTHER");
        return errno ? name : QStringLiteral("%1 nice %2").arg(name).arg(nice);
    }
    }
}

QString describeGrant(const QString& threadName, const PriorityGrant& grant)
{
    switch (grant.kind) {
    case PriorityGrant::Kind::realtime:
        return QStringLiteral("%1 runs real-time (priority %2, %3)").arg(threadName).arg(grant.level).arg(grant.via);
    case PriorityGrant::Kind::niced:
        return QStringLiteral("%1 runs at nice %2 (%3); no real-time: %4")
            .arg(threadName)
            .arg(grant.level)
            .arg(grant.via, grant.refused);
    case PriorityGrant::Kind::unchanged:
        break;
    }
    return QStringLiteral("%1 runs at normal priority: %2").arg(threadName, grant.refused);
}

SystemThreadPriority::SystemThreadPriority(QString systemBusAddress)
    : m_busAddress(std::move(systemBusAddress))
{
    // A random name gives each object a private connection, so closing one cannot cut off another.
    // With no address the name stays empty, and the destructor leaves the shared system bus
    // connection alone.
    if (!m_busAddress.isEmpty())
        m_connectionName = QStringLiteral("tacta-rtkit-") + QUuid::createUuid().toString(QUuid::Id128);
}

SystemThreadPriority::~SystemThreadPriority()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

PriorityGrant SystemThreadPriority::raise(int threadId, const QString& threadName)
{
    PriorityGrant grant;
    QString why;
    std::optional<RealtimeKit> rtkit;
    // Connects on first use, so a thread that the kernel raises directly never touches the bus;
    // later steps reuse the connection.
    auto kit = [&]() -> RealtimeKit& {
        if (!rtkit)
            rtkit.emplace(m_busAddress.isEmpty() ? QDBusConnection::systemBus()
                                                 : QDBusConnection::connectToBus(m_busAddress, m_connectionName));
        return *rtkit;
    };

    // The limit comes before any real-time request, so the thread is not real-time without it for
    // a moment. If it cannot be set, both real-time steps are skipped and only nice levels remain.
    if (limitRealtimeCpu(kRealtimeCpuLimit, why)) {
        sched_param param{};
        param.sched_priority = kRealtimePriority;
        // With reset on fork, threads and processes started by this thread begin at normal
        // priority instead of inheriting its own.
        if (::sched_setscheduler(threadId, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0) {
            grant = {PriorityGrant::Kind::realtime, kRealtimePriority, QStringLiteral("sched_setscheduler"), {}};
        } else {
            note(grant.refused, QStringLiteral("sched_setscheduler: ") + errnoText(errno));
            // RealtimeKit insists on its own ceiling for the limit and the priority.
            const auto rttimeMax = kit().property(QStringLiteral("RTTimeUSecMax"), why);
            // Asked only when the first property was read; otherwise `why` still holds the reason
            // that one failed.
            const auto maxPriority = rttimeMax ? kit().property(QStringLiteral("MaxRealtimePriority"), why) : std::nullopt;
            // The smaller value wins: a ceiling of 20 gives 3, a ceiling of 2 gives 2. Zero stands
            // for no answer.
            const int priority = maxPriority ? int(std::min<qlonglong>(*maxPriority, kRealtimePriority)) : 0;
            if (!maxPriority) {
                note(grant.refused, why);
            } else if (priority < 1) {
                note(grant.refused, QStringLiteral("RealtimeKit allows no real-time priority"));
            } else if (!limitRealtimeCpu(std::chrono::microseconds(*rttimeMax), why)) {
                note(grant.refused, why);
            } else if (kit().call(QStringLiteral("MakeThreadRealtime"), {qulonglong(threadId), uint(priority)}, why)) {
                grant.kind = PriorityGrant::Kind::realtime;
                grant.level = priority;
                grant.via = QStringLiteral("RealtimeKit");
            } else {
                note(grant.refused, why);
            }
        }
    } else {
        note(grant.refused, why);
    }

    if (grant.kind == PriorityGrant::Kind::unchanged) {
        // On Linux a thread id given here changes that thread alone, not the whole process.
        if (::setpriority(PRIO_PROCESS, id_t(threadId), kNiceLevel) == 0) {
            grant.kind = PriorityGrant::Kind::niced;
            grant.level = kNiceLevel;
            grant.via = QStringLiteral("setpriority");
        } else {
            note(grant.refused, QStringLiteral("setpriority: ") + errnoText(errno));
            const auto minNice = kit().property(QStringLiteral("MinNiceLevel"), why);
            // Lower nice means higher priority, so the larger value is the one both sides accept:
            // a minimum of -15 gives -10, a minimum of -5 gives -5. Zero or more would be no
            // raise.
            const int nice = minNice ? int(std::max<qlonglong>(*minNice, kNiceLevel)) : 0;
            if (!minNice) {
                note(grant.refused, why);
            } else if (nice >= 0) {
                note(grant.refused, QStringLiteral("RealtimeKit allows no higher priority"));
            } else if (kit().call(QStringLiteral("MakeThreadHighPriority"), {qulonglong(threadId), nice}, why)) {
                grant.kind = PriorityGrant::Kind::niced;
                grant.level = nice;
                grant.via = QStringLiteral("RealtimeKit");
            } else {
                note(grant.refused, why);
            }
        }
    }

    const QString line = describeGrant(threadName, grant);
    // Anything short of real-time is logged as a warning, with the reasons in the line.
    if (grant.kind == PriorityGrant::Kind::realtime)
        qCInfo(lcAudio, "%s", qUtf8Printable(line));
    else
        qCWarning(lcAudio, "%s", qUtf8Printable(line));
    return grant;
}

ThreadPriority& systemThreadPriority()
{
    static SystemThreadPriority priority;
    return priority;
}

}  // namespace tacta
