#pragma once

#include "engine/LateCycleNotes.h"
#include "engine/VoiceCommand.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace tacta {

// The render side as the sound engine sees it: one stereo output whose mixer
// takes voice commands. PulseOutput is the real one; tests use fakes.
// Every member is called on the audio thread.
class AudioOutput {
public:
    enum class State {
        Stopped,   // no stream; start() builds one
        Starting,  // start asked for, not rendering yet; commands sent now play once it does
        Running,   // rendering
        Paused,    // stream kept but corked (idle)
        Failed,    // the last start failed; see failureReason()
        Lost,      // it rendered, then the server or the sink went away
    };

    virtual ~AudioOutput() = default;

    // Audio thread.
    virtual State state() const = 0;
    // Audio thread. Lock-free and allocation-free: asks for rendering (resume
    // or connect). Commands sent meanwhile are played by the first render.
    virtual void start() = 0;
    // Audio thread. Lock-free: stops rendering, keeps the stream ready.
    virtual void pause() = 0;
    // Audio thread, off the key path (it may wait). Stops rendering for good,
    // forgets every voice and pending command, and returns once no render
    // runs; after it, frames sent earlier may be freed.
    virtual void stopRendering() = 0;
    // Audio thread. Drops stream and connection and clears a failure; the next
    // start() builds everything anew with the current device and buffer size.
    virtual void reset() = 0;
    // Audio thread. Why the output failed (empty when it did not).
    virtual QString failureReason() const = 0;

    // Audio thread. Sink by name; empty follows the server's default.
    // Takes effect at the next start after a reset.
    virtual void setDevice(const QString& sinkName) = 0;
    // Audio thread. Frames per render; takes effect at the next start after a reset.
    virtual void setBufferFrames(uint32_t frames) = 0;
    // Audio thread. Lock-free: master volume 0...1.
    virtual void setVolume(float volume) = 0;

    // Audio thread. Lock-free and allocation-free; false when the ring is full.
    virtual bool send(const VoiceCommand& command) = 0;
    // Audio thread. Sequence of the last command the render side took in.
    virtual uint64_t renderedSequence() const = 0;
    // Audio thread. Monotonic time of the last render; none before the first.
    virtual std::optional<std::chrono::nanoseconds> lastRenderTime() const = 0;
    // Any thread. Renders that came too late while the output was meant to
    // play, so that the server's buffer ran dry, since creation. A stream that
    // runs dry while it starts, resumes, is rebuilt or paused is not one.
    virtual uint64_t lateCycleCount() const = 0;
    // Audio thread. Hands over what was seen at each late cycle counted since
    // the last call, oldest first; gives how many were lost on the way.
    virtual uint64_t drainLateCycleNotes(const std::function<void(const LateCycleNote&)>&) { return 0; }
    // Any thread. Kernel id of the thread that renders, for its priority; 0 when it is not ours.
    virtual int renderThreadId() const { return 0; }
};

}  // namespace tacta
