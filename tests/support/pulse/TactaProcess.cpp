#include "TactaProcess.h"

#include "support/PrivateSessionBus.h"
#include "PulseServer.h"
#include "support/XvfbServer.h"

#include <QDeadlineTimer>

#include <csignal>

#include <sys/prctl.h>

namespace tacta::test {

TactaProcess::TactaProcess(const XvfbServer& x, const PulseServer& pulse, const PrivateSessionBus& bus,
                           QString dataFolder)
    : TactaProcess(pulse, bus, std::move(dataFolder))
{
    m_environment.insert("DISPLAY", x.display());
    m_environment.insert("XDG_SESSION_TYPE", "x11");
    m_environment.insert("QT_QPA_PLATFORM", "xcb");
}

TactaProcess::TactaProcess(const PulseServer& pulse, const PrivateSessionBus& bus, QString dataFolder)
    : m_environment(pulse.environment())
{
    m_environment.remove("DISPLAY");
    m_environment.remove("WAYLAND_DISPLAY");
    m_environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    m_environment.insert("CLAVION_SUPPORT_DIR", dataFolder);
    m_environment.insert("XDG_CONFIG_HOME", dataFolder + "/config");
    m_environment.insert("TACTA_LOG_STDERR", "1");
    // The real program on X loads GL drivers that are gone again before the leak check
    // runs, so their allocations cannot be told apart; the in-process tests check leaks.
    m_environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    // Mesa's shader cache thread runs at nice 19; at exit the sanitizer's teardown of
    // that thread can then take longer than a quit may on a busy machine.
    m_environment.insert("MESA_SHADER_CACHE_DISABLE", "true");
}

TactaProcess::~TactaProcess()
{
    if (isRunning())
        kill();
}

QString TactaProcess::executable()
{
    return qEnvironmentVariable("TACTA_BINARY_DIR") + "/bin/tacta";
}

bool TactaProcess::start(const QStringList& wrapper)
{
    if (!launch(wrapper))
        return false;
    // Generous: a sanitized build on a busy machine can take long to load its packs.
    return waitForLog("Key listener started", std::chrono::seconds(120))
           && (m_output.contains("Built key table") || waitForLog("Built key table", std::chrono::seconds(120)));
}

bool TactaProcess::launch(const QStringList& wrapper)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(m_environment);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // Nothing outlives a crashed test.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QStringList command = wrapper;
    command << executable();
    m_process->start(command.takeFirst(), command);
    return m_process->waitForStarted(10000);
}

void TactaProcess::readLog()
{
    if (m_process)
        m_output += m_process->readAll();
}

bool TactaProcess::waitForLog(const QByteArray& text, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        readLog();
        const qsizetype at = m_output.indexOf(text, m_seen);
        if (at >= 0) {
            m_seen = at + text.size();
            return true;
        }
        if (deadline.hasExpired() || !isRunning())
            return false;
        m_process->waitForReadyRead(100);
    }
}

qint64 TactaProcess::pid() const
{
    return m_process ? m_process->processId() : 0;
}

bool TactaProcess::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void TactaProcess::kill()
{
    if (!isRunning())
        return;
    ::kill(pid_t(m_process->processId()), SIGKILL);
    m_process->waitForFinished(30000);
    readLog();
}

bool TactaProcess::quit()
{
    if (!isRunning())
        return false;
    ::kill(pid_t(m_process->processId()), SIGTERM);
    const bool ended = m_process->waitForFinished(30000);
    readLog();
    return ended && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

}  // namespace tacta::test
