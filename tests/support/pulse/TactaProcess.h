#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace tacta::test {

class PrivateSessionBus;
class PulseServer;
class XvfbServer;

// The real program (bin/tacta of the build tree) as a user runs it, on a
// private X server, sound server and session bus, with its own data folder,
// logging to its standard error, which is gathered here.
class TactaProcess {
public:
    TactaProcess(const XvfbServer& x, const PulseServer& pulse, const PrivateSessionBus& bus, QString dataFolder);
    // With no display named: the caller names one in environment().
    TactaProcess(const PulseServer& pulse, const PrivateSessionBus& bus, QString dataFolder);
    ~TactaProcess();
    TactaProcess(const TactaProcess&) = delete;
    TactaProcess& operator=(const TactaProcess&) = delete;

    static QString executable();
    QProcessEnvironment& environment() { return m_environment; }

    // Starts the program, through `wrapper` (a command and its arguments that
    // end by running the program) when given, and waits until it plays keys.
    bool start(const QStringList& wrapper = {});
    // Only starts the program, waiting for nothing it logs.
    bool launch(const QStringList& wrapper = {});
    // Waits until the program has logged `text` since the last such wait.
    bool waitForLog(const QByteArray& text, std::chrono::milliseconds timeout = std::chrono::seconds(60));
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

private:
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output;
    qsizetype m_seen = 0;
};

}  // namespace tacta::test
