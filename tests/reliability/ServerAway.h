#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace tacta::test {

class KeyTyper;
class MonitorRecorder;
class PrivateDesktop;
class TactaProcess;

// The real program typing into a private PulseAudio that is killed and
// started again under it.
class ServerAway {
public:
    struct Cycle {
        double cpuWhileAway = 0;                 // share of one core, after the first quarter
        std::int64_t keysWhileAway = 0;
        std::optional<double> secondsToSound;    // from the server's return to the first key heard
    };

    ServerAway(PrivateDesktop& desktop, QString dataFolder);
    ~ServerAway();

    // Starts the program (key-up sounds off) and hears a key. False with the
    // reason in failure() when that does not happen.
    bool start();
    // Kills the server, types for `away`, starts the server again and types a
    // key every 100 ms until one is heard or `deadline` passed. None with the
    // reason in failure() when the server or the recording did not come back.
    std::optional<Cycle> cycle(std::chrono::milliseconds away, std::chrono::milliseconds deadline);
    // Quits the program; the keys in its statistics file, none when it did not quit cleanly.
    std::optional<std::int64_t> finish();

    std::int64_t keysTyped() const { return m_keysTyped; }
    const QString& failure() const { return m_failure; }
    const TactaProcess& app() const { return *m_app; }

private:
    bool listen();
    std::optional<std::chrono::nanoseconds> typeUntilHeard(std::chrono::milliseconds deadline);

    PrivateDesktop& m_desktop;
    QString m_folder;
    std::unique_ptr<TactaProcess> m_app;
    std::unique_ptr<KeyTyper> m_keys;
    std::unique_ptr<MonitorRecorder> m_monitor;
    std::int64_t m_keysTyped = 0;
    QString m_failure;
};

}  // namespace tacta::test
