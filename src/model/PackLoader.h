#pragma once

#include "model/AudioFileReader.h"
#include "model/LoadedPack.h"
#include "model/PackLoaderError.h"
#include "model/PackManifest.h"
#include "model/Sample.h"
#include "model/WavWriter.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tacta::PackLoader {

// A pack load's decoded samples by file name, so each file is decoded once.
using SampleCache = std::unordered_map<std::string, SamplePtr>;

// Loading threads. Decodes every file the manifest's press and release lists
// name (from `folder`, the pack's folder). Names containing ".." or starting
// with "/" are refused and nothing outside the folder is opened. Files that
// cannot be used are listed in problems(); a key group without takes plays
// the default set. Throws PackLoaderError::emptyPack when no key-down file loads.
LoadedPackPtr load(const PackManifest& manifest, const std::string& folder, bool pitched);

// Loading threads. One set of takes from `names`, in order; updates the cache
// and adds each unusable name to `problems` once.
SampleSetPtr loadSampleSet(const std::vector<std::string>& names, SampleCache& cache, const std::string& folder,
                           std::vector<std::string>& problems, bool pitched);

// The file a manifest name stands for inside `folder`, or none when the name
// is refused (empty, containing "..", or starting with "/").
std::optional<std::string> packFilePath(const std::string& folder, const std::string& name);

}  // namespace tacta::PackLoader
