#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tacta::test {

class PrivateDesktop;

// The real program (bin/tacta of the build tree) as a user runs it, on a
// private desktop, with its own data folder, logging to its standard error,
// which is gathered here. On a desktop whose compositor runs as a user of its
// own, the program runs as that user too, and its data folder becomes
// theirs. Killed when it outlives its test.
class TactaProcess {
public:
    TactaProcess(const PrivateDesktop& desktop, const QString& dataFolder);
    ~TactaProcess();
    TactaProcess(const TactaProcess&) = delete;
    TactaProcess& operator=(const TactaProcess&) = delete;

    // bin/tacta of the build tree (TACTA_BINARY_DIR).
    static QString executable();
    // Runs another copy, an installed one, instead.
    void setExecutable(const QString& program) { m_executable = program; }
    QProcessEnvironment& environment() { return m_environment; }
    // The program's arguments (none by default).
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }
    const QProcessEnvironment& environment() const { return m_environment; }
    // The test's own ASAN_OPTIONS, leak checks included, for a program that
    // draws without GL: whatever it leaks by its exit is its own.
    void keepLeakChecks();

    // Starts the program, through `wrapper` (a command and its arguments that
    // end by running the program) when given, and waits until it plays keys.
    bool start(const QStringList& wrapper = {});
    // Only starts the program, waiting for nothing it logs.
    bool launch(const QStringList& wrapper = {});
    // Waits until the program has logged `text` since the last such wait.
    bool waitForLog(const QByteArray& text, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Waits until all it logged so far passes `seen`; false when it ended or time ran out first.
    bool waitForOutput(const std::function<bool(const QByteArray&)>& seen,
                       std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Every line logged so far.
    const QByteArray& output() const { return m_output; }
    // Reads what is logged without waiting.
    void readLog();
    qint64 pid() const;
    bool isRunning() const;
    // SIGKILL, as a crash or an out-of-memory kill would.
    void kill();
    // SIGTERM, as at logout; true when it ended by itself with status 0.
    bool quit();
    // Waits for the program to end by itself; true once it has.
    bool waitForExit(std::chrono::milliseconds timeout);
    QProcess::ExitStatus exitStatus() const;
    int exitCode() const;

    // Starts a second copy in the same environment, which hands over to this
    // one; its exit code, or none when it did not end within `timeout`.
    std::optional<int> startSecondCopy(std::chrono::milliseconds timeout) const;
    // Runs the program with `arguments` (as "--toggle-sound") in the same
    // environment; its exit code, or none when it did not end within `timeout`.
    std::optional<int> runCommand(const QStringList& arguments, std::chrono::milliseconds timeout) const;

private:
    void prepare(QProcess& process) const;

    QProcessEnvironment m_environment;
    // The desktop's user, when not this process's.
    std::optional<std::pair<uid_t, gid_t>> m_user;
    // The program and its resources where that user can reach them.
    std::unique_ptr<QTemporaryDir> m_programCopy;
    QString m_dataFolder;
    QString m_executable;
    QStringList m_arguments;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output;
    qsizetype m_seen = 0;
};

}  // namespace tacta::test
