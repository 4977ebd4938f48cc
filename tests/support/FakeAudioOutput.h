/*
 * Stands in for the audio output by logging calls instead of making sound. Each control call bumps
 * a counter or stores its argument, and start(), pause(), stopRendering() and reset() set
 * `current` at once on the calling thread. Commands pile up in `commands`, and rendering progress
 * moves only when a test sets `rendered` or calls renderAll(). Tests read and write the public
 * fields directly, so there is no locking.
 */
#pragma once

#include "engine/AudioOutput.h"

#include <vector>

namespace tacta::test {

// An output that records what the engine asks of it. State moves only when the
// test says so; a start goes to Starting and, with `startsAtOnce`, to Running.
class FakeAudioOutput final : public AudioOutput {
public:
    State current = State::Stopped;
    bool startsAtOnce = true;
    // Works once: the next start() clears it and ends in Failed, and the start after that follows
    // `startsAtOnce` again.
    bool failNextStart = false;
    int starts = 0;
    int pauses = 0;
    int resets = 0;
    int stops = 0;
    QString device;
    uint32_t bufferFrames = 0;
    // Negative until the first setVolume(), so a test can tell "never set" from a volume of 0.
    float volume = -1.0f;
    std::vector<VoiceCommand> commands;
    std::size_t capacity = 1000000;
    uint64_t rendered = 0;
    std::optional<std::chrono::nanoseconds> renderTime;

    State state() const override { return current; }
    void start() override
    {
        ++starts;
        if (failNextStart) {
            failNextStart = false;
            current = State::Failed;
            return;
        }
        current = startsAtOnce ? State::Running : State::Starting;
    }
    void pause() override
    {
        ++pauses;
        current = State::Paused;
    }
    void stopRendering() override
    {
        ++stops;
        current = State::Stopped;
    }
    void reset() override
    {
        ++resets;
        current = State::Stopped;
    }
    QString failureReason() const override { return QStringLiteral("Connection refused"); }
    void setDevice(const QString& sinkName) override { device = sinkName; }
    void setBufferFrames(uint32_t frames) override { bufferFrames = frames; }
    void setVolume(float v) override { volume = v; }
    // Nothing here takes commands out again, so `capacity` bounds all that were kept, rendered or
    // not. With a capacity of 2 the third send returns false and leaves no record.
    bool send(const VoiceCommand& command) override
    {
        if (commands.size() >= capacity)
            return false;
        commands.push_back(command);
        return true;
    }
    uint64_t renderedSequence() const override { return rendered; }
    std::optional<std::chrono::nanoseconds> lastRenderTime() const override { return renderTime; }
    uint64_t lateCycleCount() const override { return 0; }

    // Everything sent so far counts as rendered.
    void renderAll() { rendered = commands.empty() ? rendered : commands.back().sequence; }
    std::vector<VoiceCommand> plays() const
    {
        std::vector<VoiceCommand> out;
        for (const auto& c : commands)
            if (c.kind == VoiceCommand::Kind::Play)
                out.push_back(c);
        return out;
    }
};

}  // namespace tacta::test
