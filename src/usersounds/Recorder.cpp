/*
 * Runs one microphone recording at a time as a small state machine: from Idle or Denied to
 * Starting, then Recording, then back to Idle. start() opens the capture, and started() takes the
 * outcome and either reports why it failed or arms a meter. The meter calls tick() about thirty
 * times a second, which ends the recording through stop() at the time limit. The capture's data
 * callback touches only the collector.
 */
#include "usersounds/Recorder.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SoundSettings.h"

#include <QPointer>

namespace tacta {

Recorder::Recorder(AudioCapture& capture, Clock& clock, Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_capture(capture), m_clock(clock), m_scheduler(scheduler)
{
}

// The capture has to be stopped here because its data callback holds a bare pointer to
// m_collector, which dies with this object. The finish action is not called, so the samples are
// dropped, but the flag is still cleared for whoever listens to it.
Recorder::~Recorder()
{
    m_meter.cancel();
    if (m_status == Status::Starting || m_status == Status::Recording)
        m_capture.stop();
    if (m_status == Status::Recording && m_recordingFlag)
        m_recordingFlag(false);
}

void Recorder::start(Finish finish)
{
    // A second press while the microphone opens would start a second capture.
    if (m_status == Status::Starting || m_status == Status::Recording)
        return;
    // Remembered for started(): when the capture fails to start, the status goes back to Idle or
    // Denied, whichever it was.
    const Status before = m_status;
    setStatus(Status::Starting);
    QPointer<Recorder> self(this);
    m_finish = std::move(finish);
    // Status and finish action are set before this call, so an outcome delivered from inside it
    // finds them in place. An outcome that arrives after the recorder is gone is dropped through
    // the QPointer.
    m_capture.start(
        [collector = &m_collector](const float* data, std::size_t frames, int channels) {
            collector->append(data, frames, channels);
        },
        [self, before](AudioCapture::Outcome outcome) {
            if (self)
                self->started(outcome, before);
        });
}

void Recorder::started(const AudioCapture::Outcome& outcome, Status before)
{
    using Failure = AudioCapture::Failure;
    if (!outcome.format && outcome.failure == Failure::Refused) {
        m_finish = nullptr;
        setStatus(Status::Denied);
        return;
    }
    setProblem(std::nullopt);
    if (!outcome.format) {
        m_finish = nullptr;
        switch (outcome.failure) {
        case Failure::NoMicrophone:
            setProblem(kNoMicrophone);
            setStatus(Status::Idle);
            return;
        case Failure::NoUsableFormat:
            qCCritical(lcAudio, "No microphone input available");
            setProblem(kNoMicrophone);
            setStatus(Status::Idle);
            return;
        case Failure::Muted:
            setProblem(kMuted);
            setStatus(Status::Idle);
            return;
        // Refused has already returned above and is listed only for the switch.
        case Failure::Refused:
        case Failure::StartFailed:
            qCCritical(lcAudio, "Recording failed to start: %s", qUtf8Printable(outcome.detail));
            setProblem(kStartFailed);
            setStatus(before);
            return;
        }
    }
    // Blocks that came before this reset found no room and were dropped.
    m_collector.reset(outcome.format->sampleRate);
    // Time runs from here and not from start(), so waiting for the microphone to open does not use
    // up the five seconds.
    m_startTime = m_clock.monotonic();
    setElapsed(0);
    setStatus(Status::Recording);
    if (m_recordingFlag)
        m_recordingFlag(true);
    armMeter();
}

void Recorder::armMeter()
{
    // Each step arms the next. When tick() has stopped the recording, the status is no longer
    // Recording and the chain ends.
    m_meter = m_scheduler.schedule(kMeterStep, this, [this] {
        tick();
        if (m_status == Status::Recording)
            armMeter();
    });
}

void Recorder::tick()
{
    if (m_status != Status::Recording)
        return;
    // Monotonic: setting the clock while recording must not end or stretch it.
    setElapsed(std::chrono::duration<double>(m_clock.monotonic() - m_startTime).count());
    setLevel(m_collector.lastLevel());
    if (m_elapsed >= kMaxSeconds)
        stop();
}

void Recorder::stop()
{
    if (m_status != Status::Recording)
        return;
    m_meter.cancel();
    m_capture.stop();
    setStatus(Status::Idle);
    setLevel(0);
    if (m_recordingFlag)
        m_recordingFlag(false);
    // No more than the time recorded: a source may deliver ahead of real
    // time (PulseAudio's sine source, some virtual devices); the newest are
    // what was heard up to the stop.
    const double recorded = std::chrono::duration<double>(m_clock.monotonic() - m_startTime).count();
    // Stopping at 2.4 s asks for 2.4 s of samples; a late meter step that stops at 5.02 s asks for
    // 5.
    SampleCollector::Taken taken = m_collector.take(std::min(recorded, kMaxSeconds));
    // Taken out of the member before the call, because the finish action may call start() again,
    // which stores a new one.
    Finish finish = std::move(m_finish);
    m_finish = nullptr;
    if (finish)
        finish(std::move(taken.samples), taken.sampleRate);
}

void Recorder::dismissDenied()
{
    if (m_status == Status::Denied)
        setStatus(Status::Idle);
}

bool Recorder::openMicrophoneSettings() const
{
    return openSoundSettings();
}

QVariant Recorder::problemVariant() const
{
    // An invalid QVariant reaches QML as undefined, so a binding can test for "no problem".
    return m_problem ? QVariant(*m_problem) : QVariant();
}

void Recorder::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void Recorder::setLevel(float level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT levelChanged();
}

void Recorder::setElapsed(double elapsed)
{
    if (m_elapsed == elapsed)
        return;
    m_elapsed = elapsed;
    Q_EMIT elapsedChanged();
}

void Recorder::setProblem(const std::optional<QString>& problem)
{
    if (m_problem == problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}

}  // namespace tacta
