#pragma once

#include "engine/AudioOutput.h"

#include <QString>

#include <memory>

namespace tacta {

class Clock;
class Mixer;

// The real output: one float32 stereo 48 kHz playback stream on the PulseAudio
// server (PULSE_SERVER or the session's), rendered by our Mixer on the
// threaded mainloop's thread ("tacta-pulse"). The audio thread reaches the
// render side only through the command ring, atomics and an eventfd wake-up.
class PulseOutput final : public AudioOutput {
public:
    // Any thread. Nothing connects until the first start().
    explicit PulseOutput(const Clock& clock);
    ~PulseOutput() override;

    State state() const override;
    void start() override;
    void pause() override;
    void stopRendering() override;
    void reset() override;
    QString failureReason() const override;
    void setDevice(const QString& sinkName) override;
    void setBufferFrames(uint32_t frames) override;
    void setVolume(float volume) override;
    bool send(const VoiceCommand& command) override;
    uint64_t renderedSequence() const override;
    std::optional<std::chrono::nanoseconds> lastRenderTime() const override;
    uint64_t lateCycleCount() const override;
    uint64_t drainLateCycleNotes(const std::function<void(const LateCycleNote&)>& f) override;

    // Any thread. Every time the server said the stream ran dry, a late cycle of ours or not.
    uint64_t underflowCount() const;
    // Any thread. Name of the sink the stream plays on (empty when none).
    QString currentSink() const;
    // Any thread. The kernel's id of the render thread; 0 when it never started.
    int renderThreadId() const override;
    // Any thread. Monotonic time of the last render that took commands in.
    std::optional<std::chrono::nanoseconds> lastCommandTakenAt() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace tacta
