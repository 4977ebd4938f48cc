#include "TactaProcess.h"

#include "PrivateDesktop.h"

#include "support/SwayServer.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>

#include <csignal>

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace tacta::test {

TactaProcess::TactaProcess(const PrivateDesktop& desktop, const QString& dataFolder)
    : m_environment(desktop.programEnvironment(dataFolder)), m_dataFolder(dataFolder), m_executable(executable())
{
    if (desktop.parts().display == PrivateDesktop::Display::Wayland && desktop.sway().uid() != ::geteuid())
        m_user = std::make_pair(desktop.sway().uid(), desktop.sway().gid());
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

void TactaProcess::keepLeakChecks()
{
    if (qEnvironmentVariableIsSet("ASAN_OPTIONS"))
        m_environment.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS"));
    else
        m_environment.remove("ASAN_OPTIONS");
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
    prepare(*m_process);
    QStringList command = wrapper;
    command << m_executable;
    m_process->start(command.takeFirst(), command);
    return m_process->waitForStarted(10000);
}

void TactaProcess::prepare(QProcess& process) const
{
    if (!m_user) {
        // Nothing outlives a crashed test.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        return;
    }
    const auto [uid, gid] = *m_user;
    // The data folder, with whatever the test put in it, becomes the user's.
    const auto own = [uid, gid](const QString& path) { return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0; };
    own(m_dataFolder);
    QDirIterator files(m_dataFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext())
        own(files.next());
    process.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(127);
        // After the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

void TactaProcess::readLog()
{
    if (m_process)
        m_output += m_process->readAll();
}

bool TactaProcess::waitForLog(const QByteArray& text, std::chrono::milliseconds timeout)
{
    qsizetype at = -1;
    if (!waitForOutput([&](const QByteArray& output) { return (at = output.indexOf(text, m_seen)) >= 0; }, timeout))
        return false;
    m_seen = at + text.size();
    return true;
}

bool TactaProcess::waitForOutput(const std::function<bool(const QByteArray&)>& seen, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        readLog();
        if (seen(m_output))
            return true;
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

bool TactaProcess::waitForExit(std::chrono::milliseconds timeout)
{
    if (!m_process)
        return false;
    const bool ended = !isRunning() || m_process->waitForFinished(int(timeout.count()));
    readLog();
    return ended;
}

QProcess::ExitStatus TactaProcess::exitStatus() const
{
    return m_process ? m_process->exitStatus() : QProcess::CrashExit;
}

int TactaProcess::exitCode() const
{
    return m_process ? m_process->exitCode() : -1;
}

std::optional<int> TactaProcess::startSecondCopy(std::chrono::milliseconds timeout) const
{
    QProcess second;
    second.setProcessEnvironment(m_environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    prepare(second);
    second.start(m_executable, {});
    if (!second.waitForFinished(int(timeout.count())))
        return std::nullopt;
    return second.exitCode();
}

}  // namespace tacta::test
