#include "platform/ThreadPriority.h"

#include "support/LogCapture.h"
#include "support/PrivateSessionBus.h"
#include "support/SystemBusMock.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>

#include <gtest/gtest.h>

#include <ostream>

#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <thread>

namespace tacta {
namespace {

const QString kRtkit = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString kRtkitPath = QStringLiteral("/org/freedesktop/RealtimeKit1");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

// How the fake answers each of the two requests.
enum class Answer { grant, refuse };

struct FakeSetup {
    int maxRealtimePriority = 20;
    int minNiceLevel = -15;
    qlonglong rttimeMax = 200000;
    Answer realtime = Answer::grant;
    Answer highPriority = Answer::grant;
};

// A fake RealtimeKit (python3-dbusmock) on a private bus standing in for the
// system bus: answers as told and records every call.
class FakeRealtimeKit {
public:
    FakeRealtimeKit(const test::PrivateSessionBus& bus, const FakeSetup& setup)
        : m_control(bus.connect(QStringLiteral("rtkit-control"))),
          m_mock(bus, m_control, kRtkit, {kRtkit, kRtkitPath, kRtkit})
    {
        m_ready = m_mock.isReady();
        if (!m_ready)
            return;
        const QVariantMap properties{
            {QStringLiteral("MaxRealtimePriority"), setup.maxRealtimePriority},
            {QStringLiteral("MinNiceLevel"), setup.minNiceLevel},
            {QStringLiteral("RTTimeUSecMax"), setup.rttimeMax},
        };
        m_ready = mock(QStringLiteral("AddProperties"), {kRtkit, properties})
                  && mock(QStringLiteral("AddMethod"), {kRtkit, QStringLiteral("MakeThreadRealtime"),
                                                        QStringLiteral("tu"), QString(), code(setup.realtime)})
                  && mock(QStringLiteral("AddMethod"), {kRtkit, QStringLiteral("MakeThreadHighPriority"),
                                                        QStringLiteral("ti"), QString(), code(setup.highPriority)});
    }
    bool isReady() const { return m_ready; }

    // The arguments of each call of `method`, in order.
    std::vector<QVariantList> calls(const QString& method)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kRtkit, kRtkitPath, kMock, QStringLiteral("GetMethodCalls"));
        message.setArguments({method});
        const QDBusMessage reply = m_control.call(message, QDBus::Block, 5000);
        std::vector<QVariantList> out;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            ADD_FAILURE() << "the fake did not answer: " << reply.errorMessage().toStdString();
            return out;
        }
        const QDBusArgument array = reply.arguments().first().value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            qulonglong when = 0;
            QVariantList arguments;
            array.beginStructure();
            array >> when >> arguments;
            array.endStructure();
            out.push_back(arguments);
        }
        array.endArray();
        return out;
    }

private:
    static QString code(Answer answer)
    {
        return answer == Answer::grant
                   ? QString()
                   : QStringLiteral("raise dbus.exceptions.DBusException('Operation not permitted', "
                                    "name='org.freedesktop.DBus.Error.AccessDenied')");
    }
    bool mock(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kRtkit, kRtkitPath, kMock, method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_control.call(message, QDBus::Block, 5000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method.toStdString() << ": "
                                                            << reply.errorMessage().toStdString();
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    QDBusConnection m_control;
    test::SystemBusMock m_mock;
    bool m_ready = false;
};

// What the kernel allows the raising thread on its own.
struct Allowance {
    bool niceCapability = true;  // CAP_SYS_NICE kept in the thread's effective set
    rlim_t realtimeLimit = 0;    // soft RLIMIT_RTPRIO for the run
    rlim_t niceLimit = 0;        // soft RLIMIT_NICE for the run (20 - lowest nice)
};

bool hasNiceCapability()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return data[CAP_TO_INDEX(CAP_SYS_NICE)].effective & CAP_TO_MASK(CAP_SYS_NICE);
}

// Capabilities belong to a thread: only the calling thread loses it.
bool dropNiceCapabilityOfThisThread()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[CAP_TO_INDEX(CAP_SYS_NICE)].effective &= ~CAP_TO_MASK(CAP_SYS_NICE);
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Sets a soft limit for the life of the object (the hard one stays).
class SoftLimit {
public:
    SoftLimit(int resource, rlim_t value) : m_resource(resource)
    {
        ::getrlimit(m_resource, &m_saved);
        rlimit next = m_saved;
        next.rlim_cur = std::min(value, m_saved.rlim_max);
        m_set = ::setrlimit(m_resource, &next) == 0 && next.rlim_cur == value;
    }
    ~SoftLimit() { ::setrlimit(m_resource, &m_saved); }
    bool isSet() const { return m_set; }

private:
    int m_resource;
    rlimit m_saved{};
    bool m_set = false;
};

