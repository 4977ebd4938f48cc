#pragma once

#include "model/KeyTable.h"
#include "model/PackInfo.h"
#include "model/Sample.h"
#include "model/SoundRef.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tacta {

class KeyTableBuilder;
class PackCatalog;
struct Profile;

// What the load queue does for the audio controller: key tables and preview
// buffers. The real one reads packs and user sounds; tests put a fake here.
class KeyTableWork {
public:
    struct Built {
        std::shared_ptr<const KeyTable> table;
        std::optional<QString> problem;      // a pack problem that was worked around
        std::optional<float> referenceRMS;   // loudness of the base pack in use
    };

    virtual ~KeyTableWork() = default;

    // Load queue. Throws when no table can be built. `userSoundsChanged`
    // forgets cached sounds first.
    virtual Built build(const Profile& profile, bool userSoundsChanged) = 0;
    // Load queue. The key's press, a short gap and its release; throws on failure.
    virtual AudioBuffer keyPreview(std::uint16_t code, const Profile& profile) = 0;
    // Load queue. One sound; throws on failure.
    virtual AudioBuffer soundPreview(const SoundRef& ref) = 0;
    // Load queue. The preview of a pack; throws on failure.
    virtual AudioBuffer packPreview(const PackInfo& pack) = 0;
    // Main thread. The pack with that id, or none.
    virtual std::optional<PackInfo> findPack(const QString& id) = 0;
};

// The real work: the key-table builder on `catalog` and the user's sounds in
// `userSoundsFolder`. The catalogue outlives the work.
std::unique_ptr<KeyTableWork> makePackKeyTableWork(PackCatalog& catalog, const QString& userSoundsFolder);

// Load queue. A pack's preview: the first key-down take of the home row
// (else the first fun sound, else the first file), then, when the pack has
// release takes there, 90 ms of silence and the first of them.
AudioBuffer packPreviewBuffer(const PackInfo& pack);

}  // namespace tacta
