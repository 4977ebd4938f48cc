#include "engine/KeyTableWork.h"

#include "model/AudioFileReader.h"
#include "model/KeyTableBuilder.h"
#include "model/PackCatalog.h"
#include "model/PackLoader.h"
#include "model/PackLoaderError.h"
#include "model/Profile.h"
#include "model/Slot.h"

namespace tacta {

namespace {

class PackKeyTableWork final : public KeyTableWork {
public:
    PackKeyTableWork(PackCatalog& catalog, const QString& userSoundsFolder)
        : m_catalog(catalog), m_builder(catalog, userSoundsFolder)
    {
    }

    Built build(const Profile& profile, bool userSoundsChanged) override
    {
        if (userSoundsChanged)
            m_builder.clearCache();
        Built result;
        result.table = std::make_shared<const KeyTable>(m_builder.build(profile));
        if (const auto& problem = m_builder.lastProblem())
            result.problem = m_builder.problemMessage(*problem);
        if (m_builder.pack())
            result.referenceRMS = m_builder.pack()->referenceRMS();
        return result;
    }

    AudioBuffer keyPreview(std::uint16_t code, const Profile& profile) override
    {
        return m_builder.previewBuffer(code, profile);
    }

    AudioBuffer soundPreview(const SoundRef& ref) override { return m_builder.soundBuffer(ref); }

    AudioBuffer packPreview(const PackInfo& pack) override { return packPreviewBuffer(pack); }

    std::optional<PackInfo> findPack(const QString& id) override
    {
        return m_catalog.pack(id.toStdString());
    }

private:
    PackCatalog& m_catalog;
    KeyTableBuilder m_builder;
};

std::vector<float> decodeFile(const PackInfo& pack, const std::string& name)
{
    const std::optional<std::string> path = PackLoader::packFilePath(pack.folder, name);
    if (!path)
        throw PackLoaderError::missingFile(name);
    return PackLoader::readMono48k(*path);
}

}  // namespace

std::unique_ptr<KeyTableWork> makePackKeyTableWork(PackCatalog& catalog, const QString& userSoundsFolder)
{
    return std::make_unique<PackKeyTableWork>(catalog, userSoundsFolder);
}

AudioBuffer packPreviewBuffer(const PackInfo& pack)
{
    const PackManifest& manifest = pack.manifest;
    std::optional<std::string> pressFile;
    if (const auto press = manifest.pressFiles(Slot::r2); !press.empty())
        pressFile = press.front();
    else if (manifest.sounds && !manifest.sounds->empty())
        pressFile = manifest.sounds->front().file;
    else if (const auto all = manifest.allFiles(); !all.empty())
        pressFile = all.front();

    std::vector<float> samples;
    if (pressFile)
        samples = decodeFile(pack, *pressFile);
    if (const auto release = manifest.releaseFiles(Slot::r2); !release.empty()) {
        samples.resize(samples.size() + KeyTableBuilder::kPreviewGapFrames, 0.0f);
        const std::vector<float> up = decodeFile(pack, release.front());
        samples.insert(samples.end(), up.begin(), up.end());
    }
    return PackLoader::makeBuffer(samples);
}

}  // namespace tacta
