#pragma once

#include "platform/AudioCapture.h"
#include "platform/Scheduler.h"
#include "usersounds/SampleCollector.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace tacta {

class Clock;

// Records at most five seconds from the microphone for a new user sound,
// keeps a level meter going and hands the mono samples with their rate to a
// finish action. Main thread only, apart from the collector.
class Recorder final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY statusChanged)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QVariant problem READ problemVariant NOTIFY problemChanged)

public:
    // Starting: waiting for the microphone to open; a second start is refused.
    enum class Status { Idle, Starting, Recording, Denied };
    Q_ENUM(Status)

    using Finish = std::function<void(std::vector<float> samples, double sampleRate)>;
    // Told when our own recording starts and ends (the mute watcher ignores it).
    using RecordingFlag = std::function<void(bool)>;

    static constexpr double kMaxSeconds = SampleCollector::kCapacitySeconds;
    static constexpr std::chrono::nanoseconds kMeterStep{1'000'000'000 / 30};

    static inline const QString kNoMicrophone =
        QStringLiteral("No microphone found. Connect one, or import a sound file instead.");
    static inline const QString kStartFailed =
        QStringLiteral("The microphone couldn't be started. Is another app using it exclusively?");
    static inline const QString kMuted =
        QStringLiteral("The microphone is muted. Unmute it in the sound settings, or import a sound file instead.");

    Recorder(AudioCapture& capture, Clock& clock, Scheduler& scheduler, QObject* parent = nullptr);
    ~Recorder() override;

    void setRecordingFlag(RecordingFlag flag) { m_recordingFlag = std::move(flag); }

    // Opens the microphone and records into the collector; the outcome shows
    // in status and problem. Does nothing while starting or recording.
    void start(Finish finish);
    // Ends a running recording and calls the finish action once; does nothing
    // unless recording.
    Q_INVOKABLE void stop();
    // The meter step: elapsed time, level, and the stop at five seconds.
    void tick();
    // Denied back to idle; nothing in any other state.
    Q_INVOKABLE void dismissDenied();
    // The desktop's sound settings, where input access and devices are set.
    Q_INVOKABLE bool openMicrophoneSettings() const;

    Status status() const { return m_status; }
    bool isRecording() const { return m_status == Status::Recording; }
    float level() const { return m_level; }
    double elapsed() const { return m_elapsed; }
    const std::optional<QString>& problem() const { return m_problem; }
    QVariant problemVariant() const;
    SampleCollector& collector() { return m_collector; }

Q_SIGNALS:
    void statusChanged();
    void levelChanged();
    void elapsedChanged();
    void problemChanged();

private:
    void started(const AudioCapture::Outcome& outcome, Status before);
    void armMeter();
    void setStatus(Status status);
    void setLevel(float level);
    void setElapsed(double elapsed);
    void setProblem(const std::optional<QString>& problem);

    AudioCapture& m_capture;
    Clock& m_clock;
    Scheduler& m_scheduler;
    SampleCollector m_collector;
    RecordingFlag m_recordingFlag;
    Finish m_finish;
    ScheduledTask m_meter;
    std::chrono::nanoseconds m_startTime{0};
    Status m_status = Status::Idle;
    float m_level = 0;
    double m_elapsed = 0;
    std::optional<QString> m_problem;
};

}  // namespace tacta
