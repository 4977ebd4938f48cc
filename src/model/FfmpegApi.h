/*
 * Turns one list of FFmpeg names into a struct of function pointers, so the decoder can call
 * FFmpeg without being linked against it. FfmpegLibraries.cpp expands the same list a second time
 * to look up each name and fill the matching pointer, and the decoder then calls through its own
 * copy of the struct. The headers give the signatures, types and constants, and sit inside extern
 * "C" because FFmpeg's headers do not declare C linkage themselves. A function the decoder starts
 * to use has to join the list first.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/mem.h>
}

namespace tacta {

// Every FFmpeg function the decoder calls; each is looked up by its own name.
#define TACTA_FFMPEG_FUNCTIONS(X)                                                                                      \
    X(av_log_set_level)                                                                                                \
    X(av_strerror)                                                                                                     \
    X(av_malloc)                                                                                                       \
    X(av_free)                                                                                                         \
    X(av_freep)                                                                                                        \
    X(av_strdup)                                                                                                       \
    X(av_frame_alloc)                                                                                                  \
    X(av_frame_free)                                                                                                   \
    X(av_sample_fmt_is_planar)                                                                                         \
    X(av_get_packed_sample_fmt)                                                                                        \
    X(av_packet_alloc)                                                                                                 \
    X(av_packet_free)                                                                                                  \
    X(av_packet_unref)                                                                                                 \
    X(avcodec_alloc_context3)                                                                                          \
    X(avcodec_free_context)                                                                                            \
    X(avcodec_parameters_to_context)                                                                                   \
    X(avcodec_open2)                                                                                                   \
    X(avcodec_send_packet)                                                                                             \
    X(avcodec_receive_frame)                                                                                           \
    X(avio_alloc_context)                                                                                              \
    X(avio_context_free)                                                                                               \
    X(avformat_alloc_context)                                                                                          \
    X(avformat_open_input)                                                                                             \
    X(avformat_find_stream_info)                                                                                       \
    X(avformat_close_input)                                                                                            \
    X(av_find_best_stream)                                                                                             \
    X(av_read_frame)

// FFmpeg's functions as resolved from its shared libraries (which stay mapped
// once loaded), named as FFmpeg names them.
struct FfmpegApi {
// decltype takes the exact signature from FFmpeg's header, so a call with the wrong arguments
// fails to compile. Its operand is not evaluated, so no reference to the FFmpeg symbol reaches the
// linker. The leading `::` picks the global function rather than the member of the same name:
// av_free expands to `decltype(&::av_free) av_free = nullptr;`.
#define TACTA_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    // Every pointer starts null. FfmpegLibraries hands out a struct only once all of them are set,
    // which is why the decoder calls them without null checks.
    TACTA_FFMPEG_FUNCTIONS(TACTA_FFMPEG_POINTER)
#undef TACTA_FFMPEG_POINTER
};

}  // namespace tacta