struct Raised {
    PriorityGrant grant;
    int threadId = 0;
    QString policy;  // of the thread right after, as the kernel reports it
    bool resetOnFork = false;
};

// Raises a new thread from itself, under `allowance`.
std::optional<Raised> raiseNewThread(ThreadPriority& priority, const Allowance& allowance)
{
    SoftLimit rtprio(RLIMIT_RTPRIO, allowance.realtimeLimit);
    SoftLimit nice(RLIMIT_NICE, allowance.niceLimit);
    if (!rtprio.isSet() || !nice.isSet())
        return std::nullopt;
    std::optional<Raised> out;
    std::thread([&] {
        if (!allowance.niceCapability && !dropNiceCapabilityOfThisThread())
            return;
        Raised r;
        r.threadId = kernelThreadId();
        r.grant = priority.raise(r.threadId, QStringLiteral("tacta-test"));
        r.policy = describeThreadPolicy(r.threadId);
        r.resetOnFork = (::sched_getscheduler(0) & SCHED_RESET_ON_FORK) != 0;
        out = r;
    }).join();
    return out;
}

using Kind = PriorityGrant::Kind;

struct Case {
    const char* name;
    Allowance allowance;
    std::optional<FakeSetup> rtkit;  // none: no RealtimeKit on the bus
    Kind kind;
    int level;
    const char* via;
    const char* policy;  // nullptr: SCHED_OTHER at the run's own nice level
    int realtimeCalls;
    int highPriorityCalls;
    const char* logLine;  // what the one log line starts with
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const Allowance kRefused{false, 0, 0};

// A thread left as it started: the suite may itself run under nice.
QString atOwnNice(int more = 0)
{
    errno = 0;
    const int own = ::getpriority(PRIO_PROCESS, 0);
    return QStringLiteral("SCHED_OTHER nice %1").arg(errno == 0 ? std::min(own + more, 19) : more);
}

const Case kCases[] = {
    {"kernel allows real-time", {true, 0, 0}, FakeSetup{}, Kind::realtime, 3, "sched_setscheduler", "SCHED_FIFO 3", 0,
     0, "audio/tacta-test runs real-time (priority 3, sched_setscheduler)"},
    {"RealtimeKit grants real-time", kRefused, FakeSetup{}, Kind::realtime, 3, "RealtimeKit", nullptr, 1,
     0, "audio/tacta-test runs real-time (priority 3, RealtimeKit)"},
    {"RealtimeKit's ceiling is kept", kRefused, FakeSetup{1, -15, 200000, Answer::grant, Answer::grant}, Kind::realtime,
     1, "RealtimeKit", nullptr, 1, 0, "audio/tacta-test runs real-time (priority 1, RealtimeKit)"},
    {"RealtimeKit allows no real-time", kRefused, FakeSetup{0, -15, 200000, Answer::grant, Answer::grant}, Kind::niced,
     -10, "RealtimeKit", nullptr, 0, 1, "audio/tacta-test runs at nice -10 (RealtimeKit); no real-time:"},
    {"RealtimeKit refuses real-time, grants nice", kRefused,
     FakeSetup{20, -15, 200000, Answer::refuse, Answer::grant}, Kind::niced, -10, "RealtimeKit", nullptr, 1,
     1, "audio/tacta-test runs at nice -10 (RealtimeKit); no real-time:"},
    {"RealtimeKit's nice floor is kept", kRefused, FakeSetup{20, -5, 200000, Answer::refuse, Answer::grant},
     Kind::niced, -5, "RealtimeKit", nullptr, 1, 1,
     "audio/tacta-test runs at nice -5 (RealtimeKit); no real-time:"},
    {"everything refused", kRefused, FakeSetup{20, -15, 200000, Answer::refuse, Answer::refuse}, Kind::unchanged, 0, "",
     nullptr, 1, 1, "audio/tacta-test runs at normal priority: sched_setscheduler:"},
    {"no RealtimeKit", kRefused, std::nullopt, Kind::unchanged, 0, "", nullptr, 0, 0,
     "audio/tacta-test runs at normal priority: sched_setscheduler:"},
};

class ThreadPriorityTest : public testing::TestWithParam<Case> {};

TEST_P(ThreadPriorityTest, AsksInTurnAndLogsWhatWasGranted)
{
    const Case& c = GetParam();
    if (c.allowance.niceCapability && !hasNiceCapability())
        GTEST_SKIP() << "needs CAP_SYS_NICE (root)";
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    std::optional<FakeRealtimeKit> rtkit;
    if (c.rtkit) {
        rtkit.emplace(bus, *c.rtkit);
        ASSERT_TRUE(rtkit->isReady()) << "python3-dbusmock did not come up";
    }
    SystemThreadPriority priority(bus.address());

    test::LogCapture log;
    const auto raised = raiseNewThread(priority, c.allowance);
    ASSERT_TRUE(raised) << "could not set up the thread's limits";

    EXPECT_EQ(raised->grant.kind, c.kind);
    EXPECT_EQ(raised->grant.level, c.level);
    EXPECT_EQ(raised->grant.via, QString::fromLatin1(c.via));
    // The fake only answers; the thread is what the kernel made of it.
    EXPECT_EQ(raised->policy, c.policy ? QString::fromLatin1(c.policy) : atOwnNice());
    if (c.kind == Kind::realtime && raised->grant.via == QLatin1String("sched_setscheduler")) {
        EXPECT_TRUE(raised->resetOnFork) << "children of a real-time thread must not inherit it";
    }

    const QStringList lines = log.lines().filter(QStringLiteral("tacta-test"));
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.first().startsWith(QString::fromLatin1(c.logLine))) << lines.first().toStdString();

