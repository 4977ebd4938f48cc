/*
 * Loads FFmpeg's shared libraries at run time and fills a table of function pointers from them.
 * The constructor opens each soname in turn, resolves every listed function, and sets m_api last,
 * so loaded() is true only for a complete table. A failure on the way leaves its reason in
 * m_failure. shared() keeps the first set that loaded, under a mutex.
 */
#include "model/FfmpegLibraries.h"

#include "model/FfmpegApi.h"

#include <dlfcn.h>

#include <mutex>

namespace tacta {

std::vector<std::string> FfmpegLibraries::buildSonames()
{
    return {TACTA_LIBAVUTIL_SONAME, TACTA_LIBAVCODEC_SONAME, TACTA_LIBAVFORMAT_SONAME};
}

std::shared_ptr<const FfmpegLibraries> FfmpegLibraries::shared()
{
    static std::mutex mutex;
    static std::shared_ptr<const FfmpegLibraries> libraries;
    const std::lock_guard lock(mutex);
    if (!libraries) {
        auto attempt = std::make_shared<const FfmpegLibraries>(buildSonames());
        if (!attempt->loaded())
            return attempt;
        libraries = std::move(attempt);
    }
    return libraries;
}

FfmpegLibraries::FfmpegLibraries(const std::vector<std::string>& sonames)
{
    for (const std::string& soname : sonames) {
        // RTLD_NOW makes an unresolved symbol fail here instead of at some later call, and
        // RTLD_LOCAL keeps FFmpeg's symbols out of the global lookup.
        void* handle = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = ::dlerror();
            m_failure = reason ? reason : soname + ": cannot be opened";
            return;
        }
        // Never closed, not even after a failure: FFmpeg is not made to be
        // unloaded, and what it allocated when loaded would be lost.
        m_handles.push_back(handle);
    }

    auto api = std::make_unique<FfmpegApi>();
    const auto resolve = [this](const char* name) -> void* {
        for (void* handle : m_handles) {
            if (void* symbol = ::dlsym(handle, name))
                return symbol;
        }
        m_failure = std::string(name) + ": not found in FFmpeg's libraries";
        return nullptr;
    };
// The return leaves the constructor itself, so one missing function discards the partly filled
// table.
#define TACTA_FFMPEG_RESOLVE(name)                                                                                     \
    api->name = reinterpret_cast<decltype(api->name)>(resolve(#name));                                                 \
    if (!api->name)                                                                                                    \
        return;
    TACTA_FFMPEG_FUNCTIONS(TACTA_FFMPEG_RESOLVE)
#undef TACTA_FFMPEG_RESOLVE

    api->av_log_set_level(AV_LOG_QUIET);
    m_api = std::move(api);
}

FfmpegLibraries::~FfmpegLibraries() = default;

}  // namespace tacta
