/*
 * Turns a manifest's press and release lists into decoded takes, one set per slot. load() asks the
 * manifest for each slot's names and hands them to loadSampleSet(), which resolves them through
 * packFilePath() and decodes the files. One cache and one problem list, both local to a load()
 * call, run through all these steps. A file that fails is recorded rather than fatal; the load
 * gives up when no press take is left.
 */
#include "model/PackLoader.h"

#include "platform/Log.h"

#include <algorithm>
#include <filesystem>

namespace tacta::PackLoader {

// The test is on the text alone, so a name like "a..b.wav" is refused as well.
std::optional<std::string> packFilePath(const std::string& folder, const std::string& name)
{
    // Names come from manifests: nothing may lead out of the pack folder.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos
        || name.find('\0') != std::string::npos)
        return std::nullopt;
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The cache is keyed by name alone, so one cache must stay with one folder and one `pitched`
// value. The result is never null, which load() relies on.
SampleSetPtr loadSampleSet(const std::vector<std::string>& names, SampleCache& cache, const std::string& folder,
                           std::vector<std::string>& problems, bool pitched)
{
    std::vector<SamplePtr> takes;
    for (const std::string& name : names) {
        if (const auto cached = cache.find(name); cached != cache.end()) {
            takes.push_back(cached->second);
            continue;
        }
        SamplePtr sample;
        if (const std::optional<std::string> path = packFilePath(folder, name)) {
            std::error_code error;
            // The error_code overload does not throw; a check that fails counts as a missing file.
            if (std::filesystem::exists(*path, error)) {
                try {
                    const std::vector<float> samples = readMono48k(*path);
                    if (!samples.empty())
                        sample = Sample::make(samples, pitched);
                } catch (const std::exception&) {
                    // Counted as a problem below; the pack loads from what is left.
                }
            }
        }
        // Refused names, missing files, decode errors and empty audio all end here.
        if (!sample) {
            if (std::find(problems.begin(), problems.end(), name) == problems.end())
                problems.push_back(name);
            continue;
        }
        cache.emplace(name, sample);
        takes.push_back(std::move(sample));
    }
    return std::make_shared<const SampleSet>(std::move(takes));
}

LoadedPackPtr load(const PackManifest& manifest, const std::string& folder, bool pitched)
{
    SampleCache cache;
    std::vector<std::string> problems;
    std::array<SampleSetPtr, LoadedPack::kSlotCount> press;
    std::array<SampleSetPtr, LoadedPack::kSlotCount> release;

    for (Slot slot : kAllSlots)
        press[static_cast<std::size_t>(slot)]
            = loadSampleSet(manifest.pressFiles(slot), cache, folder, problems, pitched);
    for (Slot slot : kAllSlots) {
        SampleSetPtr set = loadSampleSet(manifest.releaseFiles(slot), cache, folder, problems, pitched);
        if (!set->empty())
            release[static_cast<std::size_t>(slot)] = std::move(set);
    }

    // A slot can still be empty here when its listed files all failed to decode.
    SampleSetPtr fallback = press[static_cast<std::size_t>(Slot::r2)];
    if (fallback->empty()) {
        const auto found
            = std::find_if(press.begin(), press.end(), [](const SampleSetPtr& set) { return !set->empty(); });
        if (found == press.end())
            throw PackLoaderError::emptyPack(manifest.id);
        fallback = *found;
    }
    for (SampleSetPtr& set : press) {
        if (set->empty())
            set = fallback;
    }

    // Must come before the list is moved into the pack.
    if (!problems.empty())
        qCCritical(lcPacks, "Pack %s: %ld unreadable file(s)", manifest.id.c_str(), static_cast<long>(problems.size()));
    return std::make_shared<const LoadedPack>(manifest, press, release, std::move(problems));
}

}  // namespace tacta::PackLoader
