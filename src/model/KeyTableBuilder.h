#pragma once

#include "model/KeyTable.h"
#include "model/LoadedPack.h"
#include "model/Sample.h"
#include "model/SoundRef.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tacta {

class PackCatalog;
struct Profile;

// Turns a profile into the table the engine plays: the base pack's sets for
// every key, the override sounds on their keys (fun and user sounds cut to
// length), a gain and the play flags. Override sounds are cached between
// builds. One instance, used only on the load queue, so it needs no lock.
class KeyTableBuilder {
public:
    // What went wrong with the base pack: either it failed and `replacementId`
    // plays instead (no files), or it loaded with the listed files missing.
    struct PackProblem {
        std::string packId;
        std::optional<std::string> replacementId;
        std::vector<std::string> files;

        bool operator==(const PackProblem&) const = default;
    };

    // Decodes a whole file to 48 kHz mono; throws on failure.
    using ReadSound = std::function<std::vector<float>(const std::string& path)>;

    // `userSoundsFolder` holds "<id>.wav" of each user sound; `readSound`
    // defaults to the pack loader's decoder.
    KeyTableBuilder(PackCatalog& catalog, QString userSoundsFolder, ReadSound readSound = {});

    // Load queue. Throws PackLoaderError::emptyPack when no base pack loads;
    // afterwards lastProblem() and pack() describe the base pack in use.
    KeyTable build(const Profile& profile);

    // Load queue. The key's press, 0.09 s of silence and its release, as one
    // buffer. A code of 128 or more plays nothing (one silent frame).
    AudioBuffer previewBuffer(std::uint16_t code, const Profile& profile);

    // Load queue. One sound, fun and user sounds cut to 2 s; nothing cached.
    // Throws PackLoaderError::missingFile when no file can be named for it,
    // and decoding errors as they come.
    AudioBuffer soundBuffer(const SoundRef& ref);

    // The sentence shown to the user for a problem.
    QString problemMessage(const PackProblem& problem) const;

    const LoadedPackPtr& pack() const { return m_pack; }
    const std::optional<std::string>& packRequestedId() const { return m_packRequestedId; }
    const std::optional<PackProblem>& lastProblem() const { return m_lastProblem; }

    // Load queue. Forgets the override sounds, e.g. after the user sounds changed.
    void clearCache() { m_cache.clear(); }
    // The cache keys held: the reference's text, with "#cap" for the letter-key cut.
    QList<QString> cacheKeys() const { return m_cache.keys(); }

    // The file a reference names, or none when no pack has its id. A user
    // sound's location is given even when the file is missing.
    std::optional<std::string> soundPath(const SoundRef& ref) const;

    // The buffer a key plays from a set: take `take` modulo the number of
    // takes, variant `variant` (clamped to the last); null for no takes.
    static const AudioBuffer* pickSample(const SampleSetPtr& set, std::size_t take, std::size_t variant);

    // The key-table builder's cache key of a reference.
    static QString cacheKey(const SoundRef& ref, bool letterCut);

    // Frames of silence between a preview's press and its release.
    static constexpr std::size_t kPreviewGapFrames = 4'320;

private:
    void loadBasePack(const std::string& id);
    SamplePtr loadRefSound(const SoundRef& ref, bool letterCut, QSet<QString>& usedKeys);
    std::vector<float> readWhole(const std::string& path) const;

    PackCatalog& m_catalog;
    QString m_userSoundsFolder;
    ReadSound m_readSound;

    LoadedPackPtr m_pack;
    std::optional<std::string> m_packRequestedId;
    QHash<QString, SamplePtr> m_cache;
    std::optional<PackProblem> m_lastProblem;
};

}  // namespace tacta
