#include "adapters/pulse/AudioDevices.h"

#include "adapters/pulse/PulseContext.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <pulse/pulseaudio.h>

#include <unistd.h>

#include <mutex>

namespace tacta {

namespace {
constexpr pa_usec_t kReconnectDelay = 2 * PA_USEC_PER_SEC;
}

struct AudioDevices::Impl {
    // Shared: the cache and the listeners.
    mutable std::mutex mutex;
    bool connected = false;
    bool ready = false;
    std::vector<OutputDevice> sinks;
    std::vector<SourceInfo> sources;
    std::vector<RecordingInfo> recordings;
    QString defaultSink;
    std::vector<std::function<void()>> listeners;

    // Pulse thread only.
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_time_event* reconnect = nullptr;
    int pendingQueries = 0;
    bool dirty = false;
    std::vector<OutputDevice> nextSinks;
    std::vector<SourceInfo> nextSources;
    std::vector<RecordingInfo> nextRecordings;
    QString nextDefaultSink;

    // Pulse thread.
    void connect()
    {
        context = newPulseContext(loop, "Tacta devices");
        if (!context)
            return;
        pa_context_set_state_callback(context, &Impl::onState, this);
        pa_context_set_subscribe_callback(context, &Impl::onEvent, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            scheduleReconnect();
    }

    // Pulse thread. The server went away: forget it, try again later.
    void scheduleReconnect()
    {
        dropPulseContext(context);
        pendingQueries = 0;
        dirty = false;
        bool changed;
        {
            std::lock_guard lock(mutex);
            changed = connected || !sinks.empty() || !sources.empty() || !recordings.empty();
            connected = false;
            sinks.clear();
            sources.clear();
            recordings.clear();
            defaultSink.clear();
        }
        if (changed)
            notify();
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
        if (reconnect)
            api->time_free(reconnect);
        timeval when;
        pa_gettimeofday(&when);
        pa_timeval_add(&when, kReconnectDelay);
        reconnect = api->time_new(api, &when, &Impl::onReconnect, this);
    }

    static void onReconnect(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        api->time_free(e);
        self->reconnect = nullptr;
        self->connect();
    }

    static void onState(pa_context* c, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY: {
            const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE
                                                     | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT
                                                     | PA_SUBSCRIPTION_MASK_SERVER);
            if (pa_operation* op = pa_context_subscribe(c, mask, nullptr, nullptr))
                pa_operation_unref(op);
            self->refresh();
            break;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->scheduleReconnect();
            break;
        default:
            break;
        }
    }

    static void onEvent(pa_context*, pa_subscription_event_type_t, uint32_t, void* user)
    {
        static_cast<Impl*>(user)->refresh();
    }

    // Pulse thread. Reads all four lists again; events meanwhile ask for one more round.
    void refresh()
    {
        if (pendingQueries > 0) {
            dirty = true;
            return;
        }
        dirty = false;
        nextSinks.clear();
        nextSources.clear();
        nextRecordings.clear();
        nextDefaultSink.clear();
        pendingQueries = 4;
        pa_operation* ops[] = {
            pa_context_get_sink_info_list(context, &Impl::onSink, this),
            pa_context_get_source_info_list(context, &Impl::onSource, this),
            pa_context_get_source_output_info_list(context, &Impl::onRecording, this),
            pa_context_get_server_info(context, &Impl::onServer, this),
        };
        for (pa_operation* op : ops) {
            if (op)
                pa_operation_unref(op);
            else
                --pendingQueries;
        }
    }

    // Pulse thread.
    void queryDone()
    {
        if (--pendingQueries > 0)
            return;
        {
            std::lock_guard lock(mutex);
            connected = true;
            ready = true;
            sinks = nextSinks;
            sources = nextSources;
            recordings = nextRecordings;
            defaultSink = nextDefaultSink;
        }
        notify();
        if (dirty)
            refresh();
    }

    static void onSink(pa_context*, const pa_sink_info* info, int eol, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        if (eol) {
            self->queryDone();
            return;
        }
        if (!info->name || !info->description || !*info->name)
            return;  // a device we cannot name or store is left out
        self->nextSinks.push_back(
            OutputDevice{info->index, QString::fromUtf8(info->name), QString::fromUtf8(info->description)});
    }

