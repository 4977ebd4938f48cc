#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace tacta::test {

// A private PulseAudio server for one test process: its own runtime folder and
// socket, two null sinks ("sink_a" default, "sink_b") and a null source ("mic").
// start() points this process at it through PULSE_SERVER.
class PulseServer {
public:
    PulseServer();
    ~PulseServer();

    // False (with a reason in error()) when the server did not come up.
    bool start();
    // Kills the server at once, as a crash would.
    void kill();
    bool isRunning() const;
    QString address() const { return QStringLiteral("unix:") + m_socket; }
    QString error() const { return m_error; }
    // The server's process id; 0 when it does not run.
    qint64 processId() const { return m_process ? m_process->processId() : 0; }
    // Runs pactl against this server; gives its standard output.
    QString pactl(const QStringList& arguments) const;
    // Environment for helper processes (parec) that should reach this server.
    QProcessEnvironment environment() const;
    // Before start(): the server also logs what it sets up (the buffers each
    // stream asked for) to a file, which log() reads.
    void keepLog() { m_keepLog = true; }
    QString log() const;
    // The frames of the last buffer a stream asked for, from log(); -1 before any.
    int requestedBufferFrames() const;

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QString m_error;
    bool m_keepLog = false;
    std::unique_ptr<QProcess> m_process;
};

// Records a source (a sink's monitor) in-process, stereo float 48 kHz, and
// stamps what it hears with the monotonic clock.
class MonitorRecorder {
public:
    explicit MonitorRecorder(const QString& source);
    ~MonitorRecorder();

    // True once the record stream delivers.
    bool waitUntilReady(std::chrono::milliseconds timeout);
    // Frames recorded so far.
    std::size_t frameCount() const;
    // Largest magnitude (either channel) of the frames from `from` on.
    float peakSince(std::size_t from) const;
    // First frame from `from` on whose magnitude passes `threshold`.
    std::optional<std::size_t> onsetSince(std::size_t from, float threshold) const;
    // Every onset from `from` on: a frame past `threshold` after at least
    // `quietFrames` frames below half of it (the first may follow silence of any length),
    // and at least `refractoryFrames` after the previous onset. A stream that runs dry
    // in the middle of a sound splits it with silence; a refractory gap as long as one
    // sound keeps the split from counting as a second sound.
    std::vector<std::size_t> onsetsSince(std::size_t from, float threshold, std::size_t quietFrames,
                                         std::size_t refractoryFrames = 0) const;
    // Waits until at least `frames` frames are recorded.
    bool waitForFrames(std::size_t frames, std::chrono::milliseconds timeout) const;
    // Monotonic time at which frame `index` entered the sink, at the latest.
    std::chrono::nanoseconds timeOfFrame(std::size_t index) const;
    // Waits until a frame from `from` on passes `threshold`.
    std::optional<std::size_t> waitForOnset(std::size_t from, float threshold,
                                            std::chrono::milliseconds timeout) const;

private:
    static void onRead(pa_stream* stream, size_t bytes, void* user);
    static void onContext(pa_context* context, void* user);

    QString m_source;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    mutable std::mutex m_mutex;
    std::vector<float> m_peaks;  // per frame, the larger channel magnitude
    // Monotonic time at which frame 0 entered the sink, at the latest (the
    // stream runs on the system clock, so later frames follow at 48 kHz).
    std::chrono::nanoseconds m_start{0};
    bool m_haveStart = false;
};

// A record stream that says it belongs to another process, as a call
// program's would. It starts corked (paused); setCorked() pauses and resumes it.
class ForeignRecording {
public:
    ForeignRecording(const QString& source, long long processId);
    ~ForeignRecording();
    ForeignRecording(const ForeignRecording&) = delete;
    ForeignRecording& operator=(const ForeignRecording&) = delete;

    // True once the stream is connected.
    bool waitUntilReady(std::chrono::milliseconds timeout);
    void setCorked(bool corked);

private:
    static void onContext(pa_context* context, void* user);

    QString m_source;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
};

}  // namespace tacta::test