    if (rtkit) {
        const auto realtime = rtkit->calls(QStringLiteral("MakeThreadRealtime"));
        ASSERT_EQ(int(realtime.size()), c.realtimeCalls);
        for (const QVariantList& call : realtime) {
            ASSERT_EQ(call.size(), 2);
            EXPECT_EQ(call[0].toULongLong(), qulonglong(raised->threadId));
            EXPECT_EQ(call[1].toInt(), std::min(c.rtkit->maxRealtimePriority, SystemThreadPriority::kRealtimePriority));
        }
        const auto high = rtkit->calls(QStringLiteral("MakeThreadHighPriority"));
        ASSERT_EQ(int(high.size()), c.highPriorityCalls);
        for (const QVariantList& call : high) {
            ASSERT_EQ(call.size(), 2);
            EXPECT_EQ(call[0].toULongLong(), qulonglong(raised->threadId));
            EXPECT_EQ(call[1].toInt(), std::max(c.rtkit->minNiceLevel, SystemThreadPriority::kNiceLevel));
        }
    }

    // Any real-time request leaves a finite CPU limit, as RealtimeKit demands.
    if (c.realtimeCalls > 0 || c.kind == Kind::realtime) {
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_RTTIME, &limit), 0);
        EXPECT_NE(limit.rlim_max, RLIM_INFINITY);
        EXPECT_LE(limit.rlim_max, rlim_t(SystemThreadPriority::kRealtimeCpuLimit.count()));
        EXPECT_LE(limit.rlim_cur, limit.rlim_max);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ThreadPriorityTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(ThreadPolicyDescription, ReadsTheKernelsView)
{
    // A thread's policy and nice level, set here without any of the code under test.
    std::optional<QString> normal, niced, fifo;
    int self = 0;
    std::thread([&] {
        self = kernelThreadId();
        normal = describeThreadPolicy(self);
        errno = 0;
        const int own = ::getpriority(PRIO_PROCESS, 0);
        if (errno == 0 && ::setpriority(PRIO_PROCESS, id_t(self), std::min(own + 5, 19)) == 0)
            niced = describeThreadPolicy(self);
        sched_param param{};
        param.sched_priority = 2;
        if (hasNiceCapability() && ::sched_setscheduler(0, SCHED_FIFO, &param) == 0)
            fifo = describeThreadPolicy(self);
    }).join();
    EXPECT_EQ(normal, atOwnNice());
    EXPECT_EQ(niced, atOwnNice(5));
    if (hasNiceCapability()) {
        EXPECT_EQ(fifo, QStringLiteral("SCHED_FIFO 2"));
    }
    EXPECT_EQ(describeThreadPolicy(self), QString()) << "the thread has ended";
}

}  // namespace
}  // namespace tacta
