/*
 * Converts pack manifests between JSON and PackManifest, picks the files a slot plays, and hashes
 * manifests. Parsing goes from bytes to a JSON object to decodePackManifest(), where one
 * JsonReader gathers failures from all keys and is checked at the end, so a half-decoded manifest
 * is never returned. Small helpers decode and encode the nested lists and maps. Slot lookups work
 * on the decoded maps and treat an empty list like a missing one.
 */
#include "model/PackManifest.h"

#include "model/StoredJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <functional>
#include <set>

namespace tacta {

namespace {

using FileLists = PackManifest::FileLists;
using StringMap = std::map<std::string, std::string>;

// One element that is not a string rejects the whole array; an empty array is valid and gives an
// empty list.
std::optional<std::vector<std::string>> stringArray(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    std::vector<std::string> strings;
    const QJsonArray array = value.toArray();
    strings.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue& element : array) {
        if (!element.isString())
            return std::nullopt;
        strings.push_back(element.toString().toStdString());
    }
    return strings;
}

// A single bad list rejects the whole map. An empty object is valid and gives an empty map.
std::optional<FileLists> fileLists(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    FileLists lists;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto files = stringArray(it.value());
        if (!files)
            return std::nullopt;
        lists[it.key().toStdString()] = std::move(*files);
    }
    return lists;
}

std::optional<StringMap> stringMap(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    StringMap map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        map[it.key().toStdString()] = it.value().toString().toStdString();
    }
    return map;
}

// A missing key is recorded in the reader, not in the returned text, so callers must check
// reader.ok() before using the result.
std::string requiredText(JsonReader& reader, const QString& key)
{
    return reader.requiredString(key).toStdString();
}

std::optional<PackManifest::Source> decodeSource(const QJsonValue& value)
{
    JsonReader reader(value);
    PackManifest::Source source;
    source.name = requiredText(reader, QStringLiteral("name"));
    source.license = requiredText(reader, QStringLiteral("license"));
    if (const auto url = reader.optionalString(QStringLiteral("url")))
        source.url = url->toStdString();
    if (!reader.ok())
        return std::nullopt;
    return source;
}

