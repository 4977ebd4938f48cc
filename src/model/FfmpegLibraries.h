#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tacta {

struct FfmpegApi;

// FFmpeg's libraries, opened with dlopen only when a file first needs them:
// a program that never decodes M4A/AAC never maps them (they cost about
// 17 MB of resident memory).
class FfmpegLibraries {
public:
    // The sonames of the libraries the build compiled against, in load order.
    static std::vector<std::string> buildSonames();

    // The process's set, opened from the build's sonames on first use. A
    // failed attempt is not kept, so libraries installed later are found.
    static std::shared_ptr<const FfmpegLibraries> shared();

    // Opens the libraries (for good) and resolves every function the decoder calls.
    explicit FfmpegLibraries(const std::vector<std::string>& sonames);
    ~FfmpegLibraries();
    FfmpegLibraries(const FfmpegLibraries&) = delete;
    FfmpegLibraries& operator=(const FfmpegLibraries&) = delete;

    bool loaded() const { return m_api != nullptr; }
    // Why not, as the dynamic loader put it; empty when loaded.
    const std::string& failure() const { return m_failure; }
    // Only when loaded().
    const FfmpegApi& api() const { return *m_api; }

private:
    std::vector<void*> m_handles;
    std::unique_ptr<FfmpegApi> m_api;
    std::string m_failure;
};

}  // namespace tacta
