#pragma once

#include "model/PackManifest.h"
#include "model/Sample.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tacta {

// A switch pack decoded for playing: eight key-down sets (each with at least
// one take) and eight optional key-up sets, indexed by slot raw value.
// Immutable once loaded; handed to other threads without locks.
class LoadedPack {
public:
    static constexpr std::size_t kSlotCount = 8;

    LoadedPack(PackManifest manifest, std::array<SampleSetPtr, kSlotCount> press,
               std::array<SampleSetPtr, kSlotCount> release, std::vector<std::string> problems)
        : m_manifest(std::move(manifest))
        , m_press(std::move(press))
        , m_release(std::move(release))
        , m_problems(std::move(problems))
    {
    }

    const PackManifest& manifest() const { return m_manifest; }
    const std::array<SampleSetPtr, kSlotCount>& press() const { return m_press; }
    // nullptr where a key group has no key-up takes.
    const std::array<SampleSetPtr, kSlotCount>& release() const { return m_release; }
    // File names passed over (refused, missing, undecodable or empty), each once, in the order met.
    const std::vector<std::string>& problems() const { return m_problems; }

    // The loudness user sounds are matched to: the first home-row take's rms, else 0.1.
    float referenceRMS() const;

private:
    PackManifest m_manifest;
    std::array<SampleSetPtr, kSlotCount> m_press;
    std::array<SampleSetPtr, kSlotCount> m_release;
    std::vector<std::string> m_problems;
};

using LoadedPackPtr = std::shared_ptr<const LoadedPack>;

}  // namespace tacta
