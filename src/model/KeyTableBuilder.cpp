/*
 * Builds the per-key sound table from a profile and renders single keys or sounds as buffers for
 * listening. build() first makes sure a base pack is loaded, then settles press, release, gain and
 * flags for each code, drawing override sounds through a cache that it trims at the end.
 * previewBuffer() goes through build(), so it can change the base pack and the cache as well,
 * while soundBuffer() touches neither. The pack, the id it was requested under, the last problem
 * and the cache are state kept between calls.
 */
#include "model/KeyTableBuilder.h"

#include "model/AudioFileReader.h"
#include "model/DataFolder.h"
#include "model/KeyInfo.h"
#include "model/PackCatalog.h"
#include "model/PackLoader.h"
#include "model/PackLoaderError.h"
#include "model/Profile.h"
#include "model/SoundCut.h"
#include "platform/Log.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace tacta {

namespace {

const std::string kFallbackPackId = "holypanda";

bool isSingleSound(const SoundRef& ref) { return ref.isFun() || ref.isUser(); }

// A sample that couldn't be loaded gives a null set rather than a set holding null. build() relies
// on that to fall back, and pickSample() dereferences takes without testing them.
SampleSetPtr oneTake(const SamplePtr& sample)
{
    return sample ? std::make_shared<const SampleSet>(std::vector<SamplePtr>{sample}) : nullptr;
}

// The index isn't range-checked, so a slot's raw value must be below kSlotCount. The result may be
// null for a release set.
SampleSetPtr slotSet(const std::array<SampleSetPtr, LoadedPack::kSlotCount>& sets, Slot slot)
{
    return sets[static_cast<std::size_t>(slotRawValue(slot))];
}

// A fun pack offers single sounds only; choosing it as base leaves nothing to play.
bool isFunPackWithoutKeySounds(const PackManifest& manifest)
{
    // Both conditions count: a fun pack that does list press files is not matched. With no press
    // entries at all, all_of is true.
    if (manifest.type != PackType::fun)
        return false;
    return std::all_of(manifest.press.begin(), manifest.press.end(),
                       [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace

// The catalogue is held by reference and must outlive the builder.
KeyTableBuilder::KeyTableBuilder(PackCatalog& catalog, QString userSoundsFolder, ReadSound readSound)
    : m_catalog(catalog), m_userSoundsFolder(std::move(userSoundsFolder)), m_readSound(std::move(readSound))
{
}

std::vector<float> KeyTableBuilder::readWhole(const std::string& path) const
{
    return m_readSound ? m_readSound(path) : PackLoader::readMono48k(path);
}

QString KeyTableBuilder::cacheKey(const SoundRef& ref, bool letterCut)
{
    // Letter keys and other keys cut the same sound to different lengths, so each cut needs its
    // own entry. One fun sound on both Q and space is held twice.
    return letterCut ? ref.string() + QStringLiteral("#cap") : ref.string();
}

KeyTable KeyTableBuilder::build(const Profile& profile)
{
    const std::string basePack = profile.basePack.toStdString();
    // Compares with the id that was asked for, not the one that loaded. After a replacement the
    // same profile therefore keeps it, instead of trying the failed pack again on every build.
    if (!m_packRequestedId || *m_packRequestedId != basePack || !m_pack)
        loadBasePack(basePack);

    QSet<QString> usedKeys;
    KeyTable table;
    const auto& keyInfo = KeyInfo::table();
    for (std::uint16_t code = 0; code < KeyTable::kKeyCount; ++code) {
        const KeyInfo& info = keyInfo[code];
        const std::optional<KeyOverride> override = profile.override(code);

        std::optional<SoundRef> pressRef;
        if (override)
            pressRef = SoundRef::parse(override->press);

        SampleSetPtr press;
        if (pressRef) {
            const bool letterCut = isSingleSound(*pressRef) && info.isLetter;
            press = oneTake(loadRefSound(*pressRef, letterCut, usedKeys));
        }
        // No override, unreadable reference text and a sound that can't be loaded all end here
        // with the base pack's sound for the key's slot.
        table.press[code] = press ? press : slotSet(m_pack->press(), info.slot);

        const KeySource release = profile.releaseSource(code);
        switch (release.kind()) {
        case KeySource::Kind::Base:
            table.release[code] = slotSet(m_pack->release(), release.slot());
            break;
        case KeySource::Kind::Silent:
            table.release[code] = nullptr;
            break;
        case KeySource::Kind::Ref: {
            const SoundRef& ref = *release.soundRef();
            const bool letterCut = isSingleSound(ref) && info.isLetter;
            // Unlike the press, a release sound that can't be loaded has no fallback: the entry
            // stays null and key up is silent.
            table.release[code] = oneTake(loadRefSound(ref, letterCut, usedKeys));
            break;
        }
        }

        table.gain[code] = override ? static_cast<float>(override->volume) : 1.0f;
        const bool single = pressRef && isSingleSound(*pressRef);
        table.exclusive[code] = single;
        table.pitched[code] = !single;
    }

    // Runs after the loop, when usedKeys holds every reference this profile needs. Sounds of the
    // previous profile go; shared ones stay decoded.
    m_cache.removeIf([&](const auto& entry) { return !usedKeys.contains(entry.key()); });
    return table;
}

void KeyTableBuilder::loadBasePack(const std::string& id)
{
    m_lastProblem.reset();

    std::optional<PackInfo> found = m_catalog.pack(id);
    if (!found)
        found = m_catalog.pack(kFallbackPackId);
    // Neither the requested id nor the fallback is in the catalogue. This leaves before m_pack is
    // touched, so an earlier pack and its requested id stay in place.
    if (!found)
        throw PackLoaderError::emptyPack(id);

    try {
        m_pack = PackLoader::load(found->manifest, found->folder, true);
        // The pack plays although some files were passed over; no replacement id marks this as the
        // milder kind of problem.
        if (!m_pack->problems().empty())
            m_lastProblem = PackProblem{found->id(), std::nullopt, m_pack->problems()};
        m_packRequestedId = id;
        return;
    } catch (const PackLoaderError&) {
        // Kept so that, if every candidate fails too, the caller gets the error of the first pack
        // and not that of the last one tried.
        std::exception_ptr firstError = std::current_exception();

        // The fallback pack goes first, then the switch packs in catalogue order; the first that
        // loads wins.
        std::vector<std::string> candidates{kFallbackPackId};
        for (const PackInfo& info : m_catalog.load()->switches)
            candidates.push_back(info.id());

        for (const std::string& candidate : candidates) {
            if (candidate == found->id())
                continue;
            const std::optional<PackInfo> info = m_catalog.pack(candidate);
            if (!info)
                continue;
            try {
                m_pack = PackLoader::load(info->manifest, info->folder, true);
            } catch (const PackLoaderError&) {
                continue;
            }
            m_lastProblem = PackProblem{found->id(), info->id(), {}};
            // Stores the requested id even though another pack plays, which is what stops build()
            // from reloading next time.
            m_packRequestedId = id;
            return;
        }

        // Clearing both makes the next build try again from the start.
        m_pack.reset();
        m_packRequestedId.reset();
        std::rethrow_exception(firstError);
    }
}

SamplePtr KeyTableBuilder::loadRefSound(const SoundRef& ref, bool letterCut, QSet<QString>& usedKeys)
{
    const QString key = cacheKey(ref, letterCut);
    // Noted before the cache lookup, so that a hit also counts as used and survives the trimming
    // in build().
    usedKeys.insert(key);
    if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
        return it.value();

    std::vector<float> samples;
    const std::optional<std::string> path = soundPath(ref);
    bool found = path && QFileInfo::exists(QString::fromStdString(*path));
    if (found) {
        try {
            samples = readWhole(*path);
        } catch (const std::exception&) {
            // A file that can't be decoded is treated like one that isn't there. Nothing is cached
            // for it, so a later build tries again and picks up a repaired file.
            found = false;
        }
    }
    if (!found) {
        qCCritical(lcPacks) << "Missing sound for an override";
        return nullptr;
    }

    // Pack sounds keep their full length; the cut works on the decoded samples before the Sample
    // is made from them.
    if (isSingleSound(ref))
        cutWithFade(samples, letterCut ? kLetterKeySoundFrames : kOtherKeySoundFrames);
    SamplePtr sample = Sample::make(samples, ref.isPack());
    m_cache.insert(key, sample);
    return sample;
}

std::optional<std::string> KeyTableBuilder::soundPath(const SoundRef& ref) const
{
    if (ref.isUser())
        return (m_userSoundsFolder + QLatin1Char('/') + ref.userId() + QStringLiteral(".wav")).toStdString();

    const std::string packId = ref.packId().toStdString();
    const auto contents = m_catalog.load();
    // The kind of reference picks the list, so a fun reference never resolves to a switch pack
    // with the same id. The local contents pointer keeps that list alive during the search.
    const std::vector<PackInfo>& packs = ref.isFun() ? contents->fun : contents->switches;
    const auto it = std::find_if(packs.begin(), packs.end(),
                                 [&](const PackInfo& info) { return info.id() == packId; });
    if (it == packs.end())
        return std::nullopt;
    return PackLoader::packFilePath(it->folder, ref.path().toStdString());
}

const AudioBuffer* KeyTableBuilder::pickSample(const SampleSetPtr& set, std::size_t take, std::size_t variant)
{
    if (!set || set->empty())
        return nullptr;
    const auto& takes = set->takes();
    // Take 12 of a set with 5 takes is 12 % 5 = 2. The returned pointer leads into the sample, so
    // the caller must keep the set alive while using it.
    const Sample& sample = takes.size() == 1 ? *takes.front() : *takes[take % takes.size()];
    return &sample.variant(variant);
}

AudioBuffer KeyTableBuilder::previewBuffer(std::uint16_t code, const Profile& profile)
{
    // Built before the code is checked, so a base pack that can't be loaded throws here even for a
    // code outside the table.
    const KeyTable table = build(profile);
    const KeyInfo* info = KeyInfo::find(code);
    if (!info)
        return PackLoader::makeBuffer({});

    const std::size_t variant = table.pitched[code] ? info->pitchStep : 1;
    std::vector<float> samples;
    // The key code serves as the take number, so a key previews the same take each time: code 49
    // with 4 takes plays take 1.
    if (const AudioBuffer* press = pickSample(table.press[code], code, variant))
        samples = *press;
    if (const AudioBuffer* release = pickSample(table.release[code], code, variant)) {
        samples.reserve(samples.size() + kPreviewGapFrames + release->size());
        // The gap is added only when there is a release sound, and also when there was no press
        // sound before it. At 48 kHz, 4,320 frames are 0.09 s.
        samples.insert(samples.end(), kPreviewGapFrames, 0.0f);
        samples.insert(samples.end(), release->begin(), release->end());
    }
    return PackLoader::makeBuffer(samples);
}

AudioBuffer KeyTableBuilder::soundBuffer(const SoundRef& ref)
{
    const std::optional<std::string> path = soundPath(ref);
    if (!path)
        throw PackLoaderError::missingFile(ref.string().toStdString());
    // Decoding errors pass to the caller here, whereas loadRefSound() turns them into a null
    // sample.
    std::vector<float> samples = readWhole(*path);
    if (isSingleSound(ref))
        cutWithFade(samples, kOtherKeySoundFrames);
    return PackLoader::makeBuffer(samples);
}

QString KeyTableBuilder::problemMessage(const PackProblem& problem) const
{
    const std::optional<PackInfo> failed = m_catalog.pack(problem.packId);
    const QString name = failed ? QString::fromStdString(failed->manifest.name)
                                : QString::fromStdString(problem.packId);

    // A replacement id means the whole pack was swapped; without one the text counts the
    // unreadable files, as in "3 sound files of ...".
    if (problem.replacementId) {
        const std::optional<PackInfo> replacement = m_catalog.pack(*problem.replacementId);
        const QString replacementName = replacement ? QString::fromStdString(replacement->manifest.name)
                                                    : QStringLiteral("another switch");
        // Nothing is broken when a fun pack was chosen as base: it has no key sounds.
        if (failed && isFunPackWithoutKeySounds(failed->manifest))
            return name + QStringLiteral(" is a fun pack without key sounds, so ") + replacementName
                + QStringLiteral(" plays instead.");
        return name + QStringLiteral(" couldn't be loaded, so ") + replacementName
            + QStringLiteral(" plays instead. Reinstalling Tacta repairs it.");
    }

    const QString count = problem.files.size() == 1
        ? QStringLiteral("1 sound file")
        : QString::number(problem.files.size()) + QStringLiteral(" sound files");
    return count + QStringLiteral(" of ") + name
        + QStringLiteral(" couldn't be read; nearby sounds are used instead. Reinstalling Tacta repairs it.");
}

}  // namespace tacta
