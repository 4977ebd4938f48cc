#include "app/SingleInstance.h"

#include "app/CommandLine.h"

#include "platform/LocalInstance.h"
#include "platform/Log.h"
#include "platform/RelaunchScript.h"
#include "dbus/SessionBusInstance.h"

#include "tacta/Config.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace tacta {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(25);
constexpr int kHandOverAttempts = 3;

}  // namespace

SingleInstance::Options SingleInstance::Options::fromArguments(const QStringList& arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    Options options;
    options.hints = ActivationHints::fromEnvironment();
    if (line.toggleSound)
        options.request = InstanceRequest::ToggleSound;
    options.replacePid = line.replacePid;
    return options;
}

SingleInstance::SingleInstance(std::unique_ptr<InstanceChannel> guard, std::unique_ptr<InstanceChannel> alsoAt,
                               QObject* parent)
    : QObject(parent),
      m_channel(std::move(guard)),
      m_alsoAt(std::move(alsoAt)),
      m_signalProcess([](qint64 pid, int signal) { return ::kill(pid_t(pid), signal) == 0; })
{
    listen(*m_channel);
}

void SingleInstance::listen(InstanceChannel& channel)
{
    connect(&channel, &InstanceChannel::requestReceived, this, [this, &channel](InstanceRequest request) {
        if (request == InstanceRequest::ToggleSound)
            Q_EMIT toggleSoundRequested();
        else
            Q_EMIT activateRequested(channel.receivedHints());
    });
}

SingleInstance::~SingleInstance() = default;

std::unique_ptr<InstanceChannel> SingleInstance::localChannel()
{
    return std::make_unique<LocalInstance>(LocalInstance::defaultDirectory(), QString::fromLatin1(config::kAppId));
}

std::unique_ptr<InstanceChannel> SingleInstance::busChannel()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    return std::make_unique<SessionBusInstance>(bus, QString::fromLatin1(config::kAppId));
}

void SingleInstance::setSignalProcess(SignalProcess signalProcess)
{
    m_signalProcess = std::move(signalProcess);
}

SingleInstance::Reach SingleInstance::reach(InstanceChannel& channel, const Options& options, Asker asker)
{
    // The claim is atomic: of copies started together exactly one owns the
    // name and every other one hands over to it, so one always stays.
    std::optional<qint64> unanswering;  // an owner that did not answer in time
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        switch (asker == Asker::Start ? channel.claim() : channel.look()) {
        case InstanceChannel::Claim::Owned:
            return Reach::Free;
        case InstanceChannel::Claim::Failed:
            return Reach::Failed;
        case InstanceChannel::Claim::HeldByStranger:
            return Reach::Stranger;
        case InstanceChannel::Claim::HeldByOther:
            break;
        }
        const std::optional<qint64> owner = channel.ownerPid();
        // It still holds the name, hung: asking again would not help.
        if (unanswering && owner == unanswering)
            return Reach::NoAnswer;
        if (asker == Asker::Start && options.replacePid && owner == options.replacePid
            && owner != qint64(::getpid())) {
            // The copy this one replaces outlived the relaunch script's wait:
            // end it rather than hand over to it and leave nothing working.
            if (endReplacedCopy(channel, *owner, options.replaceGrace))
                return Reach::Free;
        }
        if (asker == Asker::Start)
            qCWarning(lcApp, "Another Tacta is already running; handing over to it");
        channel.setOutgoingHints(options.hints);
        if (channel.send(options.request, options.answerTimeout))
            return Reach::Delivered;
        // The owner may have quit between our claim and the call: claim again.
        unanswering = owner;
    }
    return Reach::NoAnswer;
}

