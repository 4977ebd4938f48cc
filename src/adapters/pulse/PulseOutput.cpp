#include "adapters/pulse/PulseOutput.h"

#include "engine/LateCycle.h"
#include "engine/Mixer.h"
#include "adapters/pulse/PulseContext.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ThreadBusyTime.h"
#include "platform/ThreadPriority.h"

#include <pulse/pulseaudio.h>

#include <sys/eventfd.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>

namespace tacta {

namespace {

enum Want : int { WantStop = 0, WantRun = 1, WantPause = 2 };
enum Phase : uint64_t { PhaseStopped = 0, PhaseConnecting = 1, PhaseRunning = 2, PhaseCorked = 3 };

constexpr uint32_t kFrameBytes = 2 * sizeof(float);
constexpr uint64_t kNoFailure = ~uint64_t(0);

// A monotonic time kept in an atomic, 0 until first stored.
std::optional<std::chrono::nanoseconds> storedTime(const std::atomic<int64_t>& time)
{
    const int64_t t = time.load(std::memory_order_acquire);
    if (t == 0)
        return std::nullopt;
    return std::chrono::nanoseconds(t);
}

}  // namespace

struct PulseOutput::Impl {
    explicit Impl(const Clock& c) : clock(c), lateCycles(c) {}

    const Clock& clock;
    Mixer mixer;
    LateCycleCounter lateCycles;  // render thread, but for its count

    std::atomic<bool> usable = false;  // set once by the constructor, after the pulse thread starts

    // Audio thread -> pulse thread.
    std::atomic<int> want{WantStop};
    std::atomic<uint64_t> resetGeneration{0};
    int kickFd = -1;

    // Pulse thread -> audio thread.
    std::atomic<uint64_t> phase{PhaseStopped};  // generation << 8 | Phase
    std::atomic<uint64_t> failedGeneration{kNoFailure};
    std::atomic<uint64_t> ranGeneration{kNoFailure};  // generation that reached PhaseRunning
    std::atomic<int64_t> lastRender{0};
    std::atomic<int64_t> lastTake{0};  // when a render last took commands in
    std::atomic<int> renderThreadId{0};

    // Shared, never on the key path.
    mutable std::mutex mutex;
    std::string device;
    uint32_t bufferFrames = 128;
    std::string failure;
    std::string currentSink;

    // Pulse thread only.
    pa_threaded_mainloop* loop = nullptr;
    pa_io_event* kickEvent = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    uint64_t seenGeneration = 0;
    bool corked = false;
    bool triedDefaultSink = false;
    uint32_t streamFrames = 128;  // frames per render of the current stream
    ThreadBusyTime renderBusy;

    void kick()
    {
        if (!usable)
            return;
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(kickFd, &one, sizeof one);
    }