    static void onSource(pa_context*, const pa_source_info* info, int eol, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        if (eol) {
            self->queryDone();
            return;
        }
        self->nextSources.push_back(SourceInfo{info->index, info->monitor_of_sink != PA_INVALID_INDEX,
                                               info->state == PA_SOURCE_SUSPENDED});
    }

    static void onRecording(pa_context*, const pa_source_output_info* info, int eol, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        if (eol) {
            self->queryDone();
            return;
        }
        long long pid = -1;
        if (const char* text = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID)) {
            bool ok = false;
            const long long value = QByteArray(text).toLongLong(&ok);
            if (ok)
                pid = value;
        }
        self->nextRecordings.push_back(RecordingInfo{info->source, pid, info->corked != 0});
    }

    static void onServer(pa_context*, const pa_server_info* info, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        if (info && info->default_sink_name)
            self->nextDefaultSink = QString::fromUtf8(info->default_sink_name);
        self->queryDone();
    }

    // Any thread: handlers run on the main thread.
    void notify()
    {
        std::vector<std::function<void()>> copy;
        {
            std::lock_guard lock(mutex);
            copy = listeners;
        }
        if (copy.empty() || !QCoreApplication::instance())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [copy = std::move(copy)] {
                for (const auto& handler : copy)
                    handler();
            },
            Qt::QueuedConnection);
    }
};

AudioDevices::AudioDevices() : d(std::make_unique<Impl>())
{
    d->loop = pa_threaded_mainloop_new();
    if (d->loop) {
        pa_threaded_mainloop_set_name(d->loop, "tacta-devices");
        if (pa_threaded_mainloop_start(d->loop) < 0) {
            pa_threaded_mainloop_free(d->loop);
            d->loop = nullptr;
        }
    }
    // Without a main loop nothing is ever known: no devices, microphone use undetermined.
    if (!d->loop) {
        qCCritical(lcAudio, "Couldn't watch the sound devices: no sound server main loop");
        return;
    }
    pa_threaded_mainloop_lock(d->loop);
    d->connect();
    pa_threaded_mainloop_unlock(d->loop);
}

AudioDevices::~AudioDevices()
{
    if (!d->loop)
        return;
    pa_threaded_mainloop_stop(d->loop);
    dropPulseContext(d->context);
    if (d->reconnect)
        pa_threaded_mainloop_get_api(d->loop)->time_free(d->reconnect);
    pa_threaded_mainloop_free(d->loop);
}

std::vector<OutputDevice> AudioDevices::outputDevices() const
{
    std::lock_guard lock(d->mutex);
    return d->sinks;
}

std::vector<uint32_t> AudioDevices::inputDevices() const
{
    std::lock_guard lock(d->mutex);
    std::vector<uint32_t> ids;
    for (const auto& source : d->sources) {
        if (!source.isMonitor)
            ids.push_back(source.index);
    }
    return ids;
}

QString AudioDevices::defaultOutputUid() const
{
    std::lock_guard lock(d->mutex);
    return d->defaultSink;
}

AudioDevices::InputUse AudioDevices::otherProcessUsesInput() const
{
    std::lock_guard lock(d->mutex);
    return inputUse(d->connected, d->sources, d->recordings, ::getpid());
}

bool AudioDevices::microphoneInUse() const
{
    // Without a server nothing can record through it.
    return otherProcessUsesInput() == InputUse::Yes;
}

bool AudioDevices::isReady() const
{
    std::lock_guard lock(d->mutex);
    return d->ready && d->connected;
}

void AudioDevices::addSystemListeners(std::function<void()> handler)
{
    std::lock_guard lock(d->mutex);
    d->listeners.push_back(std::move(handler));
}

AudioDevices::InputUse AudioDevices::inputUse(bool connected, const std::vector<SourceInfo>& sources,
                                              const std::vector<RecordingInfo>& recordings, long long ownPid)
{
    if (!connected)
        return InputUse::Undetermined;
    for (const auto& recording : recordings) {
        if (recording.corked)
            continue;  // a paused capture is no call
        bool microphone = false;
        for (const auto& source : sources) {
            if (source.index == recording.sourceIndex) {
                microphone = !source.isMonitor && !source.isSuspended;
                break;
            }
        }
        // A recording whose process is unknown counts as another's.
        if (microphone && recording.processId != ownPid)
            return InputUse::Yes;
    }
    return InputUse::No;
}

}  // namespace tacta
