// The reference the latency benches hold the program to: the least a key
// sound can cost with the program's stream. One thread, one PulseAudio
// stream with the program's buffer (two buffers queued, one asked for at a
// time), keys read on the same thread that renders, a click loud from its
// first frame mixed into the next buffer the server asks for. Nothing the
// program adds (its audio thread, command ring, voices) is here.
//
//   idealkeys [--x11 | --fd N] [--sink NAME] [--frames 128]
//
// Keys: with --x11 the raw key presses of the X server in DISPLAY (XInput 2,
// as the program hears them); else each byte read from descriptor N
// (standard input unless told). It
// runs at SCHED_FIFO 3, as the program's render thread does, when allowed,
// and says on standard output "ready <frames>" once its stream plays.
#include "adapters/input/XInputRaw.h"

#include <pulse/pulseaudio.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <sched.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kFrameBytes = 2 * sizeof(float);

struct Ideal {
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::string sink;
    std::uint32_t frames = 128;
    std::vector<float> click;
    std::size_t playAt = ~std::size_t(0);  // next click frame; none when silent
    xcb_connection_t* x = nullptr;
    std::uint8_t xinput = 0;
    bool announced = false;

    void key() { playAt = 0; }

    static void onWrite(pa_stream* s, size_t bytes, void* user)
    {
        auto* self = static_cast<Ideal*>(user);
        while (bytes >= kFrameBytes) {
            void* data = nullptr;
            size_t n = bytes;
            if (pa_stream_begin_write(s, &data, &n) < 0 || !data)
                return;
            n -= n % kFrameBytes;
            auto* out = static_cast<float*>(data);
            const std::size_t count = n / kFrameBytes;
            for (std::size_t i = 0; i < count; ++i) {
                float v = 0;
                if (self->playAt < self->click.size())
                    v = self->click[self->playAt++];
                out[2 * i] = out[2 * i + 1] = v;
            }
            pa_stream_write(s, data, n, nullptr, 0, PA_SEEK_RELATIVE);
            bytes -= n;
        }
        if (!self->announced) {
            self->announced = true;
            std::printf("ready %u\n", self->frames);
            std::fflush(stdout);
        }
    }

    void connectStream()
    {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 2};
        stream = pa_stream_new(context, "Ideal key sounds", &spec, nullptr);
        pa_stream_set_write_callback(stream, &Ideal::onWrite, this);
        pa_buffer_attr attr;
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = 2 * frames * kFrameBytes;
        attr.prebuf = std::uint32_t(-1);
        attr.minreq = frames * kFrameBytes;
        attr.fragsize = std::uint32_t(-1);
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY);  // as the program's stream
        if (pa_stream_connect_playback(stream, sink.empty() ? nullptr : sink.c_str(), &attr, flags, nullptr,
                                       nullptr)
            < 0) {
            std::fprintf(stderr, "idealkeys: no stream: %s\n", pa_strerror(pa_context_errno(context)));
            std::exit(1);
        }
    }

    static void onContext(pa_context* c, void* user)
    {
        auto* self = static_cast<Ideal*>(user);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            if (!self->stream)
                self->connectStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            std::fprintf(stderr, "idealkeys: sound server gone\n");
            std::exit(1);
        default:
            break;
        }
    }

    static void onStdin(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* user)
    {
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            std::exit(0);  // the bench closed its end
        if (n > 0)
            static_cast<Ideal*>(user)->key();
    }

    static void onX(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* user)
    {
        auto* self = static_cast<Ideal*>(user);
        while (xcb_generic_event_t* event = xcb_poll_for_event(self->x)) {
            if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
                auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(event);
                if (ge->extension == self->xinput && ge->event_type == XCB_INPUT_RAW_KEY_PRESS)
                    self->key();
            }
            std::free(event);
        }
        if (xcb_connection_has_error(self->x))
            std::exit(0);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    Ideal ideal;
    bool x11 = false;
    int keyFd = STDIN_FILENO;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("Usage: idealkeys [--x11 | --fd N] [--sink NAME] [--frames 128]\n"
                        "The floor the latency benches hold the program to: one thread and one PulseAudio stream\n"
                        "with the program's buffer play a click for each key, read on the thread that renders.\n"
                        "Keys: with --x11 the raw key presses of the X server in DISPLAY, else each byte read\n"
                        "from descriptor N (standard input). Says \"ready <frames>\" once its stream plays.\n");
            return 0;
        }
        if (a == "--x11")
            x11 = true;
        else if (a == "--fd" && i + 1 < argc)
            keyFd = std::atoi(argv[++i]);
        else if (a == "--sink" && i + 1 < argc)
            ideal.sink = argv[++i];
        else if (a == "--frames" && i + 1 < argc)
            ideal.frames = std::uint32_t(std::atoi(argv[++i]));
    }
    ideal.click.resize(960);
    for (std::size_t i = 0; i < ideal.click.size(); ++i)
        ideal.click[i] = (i % 2 ? -0.5f : 0.5f) * std::exp(-float(i) / 300.0f);

    sched_param param{};
    param.sched_priority = 3;
    ::sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param);

    ideal.loop = pa_mainloop_new();
    pa_mainloop_api* api = pa_mainloop_get_api(ideal.loop);
    if (x11) {
        ideal.x = xcb_connect(nullptr, nullptr);
        const auto opcode = tacta::selectXInputRawEvents(ideal.x, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS,
                                                         tacta::RawEventsDuringGrabs::continue_);
        if (xcb_connection_has_error(ideal.x) || !opcode) {
            std::fprintf(stderr, "idealkeys: no XInput raw keys on this display\n");
            return 1;
        }
        ideal.xinput = *opcode;
        xcb_flush(ideal.x);
        api->io_new(api, xcb_get_file_descriptor(ideal.x), PA_IO_EVENT_INPUT, &Ideal::onX, &ideal);
    } else {
        api->io_new(api, keyFd, PA_IO_EVENT_INPUT, &Ideal::onStdin, &ideal);
    }
    ideal.context = pa_context_new(api, "Ideal keys");
    pa_context_set_state_callback(ideal.context, &Ideal::onContext, &ideal);
    if (pa_context_connect(ideal.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        std::fprintf(stderr, "idealkeys: no sound server\n");
        return 1;
    }
    int result = 0;
    pa_mainloop_run(ideal.loop, &result);
    return result;
}