    // Pulse thread.
    void publish(Phase p)
    {
        if (p == PhaseRunning) {
            // The stream (new, rebuilt or resumed) begins to play now.
            if ((phase.load(std::memory_order_relaxed) & 0xff) != PhaseRunning)
                lateCycles.began(std::chrono::nanoseconds(std::int64_t(streamFrames) * 1'000'000'000 / 48000));
            ranGeneration.store(seenGeneration, std::memory_order_release);
        } else {
            lateCycles.stopped();
        }
        phase.store(seenGeneration << 8 | p, std::memory_order_release);
    }

    // Pulse thread.
    void fail(const std::string& why)
    {
        {
            std::lock_guard lock(mutex);
            failure = why;
            currentSink.clear();
        }
        failedGeneration.store(seenGeneration, std::memory_order_release);
        publish(PhaseStopped);
    }

    // Pulse thread. The stream no longer plays where and as it was set up (the
    // server moved it, or suspended its sink under it): the engine builds it
    // anew, as after any change of the sound setup.
    void lose(const char* why)
    {
        {
            std::lock_guard lock(mutex);
            failure = why;
        }
        failedGeneration.store(seenGeneration, std::memory_order_release);
        publish(PhaseStopped);
    }

    // Pulse thread. Disconnects the stream; none of its callbacks runs again.
    void dropStream()
    {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream, nullptr, nullptr);
        pa_stream_set_moved_callback(stream, nullptr, nullptr);
        pa_stream_set_suspended_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    // Pulse thread.
    void teardown()
    {
        if (stream)
            dropStream();
        dropPulseContext(context);
        corked = false;
        triedDefaultSink = false;
        std::lock_guard lock(mutex);
        currentSink.clear();
    }

    // Pulse thread: brings the connection in line with what the audio thread wants.
    void reconcile()
    {
        const uint64_t generation = resetGeneration.load(std::memory_order_acquire);
        if (generation != seenGeneration) {
            teardown();
            seenGeneration = generation;
            publish(PhaseStopped);
        }
        if (failedGeneration.load(std::memory_order_acquire) == seenGeneration)
            return;  // stays failed until the next reset
        const int w = want.load(std::memory_order_acquire);
        if (w == WantRun) {
            if (!context) {
                connectContext();
                return;
            }
            if (pa_context_get_state(context) != PA_CONTEXT_READY)
                return;
            if (!stream) {
                connectStream();
                return;
            }
            if (pa_stream_get_state(stream) != PA_STREAM_READY)
                return;
            if (corked) {
                corked = false;
                if (pa_operation* op = pa_stream_cork(stream, 0, nullptr, nullptr))
                    pa_operation_unref(op);
            }
            publish(PhaseRunning);
        } else if (w == WantPause) {
            if (stream && pa_stream_get_state(stream) == PA_STREAM_READY && !corked) {
                corked = true;
                if (pa_operation* op = pa_stream_cork(stream, 1, nullptr, nullptr))
                    pa_operation_unref(op);
                // Stale silence must not delay the first key after the pause.
                if (pa_operation* op = pa_stream_flush(stream, nullptr, nullptr))
                    pa_operation_unref(op);
            }
            publish(stream ? PhaseCorked : PhaseStopped);
        }
    }

    // Pulse thread.
    void connectContext()
    {
        context = newPulseContext(loop, "Tacta");
        if (!context) {
            fail("no sound server context");
            return;
        }
        publish(PhaseConnecting);
        pa_context_set_state_callback(context, &Impl::onContextState, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            fail(pa_strerror(pa_context_errno(context)));
    }

    // Pulse thread.
    void connectStream()
    {
        uint32_t frames;
        std::string sink;
        {
            std::lock_guard lock(mutex);
            frames = bufferFrames;
            sink = triedDefaultSink ? std::string() : device;
        }
        streamFrames = frames;
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 2};
        pa_channel_map map;
        pa_channel_map_init_stereo(&map);
        stream = pa_stream_new(context, "Key sounds", &spec, &map);
        if (!stream) {
            fail(pa_strerror(pa_context_errno(context)));
            return;
        }
        pa_stream_set_state_callback(stream, &Impl::onStreamState, this);
        pa_stream_set_write_callback(stream, &Impl::onWrite, this);
        pa_stream_set_underflow_callback(stream, &Impl::onUnderflow, this);
        pa_stream_set_moved_callback(stream, &Impl::onMoved, this);
        pa_stream_set_suspended_callback(stream, &Impl::onSuspended, this);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = 2 * frames * kFrameBytes;
        attr.prebuf = uint32_t(-1);
        attr.minreq = frames * kFrameBytes;
        attr.fragsize = uint32_t(-1);
        // No automatic timing updates: nothing here reads the stream's timing,
        // and they keep the thread waking every 1.5 s also while it is corked.
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY);
        corked = false;
        if (pa_stream_connect_playback(stream, sink.empty() ? nullptr : sink.c_str(), &attr, flags,
                                       nullptr, nullptr)
            < 0)
            streamFailed();
    }

    // Pulse thread. A chosen sink that cannot be used gives way to the default once.
    void streamFailed()
    {
        const std::string why = pa_strerror(pa_context_errno(context));
        bool retry = false;
        {
            std::lock_guard lock(mutex);
            retry = !device.empty() && !triedDefaultSink;
        }
        dropStream();
        if (retry) {
            triedDefaultSink = true;
            qCCritical(lcAudio, "Set output device failed: %s", why.c_str());
            connectStream();
            return;
        }
        fail(why);
    }

    static void onKick(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* user)
    {
        uint64_t count;
        [[maybe_unused]] ssize_t n = ::read(fd, &count, sizeof count);
        static_cast<Impl*>(user)->reconcile();
    }

    // Ready is acted on from the loop, not here: a reset waiting since may tear
    // the context down, and libpulse still uses it after this callback returns.
    static void onContextState(pa_context* c, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            self->kick();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->fail(pa_strerror(pa_context_errno(c)));
            break;
        default:
            break;
        }
    }

