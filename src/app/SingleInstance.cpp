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

bool SingleInstance::handOverToRunningCopy(const Options& options)
{
    // The claim is atomic: of copies started together exactly one owns the
    // guard and every other one hands over to it, so one always stays.
    std::optional<qint64> unanswering;  // an owner that did not answer in time
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        switch (m_channel->claim()) {
        case InstanceChannel::Claim::Owned:
            becomeRunningCopy();
            return false;
        case InstanceChannel::Claim::Failed:
            if (fallBackToAlsoAt()) {
                unanswering.reset();
                --attempt;
                continue;
            }
            return false;
        case InstanceChannel::Claim::HeldByStranger:
            qCWarning(lcApp, "The session bus name of Tacta is held by another user's program; "
                             "running without handing over to it");
            return false;
        case InstanceChannel::Claim::HeldByOther:
            break;
        }
        const std::optional<qint64> owner = m_channel->ownerPid();
        // It still holds the guard, hung: asking again would not help.
        if (unanswering && owner == unanswering)
            return true;
        if (options.replacePid && owner == options.replacePid && owner != qint64(::getpid())) {
            // The copy this one replaces outlived the relaunch script's wait:
            // end it rather than hand over to it and leave nothing working.
            if (endReplacedCopy(*owner, options.replaceGrace)) {
                becomeRunningCopy();
                return false;
            }
        }
        qCWarning(lcApp, "Another Tacta is already running; handing over to it");
        m_channel->setOutgoingHints(options.hints);
        if (m_channel->send(options.request, options.answerTimeout))
            return true;
        // The owner may have quit between our claim and the call: claim again.
        unanswering = owner;
    }
    return true;
}

void SingleInstance::becomeRunningCopy()
{
    if (!m_alsoAt)
        return;
    listen(*m_alsoAt);
    switch (m_alsoAt->claim()) {
    case InstanceChannel::Claim::Owned:
    case InstanceChannel::Claim::Failed:
        return;
    case InstanceChannel::Claim::HeldByStranger:
        qCWarning(lcApp, "The session bus name of Tacta is held by another user's program; "
                         "later copies reach this one through the runtime folder");
        break;
    case InstanceChannel::Claim::HeldByOther:
        break;
    }
    m_alsoAt->claimWhenFree();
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
    // Claiming is how a running copy is told apart from none, atomically; a copy
    // that starts meanwhile and finds the name held by this one claims again
    // once this one is gone.
    std::optional<qint64> unanswering;
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        switch (m_channel->claim()) {
        case InstanceChannel::Claim::Owned:
            return Delivery::NotRunning;
        case InstanceChannel::Claim::Failed:
            if (fallBackToAlsoAt()) {
                unanswering.reset();
                --attempt;
                continue;
            }
            return Delivery::NoAnswer;
        case InstanceChannel::Claim::HeldByStranger:
            qCWarning(lcApp, "The session bus name of Tacta is held by another user's program; "
                             "not handing the request over to it");
            return Delivery::NotRunning;
        case InstanceChannel::Claim::HeldByOther:
            break;
        }
        const std::optional<qint64> owner = m_channel->ownerPid();
        if (unanswering && owner == unanswering)
            return Delivery::NoAnswer;
        m_channel->setOutgoingHints(options.hints);
        if (m_channel->send(options.request, options.answerTimeout))
            return Delivery::Delivered;
        // The owner may have quit between our claim and the call: claim again.
        unanswering = owner;
    }
    return Delivery::NoAnswer;
}

bool SingleInstance::endReplacedCopy(qint64 pid, std::chrono::milliseconds grace)
{
    qCWarning(lcApp) << "Ending the copy this one replaces, pid" << pid;
    if (m_signalProcess(pid, SIGTERM) && claimWithin(grace))
        return true;
    if (m_signalProcess(pid, SIGKILL) && claimWithin(grace))
        return true;
    return claimWithin(std::chrono::milliseconds(0));
}

bool SingleInstance::claimWithin(std::chrono::milliseconds wait)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (m_channel->claim() == InstanceChannel::Claim::Owned)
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
