#include "TactaProcess.h"

#include "PrivateDesktop.h"

#include "support/SwayServer.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <csignal>

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace tacta::test {

namespace {

// Whether a user who is not the owner can read `path`: every folder above it
// must let others through (a clone in root's 0700 home does not).
bool reachableByOthers(const QString& path)
{
    QFileInfo info(path);
    if (!(info.permissions() & QFile::ReadOther))
        return false;
    for (QDir dir = info.absoluteDir();; ) {
        if (!(QFileInfo(dir.absolutePath()).permissions() & QFile::ExeOther))
            return false;
        if (!dir.cdUp())
            return true;
    }
}

bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

TactaProcess::TactaProcess(const PrivateDesktop& desktop, const QString& dataFolder)
    : m_environment(desktop.programEnvironment(dataFolder)), m_dataFolder(dataFolder), m_executable(executable())
{
    if (desktop.parts().display == PrivateDesktop::Display::Wayland && desktop.sway().uid() != ::geteuid()) {
        m_user = std::make_pair(desktop.sway().uid(), desktop.sway().gid());
        // The clone may lie where that user cannot go: then the user runs a copy.
        const QString resources = m_environment.value(QStringLiteral("TACTA_RESOURCE_DIR"));
        if (!reachableByOthers(m_executable) || (!resources.isEmpty() && !reachableByOthers(resources))) {
            m_programCopy = std::make_unique<QTemporaryDir>();
            const QString folder = m_programCopy->path();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther);
            const QString program = folder + QStringLiteral("/bin/tacta");
            if (QDir().mkpath(folder + QStringLiteral("/bin")) && QFile::copy(m_executable, program))
                m_executable = program;
            if (!resources.isEmpty() && copyTree(resources, folder + QStringLiteral("/share/tacta")))
                m_environment.insert(QStringLiteral("TACTA_RESOURCE_DIR"), folder + QStringLiteral("/share/tacta"));
        }
    }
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
    command << m_executable << m_arguments;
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
    if (!m_process)
        return;
    // Also what no event loop has fetched from the pipe yet: a test that only
    // runs commands between two reads never returns to one.
    if (isRunning())
        m_process->waitForReadyRead(0);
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
    return runCommand({}, timeout);
}

std::optional<int> TactaProcess::runCommand(const QStringList& arguments, std::chrono::milliseconds timeout) const
{
    QProcess second;
    second.setProcessEnvironment(m_environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    prepare(second);
    second.start(m_executable, arguments);
    if (!second.waitForFinished(int(timeout.count()))) {
        second.kill();
        second.waitForFinished(10000);
        return std::nullopt;
    }
    return second.exitCode();
}

}  // namespace tacta::test
