/*
 * Spawns a PulseAudio daemon in a temporary folder and connects libpulse record clients to it.
 * PulseServer::start() has to succeed before a client is built, because it exports PULSE_SERVER
 * and the clients name no server of their own. Each client runs a threaded mainloop, whose thread
 * calls back when the context is ready and makes the stream there. MonitorRecorder's read callback
 * then appends one peak per frame under a mutex, while the query and wait methods poll that list
 * from the test's thread.
 */
#include "PulseServer.h"

#include "support/ChildProcess.h"

#include <QDeadlineTimer>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <pulse/pulseaudio.h>

#include <cmath>

#include <cstdlib>

namespace tacta::test {

namespace {
// Nanoseconds since the steady clock's epoch, so that timeOfFrame() can be compared with any other
// steady_clock time.
std::chrono::nanoseconds monotonicNow()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}
}  // namespace

// m_dir is declared before m_socket, so the temporary folder already exists when its path is taken
// here.
PulseServer::PulseServer() : m_socket(m_dir.filePath(QStringLiteral("native"))) {}

PulseServer::~PulseServer()
{
    // The daemon has to be gone before m_dir is destroyed and removes the folder under it.
    kill();
}

QProcessEnvironment PulseServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("PULSE_SERVER"), address());
    // The children would otherwise inherit the address of the desktop's session bus.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

bool PulseServer::start()
{
    kill();
    // A killed daemon leaves its socket file behind, and the existence check below would take that
    // for the new daemon's.
    QFile::remove(m_socket);
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment());
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    // -n skips the default startup script, so just the modules named here are loaded; the idle
    // time of -1 keeps the daemon up while no client is connected.
    QStringList args = {
        QStringLiteral("-n"),
        QStringLiteral("--daemonize=no"),
        QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--use-pid-file=no"),
        m_keepLog ? QStringLiteral("--log-level=info") : QStringLiteral("--log-level=error"),
        QStringLiteral("-L"),
        QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + m_socket,
        QStringLiteral("-L"),
        QStringLiteral("module-null-sink sink_name=sink_a sink_properties=device.description=SinkA"),
        QStringLiteral("-L"),
        QStringLiteral("module-null-sink sink_name=sink_b sink_properties=device.description=SinkB"),
        QStringLiteral("-L"),
        QStringLiteral("module-null-source source_name=mic"),
    };
    if (m_keepLog)
        args << QStringLiteral("--log-target=file:") + m_dir.filePath(QStringLiteral("server.log"));
    if (!startChild(*m_process, QStringLiteral("pulseaudio"), args)) {
        m_error = QStringLiteral("pulseaudio did not start: ") + m_process->errorString();
        return false;
    }
    // This changes the whole test process and stays set after kill(); the clients below find the
    // daemon through it.
    qputenv("PULSE_SERVER", address().toUtf8());
    // Up to 100 tries 50 ms apart, so about five seconds plus what pactl takes. The socket file
    // can exist before the daemon answers, hence the question through pactl as well.
    for (int i = 0; i < 100; ++i) {
        if (QFile::exists(m_socket) && pactl({QStringLiteral("info")}).contains(QStringLiteral("Server Name")))
            return true;
        if (m_process->state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("pulseaudio did not answer");
    return false;
}

void PulseServer::kill()
{
    if (!m_process)
        return;
    // SIGKILL leaves the daemon no time to clean up. Waiting reaps it, and dropping the object
    // makes processId() return 0 and a second kill() do nothing.
    m_process->kill();
    m_process->waitForFinished(5000);
    m_process.reset();
}

QString PulseServer::log() const
{
    // The file exists only if keepLog() came before start(); otherwise the log reads as empty and
    // requestedBufferFrames() gives -1.
    QFile file(m_dir.filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int PulseServer::requestedBufferFrames() const
{
    // "Requested tlength=5.33 ms" is two buffers of 128 frames at 48 kHz.
    static const QRegularExpression tlength(QStringLiteral("Requested tlength=([0-9.]+) ms"));
    double ms = -1;
    // Each match overwrites the one before, so the latest request in the log is what remains.
    for (auto it = tlength.globalMatch(log()); it.hasNext();)
        ms = it.next().captured(1).toDouble();
    // 5.33 ms gives 5.33 * 48 / 2 = 127.92, which rounds to 128; cutting off the fraction would
    // give 127.
    return ms < 0 ? -1 : int(std::lround(ms * 48.0 / 2.0));
}

bool PulseServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

// Blocks for up to five seconds. A pactl that cannot start gives an empty string and no other
// sign, so callers look for text they expect, as start() does.
QString PulseServer::pactl(const QStringList& arguments) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("pactl"), arguments);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {
// Starts a client of the server on a loop of its own; `onState` makes its stream once connected.
void startClient(pa_threaded_mainloop*& loop, pa_context*& context, pa_proplist* properties,
                 pa_context_notify_cb_t onState, void* user)
{
    loop = pa_threaded_mainloop_new();
    pa_threaded_mainloop_start(loop);
    // The loop's thread is already running, so the context is made and connected under its lock.
    // `loop` and `context` refer to the caller's members, which are thus set before that thread
    // can call `onState`.
    pa_threaded_mainloop_lock(loop);
    context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), nullptr, properties);
    pa_context_set_state_callback(context, onState, user);
    // The null server name makes libpulse use PULSE_SERVER. Without autospawn, a missing daemon
    // fails the connection instead of bringing up another one.
    pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    pa_threaded_mainloop_unlock(loop);
}

void stopClient(pa_threaded_mainloop* loop, pa_context* context, pa_stream* stream)
{
    // Stopping joins the loop's thread, so no callback runs beside the teardown and it needs no
    // lock. It must be called without the loop's lock held, or the join could wait forever. The
    // stream goes before its context, and the loop that both use goes last.
    pa_threaded_mainloop_stop(loop);
    if (stream) {
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_threaded_mainloop_free(loop);
}

// The caller owns the list and may free it right after startClient(), as the context keeps a copy.
pa_proplist* clientProperties(const char* name)
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, name);
    return properties;
}
}  // namespace

