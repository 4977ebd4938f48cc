#include "adapters/pulse/PulseCapture.h"

#include "tacta/Config.h"

#include <QMetaObject>
#include <QPointer>

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace tacta {

// Lives on the capture's own PulseAudio thread; the main thread touches it
// only with the loop locked.
struct PulseCapture::Session {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    Sink sink;
    int channels = 0;
    double rate = 0;
    bool reported = false;
    // Hands the outcome of the start to the main thread, once.
    std::function<void(Outcome)> report;

    ~Session()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        if (stream) {
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_set_read_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    void fail(Failure failure, const QString& detail = {})
    {
        if (reported)
            return;
        reported = true;
        report(Outcome{std::nullopt, failure, detail});
    }

    QString serverError() const { return QString::fromUtf8(pa_strerror(pa_context_errno(context))); }

    static void onContext(pa_context* c, void* user)
    {
        auto* self = static_cast<Session*>(user);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            if (pa_operation* op = pa_context_get_server_info(c, &Session::onServer, self))
                pa_operation_unref(op);
            break;
        case PA_CONTEXT_FAILED:
            // A server that is not there has no microphone to offer.
            if (pa_context_errno(c) == PA_ERR_ACCESS)
                self->fail(Failure::Refused, self->serverError());
            else if (pa_context_errno(c) == PA_ERR_CONNECTIONREFUSED || pa_context_errno(c) == PA_ERR_INVALIDSERVER)
                self->fail(Failure::NoMicrophone, self->serverError());
            else
                self->fail(Failure::StartFailed, self->serverError());
            break;
        default:
            break;
        }
    }

    static void onServer(pa_context* c, const pa_server_info* info, void* user)
    {
        auto* self = static_cast<Session*>(user);
        if (!info || !info->default_source_name || !*info->default_source_name)
            return self->fail(Failure::NoMicrophone);
        if (pa_operation* op = pa_context_get_source_info_by_name(c, info->default_source_name, &Session::onSource, self))
            pa_operation_unref(op);
        else
            self->fail(Failure::NoMicrophone, self->serverError());
    }

    static void onSource(pa_context* c, const pa_source_info* info, int eol, void* user)
    {
        auto* self = static_cast<Session*>(user);
        if (eol < 0 || (eol > 0 && !self->stream && !self->reported))
            return self->fail(Failure::NoMicrophone);
        if (!info || self->stream || self->reported)
            return;
        // What an output plays back is never a microphone.
        if (info->monitor_of_sink != PA_INVALID_INDEX)
            return self->fail(Failure::NoMicrophone);
        if (info->sample_spec.rate == 0 || info->sample_spec.channels == 0)
            return self->fail(Failure::NoUsableFormat);
        if (info->mute)
            return self->fail(Failure::Muted);
        self->openStream(c, *info);
    }

    void openStream(pa_context* c, const pa_source_info& source)
    {
        pa_sample_spec spec;
        spec.format = PA_SAMPLE_FLOAT32NE;
        spec.rate = source.sample_spec.rate;
        spec.channels = source.sample_spec.channels;
        channels = spec.channels;
        rate = spec.rate;
        stream = pa_stream_new(c, "Recording", &spec, &source.channel_map);
        if (!stream)
            return fail(Failure::StartFailed, serverError());
        pa_stream_set_state_callback(stream, &Session::onStream, this);
        pa_stream_set_read_callback(stream, &Session::onRead, this);
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(-1);
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(kBlockFrames * pa_frame_size(&spec));
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        if (pa_stream_connect_record(stream, source.name, &attr, flags) < 0)
            fail(Failure::StartFailed, serverError());
    }

    static void onStream(pa_stream* s, void* user)
    {
        auto* self = static_cast<Session*>(user);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            if (!self->reported) {
                self->reported = true;
                self->report(Outcome{Format{self->rate, self->channels}, Failure::StartFailed, {}});
            }
            break;
        case PA_STREAM_FAILED:
            if (pa_context_errno(self->context) == PA_ERR_ACCESS)
                self->fail(Failure::Refused, self->serverError());
            else
                self->fail(Failure::StartFailed, self->serverError());
            break;
        default:
            break;
        }
    }

    static void onRead(pa_stream* s, size_t, void* user)
    {
        auto* self = static_cast<Session*>(user);
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(s) > 0) {
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0)
                return;
            // A hole (no data) is dropped like a buffer without samples.
            const size_t frameBytes = sizeof(float) * size_t(self->channels);
            if (data && self->reported && self->sink && frameBytes > 0)
                self->sink(static_cast<const float*>(data), bytes / frameBytes, self->channels);
            pa_stream_drop(s);
        }
    }
};

PulseCapture::PulseCapture(QObject* parent) : QObject(parent) {}

PulseCapture::~PulseCapture()
{
    stop();
}

void PulseCapture::start(Sink sink, Done done)
{
    stop();
    const unsigned generation = ++m_generation;
    m_done = std::move(done);
    auto session = std::make_unique<Session>();
    session->sink = std::move(sink);
    QPointer<PulseCapture> self(this);
    session->report = [self, generation](Outcome outcome) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, outcome = std::move(outcome)] {
                if (self)
                    self->finishStart(outcome, generation);
            },
            Qt::QueuedConnection);
    };
    session->loop = pa_threaded_mainloop_new();
    if (!session->loop) {
        m_session = std::move(session);
        m_session->fail(Failure::StartFailed, QStringLiteral("no main loop"));
        return;
    }
    pa_threaded_mainloop_set_name(session->loop, "tacta-capture");
    pa_threaded_mainloop_lock(session->loop);
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Tacta");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, config::kAppId);
    session->context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(session->loop), "Tacta recording",
                                                    props);
    pa_proplist_free(props);
    if (!session->context) {
        session->fail(Failure::StartFailed, QStringLiteral("no context"));
    } else {
        pa_context_set_state_callback(session->context, &Session::onContext, session.get());
        if (pa_context_connect(session->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            session->fail(Failure::NoMicrophone, session->serverError());
    }
    pa_threaded_mainloop_unlock(session->loop);
    pa_threaded_mainloop_start(session->loop);
    m_session = std::move(session);
}

void PulseCapture::stop()
{
    ++m_generation;  // a start outcome still in the queue is dropped
    m_done = nullptr;
    m_session.reset();
}

void PulseCapture::finishStart(Outcome outcome, unsigned generation)
{
    if (generation != m_generation || !m_done)
        return;
    Done done = std::move(m_done);
    m_done = nullptr;
    if (!outcome.format)
        m_session.reset();  // a failed start keeps no connection
    done(std::move(outcome));
}

}  // namespace tacta
