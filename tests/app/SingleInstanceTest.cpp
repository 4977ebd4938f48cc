/*
 * Checks how a starting copy decides between running, handing its request to a copy that already
 * runs, and ending that copy first. The tests put ScriptedChannel objects in place of the real
 * lock and bus name, let SingleInstance claim them, and then look at the outcome, the requests
 * sent and the signals raised. Claims, requests and signals are all in memory, so no second
 * process is needed. The last two tests cover the input side: reading options from the command
 * line and turning request names into values.
 */
#include "app/SingleInstance.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <unistd.h>

using tacta::InstanceChannel;
using tacta::InstanceRequest;
using tacta::SingleInstance;
using Claim = InstanceChannel::Claim;
using Outcome = SingleInstance::HandOver;

namespace {

// A channel that answers from a script and records what was asked of it.
class ScriptedChannel final : public InstanceChannel {
public:
    // Plays the scripted answers in order, then repeats the last one for good. With {HeldByOther,
    // Owned} the calls return HeldByOther, Owned, Owned and so on. Code that claims in a loop
    // therefore never runs out of answers.
    Claim claim() override
    {
        ++claims;
        if (claimAnswers.empty())
            return lastClaim;
        lastClaim = claimAnswers.front();
        claimAnswers.pop_front();
        return lastClaim;
    }
    std::optional<qint64> ownerPid() const override { return owner; }
    // Records the request even when delivers is false, so a test can tell a failed attempt from no
    // attempt. The timeout is ignored: a failure comes back at once.
    bool send(InstanceRequest request, std::chrono::milliseconds) override
    {
        sent.push_back(request);
        if (sentLog)
            sentLog->push_back(request);
        return delivers;
    }
    // Only counted. The channel does not become Owned by itself later; a test that wants that has
    // to change the script.
    void claimWhenFree() override { ++waitsForFree; }

    std::deque<Claim> claimAnswers;
    // The answer while nothing is scripted, so a test that sets no claims starts as a later copy.
    Claim lastClaim = Claim::HeldByOther;
    // Empty means the holder's process is not known, which is a different case from a known pid
    // that does not match.
    std::optional<qint64> owner;
    bool delivers = true;
    int claims = 0;
    int waitsForFree = 0;
    std::vector<InstanceRequest> sent;
    // Also records there: for a channel that is gone by the time the test looks.
    std::vector<InstanceRequest>* sentLog = nullptr;
};

// One SingleInstance over a single scripted channel, with signals recorded instead of sent. The
// signal callback keeps a pointer to this object, so a Fixture has to stay where it was built and
// must not be moved.
struct Fixture {
    Fixture()
    {
        auto owned = std::make_unique<ScriptedChannel>();
        // Taken before the move below, which empties `owned`. The instance owns the channel from
        // then on, and this pointer is only good while the instance keeps it.
        channel = owned.get();
        instance = std::make_unique<SingleInstance>(std::move(owned));
        instance->setSignalProcess([this](qint64 pid, int signal) {
            signals_.push_back({pid, signal});
            // A copy that obeys lets go of the name on SIGTERM.
            if (obeysTerm || signal == SIGKILL)
                channel->claimAnswers = {Claim::Owned};
            return true;
        });
    }