// Returns while the connection is still being made. onContext() reads m_source on the loop's
// thread, so it has to be set before the client starts.
MonitorRecorder::MonitorRecorder(const QString& source) : m_source(source)
{
    pa_proplist* properties = clientProperties("tacta-test-recorder");
    startClient(m_loop, m_context, properties, &MonitorRecorder::onContext, this);
    pa_proplist_free(properties);
}

MonitorRecorder::~MonitorRecorder()
{
    stopClient(m_loop, m_context, m_stream);
}

void MonitorRecorder::onContext(pa_context* context, void* user)
{
    auto* self = static_cast<MonitorRecorder*>(user);
    // Called on every change of the context's state; the check of m_stream keeps it to one stream.
    // A connection that fails makes none, and the waits below then run into their timeouts.
    if (pa_context_get_state(context) != PA_CONTEXT_READY || self->m_stream)
        return;
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 2};
    self->m_stream = pa_stream_new(context, "monitor", &spec, nullptr);
    pa_stream_set_read_callback(self->m_stream, &MonitorRecorder::onRead, self);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    // 64 frames of two 4-byte floats are 512 bytes, or 1.33 ms at 48 kHz. Small fragments bring
    // each read close to the moment of the sound, which tightens m_start. The values of -1 leave
    // the choice to the server.
    attr.fragsize = 64 * 8;
    attr.tlength = attr.prebuf = attr.minreq = uint32_t(-1);
    const QByteArray name = self->m_source.toUtf8();
    pa_stream_connect_record(self->m_stream, name.constData(), &attr,
                             PA_STREAM_ADJUST_LATENCY);
}

void MonitorRecorder::onRead(pa_stream* stream, size_t, void* user)
{
    auto* self = static_cast<MonitorRecorder*>(user);
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0) {
        if (pa_stream_peek(stream, &data, &bytes) < 0)
            return;
        if (bytes == 0)
            return;
        // Taken before the lock, so that waiting for a reader of m_peaks does not make the time
        // later.
        const auto now = monotonicNow();
        const size_t frames = bytes / 8;
        {
            std::lock_guard lock(self->m_mutex);
            if (data) {
                const auto* f = static_cast<const float*>(data);
                for (size_t i = 0; i < frames; ++i)
                    self->m_peaks.push_back(std::max(std::fabs(f[2 * i]), std::fabs(f[2 * i + 1])));
            } else {
                // Silence of the same length keeps index and time in step; skipping the hole would
                // date every later frame too early.
                self->m_peaks.resize(self->m_peaks.size() + frames, 0.0f);  // a hole
            }
            // The newest frame entered the sink at `now` at the latest; the
            // earliest such bound over all reads is the tightest.
            const auto start = now - std::chrono::nanoseconds(int64_t(double(self->m_peaks.size()) * 1e9 / 48000.0));
            // With 4800 peaks held, the bound is `now` minus 100 ms. A delayed read gives a later
            // bound and is ignored, so m_start only ever moves back, and timeOfFrame() can give an
            // earlier time for the same index later on.
            if (!self->m_haveStart || start < self->m_start) {
                self->m_start = start;
                self->m_haveStart = true;
            }
        }
        // Each fragment peeked at, hole or not, has to be dropped before the next peek moves on.
        // `data` is invalid afterwards, so the peaks are taken first.
        pa_stream_drop(stream);
    }
}

bool MonitorRecorder::waitUntilReady(std::chrono::milliseconds timeout)
{
    const auto end = monotonicNow() + timeout;
    while (monotonicNow() < end) {
        // 4800 frames are 100 ms of sound, counted from the first read.
        if (frameCount() > 4800)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// The count also serves as a `from` for the searches below: whatever is recorded later has this
// index or a higher one.
std::size_t MonitorRecorder::frameCount() const
{
    std::lock_guard lock(m_mutex);
    return m_peaks.size();
}

float MonitorRecorder::peakSince(std::size_t from) const
{
    std::lock_guard lock(m_mutex);
    float peak = 0;
    // A `from` past the end gives 0, the same as silence.
    for (std::size_t i = from; i < m_peaks.size(); ++i)
        peak = std::max(peak, m_peaks[i]);
    return peak;
}

// The index counts from the start of the recording, not from `from`, so it can go straight into
// timeOfFrame().
std::optional<std::size_t> MonitorRecorder::onsetSince(std::size_t from, float threshold) const
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = from; i < m_peaks.size(); ++i)
        if (m_peaks[i] > threshold)
            return i;
    return std::nullopt;
}