    static void onStreamState(pa_stream* s, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY: {
            if (const char* name = pa_stream_get_device_name(s)) {
                std::lock_guard lock(self->mutex);
                self->currentSink = name;
            }
            self->kick();
            break;
        }
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            self->streamFailed();
            break;
        default:
            break;
        }
    }

    // The server moved the stream (its sink went away, or someone moved it).
    static void onMoved(pa_stream* s, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        const char* name = pa_stream_get_device_name(s);
        {
            std::lock_guard lock(self->mutex);
            self->currentSink = name ? name : "";
        }
        self->lose("the stream was moved to another output");
    }

    // The sink was suspended or resumed. An idle sink may sleep under our
    // paused stream; suspended while we play, it was taken from us.
    static void onSuspended(pa_stream* s, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        if (pa_stream_is_suspended(s) == 1 && !self->corked)
            self->lose("the output was suspended");
    }

    static void onFirstPass(pa_mainloop_api*, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        self->renderThreadId.store(kernelThreadId(), std::memory_order_release);
        self->renderBusy.openForThisThread();
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    // Whether the stream is meant to play now: asked to run, not corked and
    // not waiting to be rebuilt.
    bool meantToPlay() const
    {
        return stream && !corked && want.load(std::memory_order_acquire) == WantRun
               && resetGeneration.load(std::memory_order_acquire) == seenGeneration
               && (phase.load(std::memory_order_relaxed) & 0xff) == PhaseRunning;
    }

    // Pulse thread. The server found the stream dry: counted only when it was
    // a late render of ours.
    static void onUnderflow(pa_stream*, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        self->lateCycles.underflow(self->meantToPlay(), self->renderBusy.read());
    }

    // Pulse thread: the render callback. No lock, no allocation, no log, no free
    // of ours; the server's memory block is filled in place.
    static void onWrite(pa_stream* s, size_t bytes, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        self->lateCycles.rendering(self->renderBusy.read());
        while (bytes >= kFrameBytes) {
            void* data = nullptr;
            size_t n = bytes;
            if (pa_stream_begin_write(s, &data, &n) < 0 || !data)
                break;
            n -= n % kFrameBytes;
            if (n == 0) {
                pa_stream_cancel_write(s);
                break;
            }
            // A reset is asked for but this stream is not torn down yet: it plays
            // silence, so commands sent since (the first key on a new output) wait
            // for the new stream instead of sounding on the old one.
            if (self->resetGeneration.load(std::memory_order_acquire) != self->seenGeneration)
                std::memset(data, 0, n);
            else {
                const uint64_t taken = self->mixer.renderedSequence();
                self->mixer.render(static_cast<float*>(data), uint32_t(n / kFrameBytes));
                if (self->mixer.renderedSequence() != taken)
                    self->lastTake.store(self->clock.monotonic().count(), std::memory_order_release);
            }
            if (pa_stream_write(s, data, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                break;
            bytes -= n;
        }
        self->lastRender.store(self->clock.monotonic().count(), std::memory_order_release);
        self->lateCycles.rendered();
    }
};

PulseOutput::PulseOutput(const Clock& clock) : d(std::make_unique<Impl>(clock))
{
    // Without its wake-up descriptor, main loop or pulse thread the output can
    // never run: it stays failed and says why, rather than crash on first use.
    d->kickFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (d->kickFd < 0) {
        d->failure = std::string("no wake-up descriptor: ") + std::strerror(errno);
        return;
    }
    d->loop = pa_threaded_mainloop_new();
    if (!d->loop) {
        d->failure = "no sound server main loop";
        return;
    }
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(d->loop);
    d->kickEvent = api->io_new(api, d->kickFd, PA_IO_EVENT_INPUT, &Impl::onKick, d.get());
    pa_threaded_mainloop_set_name(d->loop, "tacta-pulse");
    if (!d->kickEvent || pa_threaded_mainloop_start(d->loop) < 0) {
        d->failure = "the sound server thread did not start";
        if (d->kickEvent)
            api->io_free(d->kickEvent);
        d->kickEvent = nullptr;
        pa_threaded_mainloop_free(d->loop);
        d->loop = nullptr;
        return;
    }
    d->usable = true;
    // The render thread's id, for its priority: asked on the thread itself.
    pa_threaded_mainloop_lock(d->loop);
    pa_mainloop_api_once(api, &Impl::onFirstPass, d.get());
    while (d->renderThreadId.load(std::memory_order_acquire) == 0)
        pa_threaded_mainloop_wait(d->loop);
    pa_threaded_mainloop_unlock(d->loop);
}

PulseOutput::~PulseOutput()
{
    if (d->usable) {
        pa_threaded_mainloop_stop(d->loop);
        d->teardown();
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(d->loop);
        api->io_free(d->kickEvent);
        pa_threaded_mainloop_free(d->loop);
    }
    if (d->kickFd >= 0)
        ::close(d->kickFd);
}

// Audio thread.
AudioOutput::State PulseOutput::state() const
{
    if (!d->usable)
        return State::Failed;
    const uint64_t generation = d->resetGeneration.load(std::memory_order_relaxed);
    if (d->failedGeneration.load(std::memory_order_acquire) == generation)
        return d->ranGeneration.load(std::memory_order_acquire) == generation ? State::Lost : State::Failed;
    const uint64_t phase = d->phase.load(std::memory_order_acquire);
    const bool current = (phase >> 8) == generation;
    switch (d->want.load(std::memory_order_relaxed)) {
    case WantRun:
        return current && (phase & 0xff) == PhaseRunning ? State::Running : State::Starting;
    case WantPause:
        return State::Paused;
    default:
        return State::Stopped;
    }
}

// Audio thread.
void PulseOutput::start()
{
    if (d->want.exchange(WantRun, std::memory_order_acq_rel) != WantRun)
        d->kick();
}

// Audio thread.
void PulseOutput::pause()
{
    if (d->want.exchange(WantPause, std::memory_order_acq_rel) != WantPause)
        d->kick();
}

// Audio thread. Under the loop's lock no callback runs, so the stream can go
// and the mixer can be emptied from here.
void PulseOutput::stopRendering()
{
    if (!d->usable)
        return;
    pa_threaded_mainloop_lock(d->loop);
    d->want.store(WantStop, std::memory_order_release);
    d->resetGeneration.fetch_add(1, std::memory_order_acq_rel);
    d->reconcile();
    d->mixer.discardAll();
    pa_threaded_mainloop_unlock(d->loop);
}

// Audio thread.
void PulseOutput::reset()
{
    d->want.store(WantStop, std::memory_order_release);
    d->resetGeneration.fetch_add(1, std::memory_order_acq_rel);
    d->kick();
}

// Audio thread.
QString PulseOutput::failureReason() const
{
    std::lock_guard lock(d->mutex);
    return QString::fromStdString(d->failure);
}

// Audio thread.
void PulseOutput::setDevice(const QString& sinkName)
{
    std::lock_guard lock(d->mutex);
    d->device = sinkName.toStdString();
}

// Audio thread.
void PulseOutput::setBufferFrames(uint32_t frames)
{
    std::lock_guard lock(d->mutex);
    d->bufferFrames = frames;
}

// Audio thread.
void PulseOutput::setVolume(float volume)
{
    d->mixer.setVolume(volume);
}

// Audio thread.
bool PulseOutput::send(const VoiceCommand& command)
{
    return d->mixer.send(command);
}

// Audio thread.
uint64_t PulseOutput::renderedSequence() const
{
    return d->mixer.renderedSequence();
}

// Audio thread.
std::optional<std::chrono::nanoseconds> PulseOutput::lastRenderTime() const
{
    return storedTime(d->lastRender);
}

// Any thread.
int PulseOutput::renderThreadId() const
{
    return d->renderThreadId.load(std::memory_order_acquire);
}

// Any thread.
std::optional<std::chrono::nanoseconds> PulseOutput::lastCommandTakenAt() const
{
    return storedTime(d->lastTake);
}

// Any thread.
uint64_t PulseOutput::lateCycleCount() const
{
    return d->lateCycles.lateCycles();
}

// Any thread.
uint64_t PulseOutput::underflowCount() const
{
    return d->lateCycles.underflows();
}

// Audio thread.
uint64_t PulseOutput::drainLateCycleNotes(const std::function<void(const LateCycleNote&)>& f)
{
    return d->lateCycles.notes().drain(f);
}

// Any thread.
QString PulseOutput::currentSink() const
{
    std::lock_guard lock(d->mutex);
    return QString::fromStdString(d->currentSink);
}

}  // namespace tacta