SingleInstance::Reach SingleInstance::reachRunningCopy(const Options& options, Asker asker)
{
    const Reach atGuard = reach(*m_channel, options, asker);
    if (atGuard == Reach::Failed && asker == Asker::Start && fallBackToAlsoAt())
        return reach(*m_channel, options, asker);
    if ((atGuard != Reach::Free && atGuard != Reach::Failed) || !m_alsoAt)
        return atGuard;
    // A copy of this user's in the bus name runs too, with a lock elsewhere
    // (another runtime folder, or none): it is the running copy.
    if (asker == Asker::Start)
        listen(*m_alsoAt);
    const Reach atBus = reach(*m_alsoAt, options, asker);
    if (atBus == Reach::Stranger && asker == Asker::Start) {
        qCWarning(lcApp, "The session bus name of Tacta is held by another user's program; "
                         "later copies reach this one through the runtime folder");
        m_alsoAt->claimWhenFree();
        return Reach::Free;
    }
    if (atBus == Reach::Free || atBus == Reach::Failed)
        return atGuard == Reach::Free || atBus == Reach::Free ? Reach::Free : Reach::Failed;
    return atBus;
}

SingleInstance::HandOver SingleInstance::handOverToRunningCopy(const Options& options)
{
    switch (reachRunningCopy(options, Asker::Start)) {
    case Reach::Delivered:
        return HandOver::HandedOver;
    case Reach::NoAnswer:
        return HandOver::NoAnswer;
    case Reach::Stranger:
        qCWarning(lcApp, "The session bus name of Tacta is held by another user's program; "
                         "running without handing over to it");
        break;
    case Reach::Free:
    case Reach::Failed:
        break;
    }
    return HandOver::Run;
}

bool SingleInstance::fallBackToAlsoAt()
{
    if (!m_alsoAt)
        return false;
    qCWarning(lcApp, "The lock of Tacta in the runtime folder cannot be had; the session bus name decides instead");
    m_channel = std::move(m_alsoAt);
    listen(*m_channel);
    return true;
}

SingleInstance::Delivery SingleInstance::sendToRunningCopy(const Options& options)
{
    // Only looks: nothing it takes outlives this object, and it never becomes
    // the running copy.
    switch (reachRunningCopy(options, Asker::Toggle)) {
    case Reach::Delivered:
        return Delivery::Delivered;
    case Reach::NoAnswer:
        return Delivery::NoAnswer;
    case Reach::Stranger:
        qCWarning(lcApp, "The session bus name of Tacta is held by another user's program; "
                         "not handing the request over to it");
        return Delivery::NotRunning;
    case Reach::Free:
        return Delivery::NotRunning;
    case Reach::Failed:
        break;
    }
    return Delivery::NoWay;
}

QString SingleInstance::noAnswerLine(const QString& program)
{
    return QStringLiteral("%1: Tacta is running but did not answer\n").arg(program);
}

bool SingleInstance::endReplacedCopy(InstanceChannel& channel, qint64 pid, std::chrono::milliseconds grace)
{
    qCWarning(lcApp) << "Ending the copy this one replaces, pid" << pid;
    if (m_signalProcess(pid, SIGTERM) && claimWithin(channel, grace))
        return true;
    if (m_signalProcess(pid, SIGKILL) && claimWithin(channel, grace))
        return true;
    return claimWithin(channel, std::chrono::milliseconds(0));
}

bool SingleInstance::claimWithin(InstanceChannel& channel, std::chrono::milliseconds wait)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (channel.claim() == InstanceChannel::Claim::Owned)
            return true;
        if (clock.elapsed() >= wait.count())
            return false;
        QThread::msleep(kPollInterval.count());
    }
}

bool SingleInstance::relaunch(const QString& executable, const std::optional<QString>& volumeToDetach,
                              const std::function<void()>& terminate)
{
    if (!startRelaunchScript(executable, qint64(::getpid()), volumeToDetach)) {
        qCCritical(lcApp, "Couldn't schedule the relaunch");
        return false;
    }
    terminate();
    return true;
}

void SingleInstance::relaunch(const std::optional<QString>& volumeToDetach)
{
    relaunch(QCoreApplication::applicationFilePath(), volumeToDetach, [] { QCoreApplication::quit(); });
}

}  // namespace tacta
