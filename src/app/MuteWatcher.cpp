#include "app/MuteWatcher.h"

#include "app/AppState.h"
#include "adapters/pulse/AudioDevices.h"
#include "platform/FrontmostApp.h"
#include "tacta/Config.h"

namespace tacta {

MuteWatcher::MuteWatcher(AudioDevices& devices, FrontmostApp* front, QString ownAppId, QObject* parent)
    : QObject(parent)
    , m_devices(devices)
    , m_front(front)
    , m_ownAppId(std::move(ownAppId))
{
}

MuteWatcher::MuteWatcher(AudioDevices& devices, FrontmostApp* front, QObject* parent)
    : MuteWatcher(devices, front, QString::fromLatin1(config::kAppId), parent)
{
}

void MuteWatcher::start(AppState& state)
{
    m_state = &state;
    if (m_front) {
        connect(m_front, &FrontmostApp::activated, this, [this] {
            if (m_front)
                setFrontmostApp(m_front->current());
        });
        setFrontmostApp(m_front->current());
    }
    QPointer<MuteWatcher> self(this);
    // The subscription reports new, gone and default devices and every start
    // or end of a recording, so it stands for the per-device listeners too.
    m_devices.addSystemListeners([self] {
        if (self)
            self->refreshDevices();
    });
    // Our own recording starts and ends without a device change to report it.
    connect(&state, &AppState::isRecordingOwnSoundChanged, this, &MuteWatcher::checkCall);
    refreshDevices();
    m_callCheck.setInterval(kCallPollMs);
    m_callCheck.setTimerType(Qt::CoarseTimer);
    connect(&m_callCheck, &QTimer::timeout, this, &MuteWatcher::pollCall);
    // The poll only serves muting on a call: off, it would wake a program at rest for nothing.
    connect(&state, &AppState::muteOnCallChanged, this, &MuteWatcher::followCallSetting);
    followCallSetting();
}

void MuteWatcher::followCallSetting()
{
    if (m_state && m_state->muteOnCall()) {
        if (!m_callCheck.isActive())
            m_callCheck.start();
    } else {
        m_callCheck.stop();
    }
}

void MuteWatcher::setFrontmostApp(const std::optional<QString>& id)
{
    if (!m_state)
        return;
    if (id == m_ownAppId || (!id && !m_state->frontAppBundleId()))
        return;
    m_state->setFrontAppBundleId(id);
}

void MuteWatcher::refreshDevices()
{
    checkCall();
    if (!m_state)
        return;
    const std::vector<OutputDevice> devices = m_devices.outputDevices();
    m_state->setOutputDevices(QList<OutputDevice>(devices.begin(), devices.end()));
}

void MuteWatcher::checkCall()
{
    if (!m_state)
        return;
    const bool inUse = m_devices.microphoneInUse() && !m_state->isRecordingOwnSound();
    m_state->setMicInUse(inUse);
}

void MuteWatcher::pollCall()
{
    if (m_state && m_state->muteOnCall())
        checkCall();
}

}  // namespace tacta
