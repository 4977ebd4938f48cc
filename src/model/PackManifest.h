#pragma once

#include "model/PackType.h"
#include "model/Slot.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tacta {

// A pack's decoded "manifest.json". Plain standard-library value (no Qt types),
// so a loaded pack that carries it can be handed to the audio thread.
// File names are paths relative to the pack folder, kept as written.
struct PackManifest {
    struct Source {
        std::string name;
        std::string license;
        std::optional<std::string> url;
        bool operator==(const Source&) const = default;
    };

    struct FunSound {
        std::string file;
        std::string name;
        bool operator==(const FunSound&) const = default;
    };

    // Key (slot name, release key or any other text) -> file names; kept sorted by key.
    using FileLists = std::map<std::string, std::vector<std::string>>;

    std::string id;
    std::string name;
    PackType type = PackType::linear;
    std::string description;
    std::string swatch;
    Source source;
    FileLists press;
    std::optional<FileLists> release;
    std::optional<std::map<std::string, std::string>> fallback;
    std::optional<std::vector<FunSound>> sounds;
    std::optional<std::map<std::string, std::string>> defaultMapping;

    bool operator==(const PackManifest&) const = default;

    // File names of the slot's key-down takes (possibly empty).
    std::vector<std::string> pressFiles(Slot slot) const;
    // File names of the slot's key-up takes (possibly empty).
    std::vector<std::string> releaseFiles(Slot slot) const;
    // Every file the press and release lists and the fun sounds name, once, sorted.
    std::vector<std::string> allFiles() const;
};

// The key of the release map that a slot reads: rows 1 to 3 read "GENERIC".
std::string_view releaseKey(Slot slot);

// The largest "manifest.json" read; real ones are a few kilobytes.
inline constexpr qint64 kMaxManifestBytes = 16 * 1024 * 1024;

// Strict decoding: a missing required key, a wrong JSON type or an unknown
// "type" gives none. Keys not in the format are ignored.
std::optional<PackManifest> decodePackManifest(const QJsonValue& value);
// The same from the bytes of a "manifest.json" file.
std::optional<PackManifest> parsePackManifest(const QByteArray& json);

// Writes exactly the format's keys; optional fields only when present.
QJsonObject encodePackManifest(const PackManifest& manifest);

std::size_t hashValue(const PackManifest& manifest);

}  // namespace tacta

template <>
struct std::hash<tacta::PackManifest> {
    std::size_t operator()(const tacta::PackManifest& m) const noexcept { return tacta::hashValue(m); }
};
