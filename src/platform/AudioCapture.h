#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace tacta {

// Microphone input: one capture at a time from the default input device.
class AudioCapture {
public:
    struct Format {
        double sampleRate = 0;
        int channels = 0;
    };
    enum class Failure {
        NoMicrophone,    // no default input, or only a monitor of an output
        NoUsableFormat,  // the input offers no rate or no channels
        Muted,           // the input is muted, so it would record silence
        Refused,         // the sound server does not let us record
        StartFailed,     // the stream could not be started
    };
    struct Outcome {
        std::optional<Format> format;  // set when the capture runs
        Failure failure = Failure::StartFailed;
        QString detail;                // the server's words, for the log
    };
    // Capture thread: `frames` interleaved float frames of `channels` channels.
    using Sink = std::function<void(const float* data, std::size_t frames, int channels)>;
    using Done = std::function<void(Outcome)>;

    virtual ~AudioCapture() = default;
    // Main thread. Opens the default microphone; `done` runs once, later, on
    // the main thread. Once it reports a format, `sink` receives blocks until stop().
    virtual void start(Sink sink, Done done) = 0;
    // Main thread. Ends the capture, or a start still under way (its `done`
    // then never runs). No `sink` call is running or follows when it returns.
    virtual void stop() = 0;
};

}  // namespace tacta