    ScriptedChannel* channel;
    std::unique_ptr<SingleInstance> instance;
    std::vector<std::pair<qint64, int>> signals_;
    bool obeysTerm = true;
};

// Names no process to replace unless a pid is given, so a plain options() can only run or hand
// over. Tests set the request and the hints on the returned value.
SingleInstance::Options options(std::optional<qint64> replacePid = std::nullopt)
{
    SingleInstance::Options o;
    o.replacePid = replacePid;
    o.replaceGrace = std::chrono::milliseconds(50);
    return o;
}

TEST(HandOverRules, TheFirstCopyGoesOn)
{
    Fixture f;
    f.channel->claimAnswers = {Claim::Owned};
    EXPECT_EQ(f.instance->handOverToRunningCopy(options()), Outcome::Run);
    EXPECT_TRUE(f.channel->sent.empty());
}

// A failed claim does not tell whether a copy runs. The start goes on in that case rather than
// quitting and perhaps leaving no copy at all.
TEST(HandOverRules, WithoutAGuardTheLaunchGoesOn)
{
    Fixture f;
    f.channel->claimAnswers = {Claim::Failed};
    EXPECT_EQ(f.instance->handOverToRunningCopy(options()), Outcome::Run);
}

// No claim is scripted, so the channel answers HeldByOther. The owner's pid is known here, yet
// without a replacePid it must not lead to a signal.
TEST(HandOverRules, ALaterCopySendsItsRequestLogsAndQuits)
{
    Fixture f;
    f.channel->owner = 500;
    tacta::test::LogCapture log;
    SingleInstance::Options o = options();
    o.request = InstanceRequest::ToggleSound;
    EXPECT_EQ(f.instance->handOverToRunningCopy(o), Outcome::HandedOver);
    EXPECT_EQ(f.channel->sent, std::vector<InstanceRequest>{InstanceRequest::ToggleSound});
    EXPECT_TRUE(log.contains(QStringLiteral("Another Tacta is already running; handing over to it")));
    EXPECT_TRUE(f.signals_.empty());
}

TEST(HandOverRules, ANameHeldByAnotherUserIsNeverHandedOverTo)
{
    Fixture f;
    f.channel->owner = 500;
    f.channel->claimAnswers = {Claim::HeldByStranger};
    tacta::test::LogCapture log;
    // The pid to replace equals the owner's pid, which would be enough to end a copy of this
    // user's. HeldByStranger has to win over that match.
    SingleInstance::Options o = options(500);
    o.hints.activationToken = QStringLiteral("token-of-this-start");
    EXPECT_EQ(f.instance->handOverToRunningCopy(o), Outcome::Run) << "this copy runs as the first one";
    EXPECT_TRUE(f.channel->sent.empty()) << "nothing, and no token, went to the stranger";
    EXPECT_TRUE(f.signals_.empty()) << "another user's process is not ours to end";
    EXPECT_TRUE(log.contains(QStringLiteral("The session bus name of Tacta is held by another user's program; "
                                            "running without handing over to it")));
}

// The name stays HeldByOther after the failed send, so the holder is still there and this start
// must not run beside it. One entry in `sent` shows that the request is not tried again.
TEST(HandOverRules, ACopyThatDoesNotAnswerStillMeansQuit)
{
    Fixture f;
    f.channel->owner = 500;
    f.channel->delivers = false;
    EXPECT_EQ(f.instance->handOverToRunningCopy(options()), Outcome::NoAnswer);
    EXPECT_EQ(f.channel->sent.size(), 1u);
}

TEST(HandOverRules, WhenTheOwnerQuitWhileWeCalledThisCopyTakesOver)
{
    Fixture f;
    f.channel->delivers = false;
    // The first claim finds a holder, the send to it fails, and the second claim gets the name.
    // Without that second look the start would end with NoAnswer although no copy is left.
    f.channel->claimAnswers = {Claim::HeldByOther, Claim::Owned};
    EXPECT_EQ(f.instance->handOverToRunningCopy(options()), Outcome::Run);
    EXPECT_EQ(f.channel->claims, 2);
}

// The owner matches replacePid, so SIGTERM goes out; the fixture's callback then scripts Owned,
// and the next claim succeeds. Nothing is sent, since the old copy is replaced and not asked.
TEST(HandOverRules, TheReplacedCopyIsEndedWithSigtermWhenItObeys)
{
    Fixture f;
    f.channel->owner = 4242;
    EXPECT_EQ(f.instance->handOverToRunningCopy(options(4242)), Outcome::Run);
    EXPECT_EQ(f.signals_, (std::vector<std::pair<qint64, int>>{{4242, SIGTERM}}));
    EXPECT_TRUE(f.channel->sent.empty());
}

TEST(HandOverRules, AReplacedCopyThatIgnoresSigtermGetsSigkill)
{
    Fixture f;
    // SIGTERM now leaves the claim at HeldByOther, and only SIGKILL frees the name. The order of
    // the two signals is part of what is checked.
    f.obeysTerm = false;
    f.channel->owner = 4242;
    EXPECT_EQ(f.instance->handOverToRunningCopy(options(4242)), Outcome::Run);
    EXPECT_EQ(f.signals_, (std::vector<std::pair<qint64, int>>{{4242, SIGTERM}, {4242, SIGKILL}}));
}

TEST(HandOverRules, OnlyTheNamedProcessIsEverEnded)
{
    // Three owners that must not be signalled: 500 while 4242 is to be replaced, an unknown one,
    // and this very process even though it is the one named. All three fall back to an ordinary
    // hand-over.
    for (std::optional<qint64> owner : {std::optional<qint64>(500), std::optional<qint64>(), std::optional<qint64>(::getpid())}) {
        Fixture f;
        f.channel->owner = owner;
        // An empty owner compares unequal to any pid, so it takes the 4242 branch.
        const qint64 replace = owner == ::getpid() ? ::getpid() : 4242;
        EXPECT_EQ(f.instance->handOverToRunningCopy(options(replace)), Outcome::HandedOver);
        EXPECT_TRUE(f.signals_.empty());
    }
}

// No event loop runs here, so the counts are right only if the instance passes a request on during
// the emit itself.
TEST(HandOverRules, RequestsOnTheRunningCopyBecomeSignals)
{
    Fixture f;
    int activations = 0;
    int toggles = 0;
    QObject::connect(f.instance.get(), &SingleInstance::activateRequested, [&] { ++activations; });
    QObject::connect(f.instance.get(), &SingleInstance::toggleSoundRequested, [&] { ++toggles; });
    Q_EMIT f.channel->requestReceived(InstanceRequest::Activate);
    Q_EMIT f.channel->requestReceived(InstanceRequest::ToggleSound);
    Q_EMIT f.channel->requestReceived(InstanceRequest::ToggleSound);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(toggles, 2);
}

// The lock in the runtime folder decides which copy runs among those that
// share the folder; a copy of this user's in the bus name runs with another
// lock, and is handed over to. Without the lock the bus name decides, and
// another user's program in it is never handed over to.
TEST(HandOverRules, TheLockDecidesAndTheBusNameOnlyReachesTheRunningCopy)
{
    using R = InstanceRequest;
    using H = SingleInstance::HandOver;
    // The two claims are the input and the rest is expected. With the lock HeldByOther, busClaims
    // is 0: the bus name is not even tried. waitsForFree is 1 only where the lock is ours and a
    // stranger has the bus name.
    const struct {
        const char* name;
        Claim lock;
        Claim bus;
        H handOver;
        std::vector<R> sentOnLock;
        std::vector<R> sentOnBus;
        int busClaims;
        int waitsForFree;
        bool busDelivers = true;
    } cases[] = {
        {"the first copy holds both", Claim::Owned, Claim::Owned, H::Run, {}, {}, 1, 0},
        {"the first copy, a stranger in the bus name", Claim::Owned, Claim::HeldByStranger, H::Run, {}, {}, 1, 1},
        {"a copy with another lock holds the bus name", Claim::Owned, Claim::HeldByOther, H::HandedOver, {},
         {R::ToggleSound}, 1, 0},
        {"a copy with another lock holds the bus name and does not answer", Claim::Owned, Claim::HeldByOther,
         H::NoAnswer, {}, {R::ToggleSound}, 2, 0, false},
        {"a later copy while the bus name is free", Claim::HeldByOther, Claim::Owned, H::HandedOver, {R::ToggleSound}, {}, 0, 0},
        {"a later copy, a stranger in the bus name", Claim::HeldByOther, Claim::HeldByStranger, H::HandedOver,
         {R::ToggleSound}, {}, 0, 0},
        {"no lock: the bus name decides", Claim::Failed, Claim::HeldByOther, H::HandedOver, {}, {R::ToggleSound}, 1, 0},
        {"no lock, the bus name free", Claim::Failed, Claim::Owned, H::Run, {}, {}, 1, 0},
        {"no lock, a stranger in the bus name", Claim::Failed, Claim::HeldByStranger, H::Run, {}, {}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lock = std::make_unique<ScriptedChannel>();
        auto bus = std::make_unique<ScriptedChannel>();
        // Declared before the instance that takes the channel, so it is destroyed after it and the
        // channel's pointer to it stays good.
        std::vector<InstanceRequest> sentOnBus;
        bus->sentLog = &sentOnBus;
        ScriptedChannel* lockChannel = lock.get();
        ScriptedChannel* busChannel = bus.get();
        // Set as the standing answer, not as a script, so repeated claims agree. In the row that
        // does not answer, both bus claims give HeldByOther and the result is NoAnswer.
        lock->lastClaim = c.lock;
        lock->owner = 700;
        bus->lastClaim = c.bus;
        bus->owner = 500;
        bus->delivers = c.busDelivers;
        SingleInstance instance(std::move(lock), std::move(bus));
        int toggles = 0;
        QObject::connect(&instance, &SingleInstance::toggleSoundRequested, [&] { ++toggles; });
        // No signal callback is set on this instance, so these options must stay without a
        // replacePid.
        SingleInstance::Options o = options();
        o.request = InstanceRequest::ToggleSound;
        o.hints.activationToken = QStringLiteral("token-of-this-start");
        EXPECT_EQ(instance.handOverToRunningCopy(o), c.handOver);
        EXPECT_EQ(sentOnBus, c.sentOnBus);
        EXPECT_EQ(busChannel->claims, c.busClaims);
        EXPECT_EQ(busChannel->waitsForFree, c.waitsForFree);
        // After a failed lock the channel's pointer is not read, so the test does not depend on
        // the instance keeping that channel. sentOnLock is not checked in those rows.
        if (c.lock != Claim::Failed) {
            EXPECT_EQ(lockChannel->sent, c.sentOnLock);
        }
        if (c.handOver == H::Run && c.lock == Claim::Owned) {
            // The running copy hears later copies on the lock and the desktop on the bus name.
            Q_EMIT lockChannel->requestReceived(InstanceRequest::ToggleSound);
            Q_EMIT busChannel->requestReceived(InstanceRequest::ToggleSound);
            EXPECT_EQ(toggles, 2);
        }
    }
}

// sendToRunningCopy takes the same claims but never makes this process the running copy. Owning
// both gives NotRunning, where handOverToRunningCopy would give Run. NoWay is kept for both claims
// failing; a failed lock with a stranger in the bus name is still NotRunning.
TEST(HandOverRules, OnlyARunningCopyIsSentToAndTheLockDecidesWhichRuns)
{
    const struct {
        const char* name;
        Claim lock;
        Claim bus;
        SingleInstance::Delivery delivery;
        bool onLock;
        bool onBus;
    } cases[] = {
        {"none runs, a stranger just let the bus name go", Claim::Owned, Claim::Owned, SingleInstance::Delivery::NotRunning, false, false},
        {"one runs, the bus name free", Claim::HeldByOther, Claim::Owned, SingleInstance::Delivery::Delivered, true, false},
        {"no lock: the bus name's holder", Claim::Failed, Claim::HeldByOther, SingleInstance::Delivery::Delivered, false, true},
        {"no lock, a stranger in the bus name", Claim::Failed, Claim::HeldByStranger, SingleInstance::Delivery::NotRunning, false, false},
        {"a copy with another lock holds the bus name", Claim::Owned, Claim::HeldByOther, SingleInstance::Delivery::Delivered, false, true},
        {"neither a lock nor a bus to look in", Claim::Failed, Claim::Failed, SingleInstance::Delivery::NoWay, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lock = std::make_unique<ScriptedChannel>();
        auto bus = std::make_unique<ScriptedChannel>();
        std::vector<InstanceRequest> sentOnLock;
        std::vector<InstanceRequest> sentOnBus;
        lock->sentLog = &sentOnLock;
        bus->sentLog = &sentOnBus;
        lock->lastClaim = c.lock;
        bus->lastClaim = c.bus;
        SingleInstance instance(std::move(lock), std::move(bus));
        SingleInstance::Options o = options();
        o.request = InstanceRequest::ToggleSound;
        EXPECT_EQ(instance.sendToRunningCopy(o), c.delivery);
        // Only whether something was sent is compared, not which request or how often.
        EXPECT_EQ(!sentOnLock.empty(), c.onLock);
        EXPECT_EQ(!sentOnBus.empty(), c.onBus);
    }
}

// The first argument is skipped as the program's name. A pid that is missing, negative or not
// decimal counts as none: 0x1092 is 4242 in hexadecimal and is still refused. Letting -1 through
// would matter, as kill() takes it to mean every process the caller may signal.
TEST(HandOverOptions, FromTheCommandLine)
{
    struct Case {
        QStringList arguments;
        InstanceRequest request;
        std::optional<qint64> replacePid;
    };
    const std::vector<Case> cases = {
        {{"tacta"}, InstanceRequest::Activate, std::nullopt},
        {{"tacta", "--toggle-sound"}, InstanceRequest::ToggleSound, std::nullopt},
        {{"tacta", "--replace-pid", "4242"}, InstanceRequest::Activate, 4242},
        {{"tacta", "--replace-pid", "0x1092"}, InstanceRequest::Activate, std::nullopt},
        {{"tacta", "--replace-pid", "-1"}, InstanceRequest::Activate, std::nullopt},
        {{"tacta", "--replace-pid"}, InstanceRequest::Activate, std::nullopt},
        {{"--toggle-sound"}, InstanceRequest::Activate, std::nullopt},  // the program's own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto o = SingleInstance::Options::fromArguments(c.arguments);
        EXPECT_EQ(o.request, c.request);
        EXPECT_EQ(o.replacePid, c.replacePid);
    }
}

// These strings pass between separate processes, so changing one breaks the exchange with a copy
// that still uses the old name. Matching is case-sensitive, and an unknown name gives no request
// instead of a default one.
TEST(InstanceRequests, NamesOnTheWire)
{
    EXPECT_EQ(tacta::requestName(InstanceRequest::Activate), "Activate");
    EXPECT_EQ(tacta::requestName(InstanceRequest::ToggleSound), "ToggleSound");
    EXPECT_EQ(tacta::requestFromName("ToggleSound"), InstanceRequest::ToggleSound);
    EXPECT_EQ(tacta::requestFromName("activate"), std::nullopt);
    EXPECT_EQ(tacta::requestFromName("Quit"), std::nullopt);
}

}  // namespace
