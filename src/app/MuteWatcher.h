#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

namespace tacta {

class AppState;
class AudioDevices;
class FrontmostApp;

// Keeps the application state told of what outside Tacta decides whether it
// stays silent: the front application (for per-application muting) and
// whether another program uses a microphone (a call), and, while at it, the
// list of output devices. Main thread.
class MuteWatcher final : public QObject {
    Q_OBJECT
public:
    static constexpr int kCallPollMs = 2000;

    // `front` may be null (no front application known in this session).
    // `ownAppId` is this application's id: its own windows never count as front.
    MuteWatcher(AudioDevices& devices, FrontmostApp* front, QString ownAppId, QObject* parent = nullptr);
    // The same with this application's id.
    MuteWatcher(AudioDevices& devices, FrontmostApp* front, QObject* parent = nullptr);

    // Main thread, once.
    void start(AppState& state);
    // Main thread. Our own id and "none after none" keep the previous value.
    void setFrontmostApp(const std::optional<QString>& id);
    // Main thread. Devices changed: checks for a call and refreshes the output list.
    void refreshDevices();
    // Main thread. Recomputes micInUse.
    void checkCall();
    // Main thread. The polling timer's body: checks only while muting on calls.
    void pollCall();
    // Whether the polling timer runs (only while muting on calls).
    bool pollsForCalls() const { return m_callCheck.isActive(); }

private:
    // Polls for a call only while muting on calls is on.
    void followCallSetting();

    AudioDevices& m_devices;
    QPointer<FrontmostApp> m_front;
    QString m_ownAppId;
    QPointer<AppState> m_state;
    QTimer m_callCheck;
};

}  // namespace tacta