// With threshold 0.1 and quietFrames 3, the peaks 0.2 0.2 0.01 0.01 0.01 0.2 give onsets 0 and 5.
// A refractoryFrames of 6 drops the second, as 5 - 0 is less than 6.
std::vector<std::size_t> MonitorRecorder::onsetsSince(std::size_t from, float threshold,
                                                      std::size_t quietFrames, std::size_t refractoryFrames) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::size_t> onsets;
    std::size_t quiet = quietFrames;  // what came before `from` counts as quiet
    bool sounding = false;
    for (std::size_t i = from; i < m_peaks.size(); ++i) {
        if (m_peaks[i] > threshold) {
            if (!sounding && quiet >= quietFrames && (onsets.empty() || i - onsets.back() >= refractoryFrames))
                onsets.push_back(i);
            // Set even when the refractory gap turned the frame down, so the rest of that sound is
            // not taken for an onset once the gap has passed.
            sounding = true;
            quiet = 0;
        } else if (m_peaks[i] < threshold * 0.5f) {
            // Peaks between half the threshold and the threshold neither add to the count nor
            // reset it; at 0.1, a peak of 0.07 changes nothing.
            if (++quiet >= quietFrames)
                sounding = false;
        }
    }
    return onsets;
}

bool MonitorRecorder::waitForFrames(std::size_t frames, std::chrono::milliseconds timeout) const
{
    QDeadlineTimer deadline(timeout);
    // The count is looked at before the deadline, so a zero timeout still succeeds when the frames
    // are already there.
    while (frameCount() < frames) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// 48 frames make a millisecond, so frame 4800 lies 100 ms after m_start. The result means
// something only after the first read has set m_start.
std::chrono::nanoseconds MonitorRecorder::timeOfFrame(std::size_t index) const
{
    std::lock_guard lock(m_mutex);
    return m_start + std::chrono::nanoseconds(int64_t(double(index) * 1e9 / 48000.0));
}

std::optional<std::size_t> MonitorRecorder::waitForOnset(std::size_t from, float threshold,
                                                         std::chrono::milliseconds timeout) const
{
    const auto end = monotonicNow() + timeout;
    // Each poll searches again from `from`, so an onset recorded before the call is found too.
    while (monotonicNow() < end) {
        if (auto onset = onsetSince(from, threshold))
            return onset;
        QThread::msleep(5);
    }
    return std::nullopt;
}

ForeignRecording::ForeignRecording(const QString& source, long long processId) : m_source(source)
{
    pa_proplist* properties = clientProperties("tacta-test-call");
    // The id has to be in the list before the context is made from it, since the client announces
    // these properties to the server.
    pa_proplist_sets(properties, PA_PROP_APPLICATION_PROCESS_ID, QByteArray::number(processId).constData());
    startClient(m_loop, m_context, properties, &ForeignRecording::onContext, this);
    pa_proplist_free(properties);
}

ForeignRecording::~ForeignRecording()
{
    stopClient(m_loop, m_context, m_stream);
}

void ForeignRecording::onContext(pa_context* context, void* user)
{
    auto* self = static_cast<ForeignRecording*>(user);
    if (pa_context_get_state(context) != PA_CONTEXT_READY || self->m_stream)
        return;
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 1};
    self->m_stream = pa_stream_new(context, "call", &spec, nullptr);
    const QByteArray name = self->m_source.toUtf8();
    // The stream connects paused with the server's default buffering. It has no read callback, so
    // what it records is never taken out.
    pa_stream_connect_record(self->m_stream, name.constData(), nullptr, PA_STREAM_START_CORKED);
}

bool ForeignRecording::waitUntilReady(std::chrono::milliseconds timeout)
{
    const auto end = monotonicNow() + timeout;
    while (monotonicNow() < end) {
        // m_stream is set on the loop's thread, so both the pointer and the stream's state are
        // read under the loop's lock.
        pa_threaded_mainloop_lock(m_loop);
        const bool ready = m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY;
        pa_threaded_mainloop_unlock(m_loop);
        if (ready)
            return true;
        QThread::msleep(10);
    }
    return false;
}

void ForeignRecording::setCorked(bool corked)
{
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        // The request is sent without waiting for the server's answer, so the stream may change
        // state shortly after this returns. Before the stream is ready there is nothing to cork
        // and the call has no effect; waitUntilReady() comes first.
        if (pa_operation* op = pa_stream_cork(m_stream, corked ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(op);
    }
    pa_threaded_mainloop_unlock(m_loop);
}

}  // namespace tacta::test