// Each element gets its own reader, and one sound without a file or name rejects the whole list.
std::optional<std::vector<PackManifest::FunSound>> decodeSounds(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    std::vector<PackManifest::FunSound> sounds;
    for (const QJsonValue& element : value.toArray()) {
        JsonReader reader(element);
        PackManifest::FunSound sound;
        sound.file = requiredText(reader, QStringLiteral("file"));
        sound.name = requiredText(reader, QStringLiteral("name"));
        if (!reader.ok())
            return std::nullopt;
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

// Decodes a key with `decode`. An absent or null key gives none (and fails
// the reader when `required`); a failed decode fails the reader.
template <typename T, typename Decode>
std::optional<T> field(JsonReader& reader, const QString& key, Decode decode, bool required = false)
{
    if (!reader.has(key)) {
        if (required)
            reader.fail();
        return std::nullopt;
    }
    std::optional<T> decoded = decode(reader.object().value(key));
    // This holds for optional keys too: "release": 5 rejects the manifest instead of being read as
    // absent.
    if (!decoded)
        reader.fail();
    return decoded;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QJsonArray encodeStrings(const std::vector<std::string>& strings)
{
    QJsonArray array;
    for (const std::string& s : strings)
        array.append(text(s));
    return array;
}

QJsonObject encodeFileLists(const FileLists& lists)
{
    QJsonObject object;
    for (const auto& [key, files] : lists)
        object.insert(text(key), encodeStrings(files));
    return object;
}

QJsonObject encodeStringMap(const StringMap& map)
{
    QJsonObject object;
    for (const auto& [key, value] : map)
        object.insert(text(key), text(value));
    return object;
}

// Null for a missing key and for an empty list alike. The pointer leads into `lists`, so it is
// valid only while that map lives and the entry is unchanged.
const std::vector<std::string>* nonEmptyList(const FileLists& lists, const std::string& key)
{
    const auto it = lists.find(key);
    return it != lists.end() && !it->second.empty() ? &it->second : nullptr;
}

// The result depends on the order of the calls, so equal values must always be mixed in the same
// sequence. Overflow wraps, as the type is unsigned.
void combine(std::size_t& seed, std::size_t value)
{
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

template <typename T>
void combineValue(std::size_t& seed, const T& value)
{
    combine(seed, std::hash<T>{}(value));
}

// The counts mark where each list ends. {"a": ["b"]} and {"a": [], "b": []} would otherwise both
// feed just "a", "b"; with counts they feed 1, "a", "b", 1 and 2, "a", 0, "b", 0. The map iterates
// in key order, so equal maps feed the same sequence.
void combineLists(std::size_t& seed, const FileLists& lists)
{
    combine(seed, lists.size());
    for (const auto& [key, files] : lists) {
        combineValue(seed, key);
        for (const std::string& file : files)
            combineValue(seed, file);
        combine(seed, files.size());
    }
}

// Each entry feeds exactly two strings, so the entry count is enough and no end marks are needed.
void combineMap(std::size_t& seed, const StringMap& map)
{
    combine(seed, map.size());
    for (const auto& [key, value] : map) {
        combineValue(seed, key);
        combineValue(seed, value);
    }
}

}  // namespace

// Tries the slot's own list, then the group named in `fallback`, then "R2", then any list with
// files. With press {"R0": ["a"], "R2": ["b"]} and no fallback map, a slot whose key is in neither
// gets ["b"].
std::vector<std::string> PackManifest::pressFiles(Slot slot) const
{
    const std::string key = slotName(slot).toStdString();
    if (const auto* files = nonEmptyList(press, key))
        return *files;
    if (fallback) {
        // One step only: the borrowed group's own fallback is never followed.
        if (const auto it = fallback->find(key); it != fallback->end()) {
            if (const auto* files = nonEmptyList(press, it->second))
                return *files;
        }
    }
    if (const auto* files = nonEmptyList(press, "R2"))
        return *files;
    // The map is sorted by plain string comparison, so this is the first key in that order.
    for (const auto& [name, files] : press) {
        // With press {"R0": ["a"], "ENTER": ["e"]}, a slot that gets this far plays ["e"], because
        // "ENTER" sorts before "R0".
        if (!files.empty())
            return files;
    }
    // Reached when no press list names a file; PackLoader::load() then ends in emptyPack.
    return {};
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view releaseKey(Slot slot)
{
    switch (slot) {
    case Slot::r0:
        return "R0";
    case Slot::r4:
        return "R4";
    case Slot::enter:
        return "ENTER";
    case Slot::space:
        return "SPACE";
    case Slot::backspace:
        return "BACKSPACE";
    case Slot::r1:
    case Slot::r2:
    case Slot::r3:
        return "GENERIC";
    }
    // Reached only by a value outside the listed cases.
    return "GENERIC";
}

// Unlike pressFiles(), this ignores `fallback` and never borrows from another named group: the
// slot's own key, then "GENERIC", then nothing. With release {"ENTER": [], "GENERIC": ["g"]},
// enter gets ["g"]; without "GENERIC" it would get no files.
std::vector<std::string> PackManifest::releaseFiles(Slot slot) const
{
    if (!release)
        return {};
    if (const auto* files = nonEmptyList(*release, std::string(releaseKey(slot))))
        return *files;
    if (const auto it = release->find("GENERIC"); it != release->end())
        return it->second;
    return {};
}

// The set both sorts and removes repeats, so a file listed under two press keys and again as a fun
// sound appears once.
std::vector<std::string> PackManifest::allFiles() const
{
    std::set<std::string> names;
    for (const auto& [key, files] : press)
        names.insert(files.begin(), files.end());
    if (release) {
        for (const auto& [key, files] : *release)
            names.insert(files.begin(), files.end());
    }
    if (sounds) {
        for (const FunSound& sound : *sounds)
            names.insert(sound.file);
    }
    return {names.begin(), names.end()};
}

std::optional<PackManifest> decodePackManifest(const QJsonValue& value)
{
    JsonReader reader(value);
    if (!reader.ok())
        return std::nullopt;
    PackManifest manifest;
    manifest.id = requiredText(reader, QStringLiteral("id"));
    manifest.name = requiredText(reader, QStringLiteral("name"));
    // An unknown type text leaves `type` empty without failing the reader, so it needs its own
    // test below.
    const std::optional<PackType> type = packTypeFromRawValue(requiredText(reader, QStringLiteral("type")));
    manifest.description = requiredText(reader, QStringLiteral("description"));
    manifest.swatch = requiredText(reader, QStringLiteral("swatch"));
    const auto source = field<PackManifest::Source>(reader, QStringLiteral("source"), decodeSource, true);
    const auto press = field<FileLists>(reader, QStringLiteral("press"), fileLists, true);
    manifest.release = field<FileLists>(reader, QStringLiteral("release"), fileLists);
    manifest.fallback = field<StringMap>(reader, QStringLiteral("fallback"), stringMap);
    manifest.sounds = field<std::vector<PackManifest::FunSound>>(reader, QStringLiteral("sounds"), decodeSounds);
    manifest.defaultMapping = field<StringMap>(reader, QStringLiteral("defaultMapping"), stringMap);
    // This test has to come before the dereferences below. `source` and `press` are read as
    // required, so either one being empty has already failed the reader.
    if (!reader.ok() || !type)
        return std::nullopt;
    manifest.type = *type;
    manifest.source = *source;
    manifest.press = *press;
    return manifest;
}

// Valid JSON whose top level is not an object, such as an array, gives none just like a syntax
// error.
std::optional<PackManifest> parsePackManifest(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return decodePackManifest(QJsonValue(document.object()));
}

// The reverse of decodePackManifest(). An absent optional writes no key, while a present but empty
// one writes an empty object or array, so the difference survives a round trip.
QJsonObject encodePackManifest(const PackManifest& manifest)
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), text(manifest.id));
    object.insert(QStringLiteral("name"), text(manifest.name));
    object.insert(QStringLiteral("type"), text(std::string(packTypeRawValue(manifest.type))));
    object.insert(QStringLiteral("description"), text(manifest.description));
    object.insert(QStringLiteral("swatch"), text(manifest.swatch));
    QJsonObject source;
    source.insert(QStringLiteral("name"), text(manifest.source.name));
    source.insert(QStringLiteral("license"), text(manifest.source.license));
    if (manifest.source.url)
        source.insert(QStringLiteral("url"), text(*manifest.source.url));
    object.insert(QStringLiteral("source"), source);
    object.insert(QStringLiteral("press"), encodeFileLists(manifest.press));
    if (manifest.release)
        object.insert(QStringLiteral("release"), encodeFileLists(*manifest.release));
    if (manifest.fallback)
        object.insert(QStringLiteral("fallback"), encodeStringMap(*manifest.fallback));
    if (manifest.sounds) {
        QJsonArray sounds;
        for (const PackManifest::FunSound& sound : *manifest.sounds)
            sounds.append(
                QJsonObject{{QStringLiteral("file"), text(sound.file)}, {QStringLiteral("name"), text(sound.name)}});
        object.insert(QStringLiteral("sounds"), sounds);
    }
    if (manifest.defaultMapping)
        object.insert(QStringLiteral("defaultMapping"), encodeStringMap(*manifest.defaultMapping));
    return object;
}

// Also feeds the hash of PackInfo. Equal manifests must give equal hashes, so mix in only what
// operator== compares; a field left out costs more collisions but not correctness. Each optional
// first feeds whether it is present: an absent release feeds 0, a present but empty one feeds 1
// and then the size 0.
std::size_t hashValue(const PackManifest& m)
{
    std::size_t seed = 0;
    combineValue(seed, m.id);
    combineValue(seed, m.name);
    combine(seed, static_cast<std::size_t>(m.type));
    combineValue(seed, m.description);
    combineValue(seed, m.swatch);
    combineValue(seed, m.source.name);
    combineValue(seed, m.source.license);
    // An absent url feeds a fixed 1, so the number of mixing steps stays the same.
    combine(seed, m.source.url ? std::hash<std::string>{}(*m.source.url) : 1);
    combineLists(seed, m.press);
    combine(seed, m.release.has_value());
    if (m.release)
        combineLists(seed, *m.release);
    combine(seed, m.fallback.has_value());
    if (m.fallback)
        combineMap(seed, *m.fallback);
    combine(seed, m.sounds.has_value());
    if (m.sounds) {
        for (const PackManifest::FunSound& sound : *m.sounds) {
            combineValue(seed, sound.file);
            combineValue(seed, sound.name);
        }
    }
    combine(seed, m.defaultMapping.has_value());
    if (m.defaultMapping)
        combineMap(seed, *m.defaultMapping);
    return seed;
}

}  // namespace tacta
