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

namespace {

// A channel that answers from a script and records what was asked of it.
class ScriptedChannel final : public InstanceChannel {
public:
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
    bool send(InstanceRequest request, std::chrono::milliseconds) override
    {
        sent.push_back(request);
        if (sentLog)
            sentLog->push_back(request);
        return delivers;
    }

    std::deque<Claim> claimAnswers;
    Claim lastClaim = Claim::HeldByOther;
    std::optional<qint64> owner;
    bool delivers = true;
    int claims = 0;
    std::vector<InstanceRequest> sent;
    // Also records there: for a channel that is gone by the time the test looks.
    std::vector<InstanceRequest>* sentLog = nullptr;
};

struct Fixture {
    Fixture()
    {
        auto owned = std::make_unique<ScriptedChannel>();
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
    EXPECT_FALSE(f.instance->handOverToRunningCopy(options()));
    EXPECT_TRUE(f.channel->sent.empty());
}

TEST(HandOverRules, WithoutAGuardTheLaunchGoesOn)
{
    Fixture f;
    f.channel->claimAnswers = {Claim::Failed};
    EXPECT_FALSE(f.instance->handOverToRunningCopy(options()));
}

TEST(HandOverRules, ALaterCopySendsItsRequestLogsAndQuits)
{
    Fixture f;
    f.channel->owner = 500;
    tacta::test::LogCapture log;
    SingleInstance::Options o = options();
    o.request = InstanceRequest::ToggleSound;
    EXPECT_TRUE(f.instance->handOverToRunningCopy(o));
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
    SingleInstance::Options o = options(500);
    o.hints.activationToken = QStringLiteral("token-of-this-start");
    EXPECT_FALSE(f.instance->handOverToRunningCopy(o)) << "this copy runs as the first one";
    EXPECT_TRUE(f.channel->sent.empty()) << "nothing, and no token, went to the stranger";
    EXPECT_TRUE(f.signals_.empty()) << "another user's process is not ours to end";
    EXPECT_TRUE(log.contains(QStringLiteral("The session bus name of Tacta is held by another user's program; "
                                            "running without handing over to it")));
}

TEST(HandOverRules, ACopyThatDoesNotAnswerStillMeansQuit)
{
    Fixture f;
    f.channel->owner = 500;
    f.channel->delivers = false;
    EXPECT_TRUE(f.instance->handOverToRunningCopy(options()));
    EXPECT_EQ(f.channel->sent.size(), 1u);
}

TEST(HandOverRules, WhenTheOwnerQuitWhileWeCalledThisCopyTakesOver)
{
    Fixture f;
    f.channel->delivers = false;
    f.channel->claimAnswers = {Claim::HeldByOther, Claim::Owned};
    EXPECT_FALSE(f.instance->handOverToRunningCopy(options()));
    EXPECT_EQ(f.channel->claims, 2);
}

TEST(HandOverRules, TheReplacedCopyIsEndedWithSigtermWhenItObeys)
{
    Fixture f;
    f.channel->owner = 4242;
    EXPECT_FALSE(f.instance->handOverToRunningCopy(options(4242)));
    EXPECT_EQ(f.signals_, (std::vector<std::pair<qint64, int>>{{4242, SIGTERM}}));
    EXPECT_TRUE(f.channel->sent.empty());
}

TEST(HandOverRules, AReplacedCopyThatIgnoresSigtermGetsSigkill)
{
    Fixture f;
    f.obeysTerm = false;
    f.channel->owner = 4242;
    EXPECT_FALSE(f.instance->handOverToRunningCopy(options(4242)));
    EXPECT_EQ(f.signals_, (std::vector<std::pair<qint64, int>>{{4242, SIGTERM}, {4242, SIGKILL}}));
}

TEST(HandOverRules, OnlyTheNamedProcessIsEverEnded)
{
    for (std::optional<qint64> owner : {std::optional<qint64>(500), std::optional<qint64>(), std::optional<qint64>(::getpid())}) {
        Fixture f;
        f.channel->owner = owner;
        const qint64 replace = owner == ::getpid() ? ::getpid() : 4242;
        EXPECT_TRUE(f.instance->handOverToRunningCopy(options(replace)));
        EXPECT_TRUE(f.signals_.empty());
    }
}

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

// Another user's program in the bus name: the copies of this user meet in
// the runtime folder instead, and the stranger hears nothing.
TEST(HandOverRules, ANameHeldByAnotherUserSendsTheCopiesToTheFallback)
{
    const struct {
        const char* name;
        std::deque<Claim> fallbackClaims;
        bool handsOver;
        std::vector<InstanceRequest> sentOnFallback;
    } cases[] = {
        {"the first copy holds the lock", {Claim::Owned}, false, {}},
        {"a later copy hands over through it", {Claim::HeldByOther}, true, {InstanceRequest::ToggleSound}},
        {"no lock to be had: the launch goes on", {Claim::Failed}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bus = std::make_unique<ScriptedChannel>();
        auto local = std::make_unique<ScriptedChannel>();
        std::vector<InstanceRequest> sentToStranger;
        bus->sentLog = &sentToStranger;
        ScriptedChannel* localChannel = local.get();
        bus->claimAnswers = {Claim::HeldByStranger};
        bus->lastClaim = Claim::HeldByStranger;
        bus->owner = 500;
        local->claimAnswers = c.fallbackClaims;
        local->owner = 700;
        SingleInstance instance(std::move(bus), std::move(local));
        int toggles = 0;
        QObject::connect(&instance, &SingleInstance::toggleSoundRequested, [&] { ++toggles; });
        tacta::test::LogCapture log;
        SingleInstance::Options o = options(500);
        o.request = InstanceRequest::ToggleSound;
        o.hints.activationToken = QStringLiteral("token-of-this-start");
        EXPECT_EQ(instance.handOverToRunningCopy(o), c.handsOver);
        EXPECT_TRUE(sentToStranger.empty()) << "nothing went to the stranger";
        EXPECT_EQ(localChannel->sent, c.sentOnFallback);
        EXPECT_TRUE(log.contains(QStringLiteral("The session bus name of Tacta is held by another user's program; "
                                                "handing over through the runtime folder instead")));
        if (!c.handsOver) {
            // The copy that runs hears the later ones on the fallback.
            Q_EMIT localChannel->requestReceived(InstanceRequest::ToggleSound);
            EXPECT_EQ(toggles, 1);
        }
    }
}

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

TEST(InstanceRequests, NamesOnTheWire)
{
    EXPECT_EQ(tacta::requestName(InstanceRequest::Activate), "Activate");
    EXPECT_EQ(tacta::requestName(InstanceRequest::ToggleSound), "ToggleSound");
    EXPECT_EQ(tacta::requestFromName("ToggleSound"), InstanceRequest::ToggleSound);
    EXPECT_EQ(tacta::requestFromName("activate"), std::nullopt);
    EXPECT_EQ(tacta::requestFromName("Quit"), std::nullopt);
}

}  // namespace
