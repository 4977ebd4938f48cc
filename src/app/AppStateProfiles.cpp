/*
 * Keeps the profile list and answers questions about the active profile. Edits to one profile go
 * through updateProfile, which changes a copy and hands it to replaceProfile when it differs, so
 * an edit without effect emits no signal. Loading, adding and deleting work on the list as a whole
 * and then move the active id to a profile that exists. Packs are found through a lookup function,
 * which has to be installed before applyProfiles, because a base pack it cannot find is replaced
 * by the default one.
 */
#include "app/AppState.h"

#include "model/PackCatalog.h"

#include <QSet>

namespace tacta {

namespace {

// Return, Space and Backspace: the keys fun packs take over.
const QStringList kFunKeys{QStringLiteral("36"), QStringLiteral("49"), QStringLiteral("51")};

qsizetype indexOfProfile(const QList<Profile>& profiles, const QString& id)
{
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        if (profiles[i].id == id)
            return i;
    }
    return -1;
}

}  // namespace

void AppState::setPackLookup(PackLookup lookup)
{
    m_packLookup = std::move(lookup);
}

void AppState::lookUpPacksIn(PackCatalog& catalog)
{
    // The catalog is captured by reference, so it has to live for as long as this lookup is in
    // use.
    setPackLookup([&catalog](const QString& id) { return catalog.pack(id.toStdString()); });
}

std::optional<PackInfo> AppState::lookUpPack(const QString& id) const
{
    // Without a lookup each pack counts as missing, and applyProfiles would then move the profiles
    // to the default pack.
    return m_packLookup ? m_packLookup(id) : std::nullopt;
}

void AppState::applyProfiles(const QList<Profile>& loaded)
{
    setProfiles(loaded.isEmpty() ? QList<Profile>{Profile::makeDefault(kDefaultPackId)} : loaded);
    // A copy, because repairBasePack replaces entries of m_profiles while the loop below runs.
    const QList<Profile> installed = m_profiles;
    if (indexOfProfile(installed, m_activeProfileId) < 0)
        setActiveProfileId(installed.first().id);
    // If the default pack itself is missing, the repair yields an equal profile and updateProfile
    // drops it.
    for (const Profile& profile : installed) {
        if (!lookUpPack(profile.basePack))
            repairBasePack(profile.id);
    }
}

Profile AppState::activeProfile() const
{
    const QList<Profile>& all = profiles();
    const qsizetype index = indexOfProfile(all, activeProfileId());
    // An active id without a match falls back to the first profile. The result is a copy, so
    // changing it leaves the list as it was.
    if (index >= 0)
        return all[index];
    return all.isEmpty() ? Profile::makeDefault(kDefaultPackId) : all.first();
}

QString AppState::activeBasePack() const
{
    return activeProfile().basePack;
}

QString AppState::activeSwitchName() const
{
    const std::optional<PackInfo> pack = lookUpPack(activeBasePack());
    return pack ? QString::fromStdString(pack->manifest.name) : QStringLiteral("No switch");
}

void AppState::replaceProfile(qsizetype index, const Profile& profile)
{
    // The index must be valid, and the signal goes out even for an equal profile; updateProfile
    // checks both beforehand.
    m_profiles[index] = profile;
    Q_EMIT profilesChanged();
}

void AppState::updateProfile(const QString& profileId, const ProfileChange& change)
{
    const qsizetype index = indexOfProfile(m_profiles, profileId);
    if (index < 0)
        return;
    Profile edited = m_profiles[index];
    change(edited);
    // Setting the base pack a profile already has ends here, for example.
    if (edited == m_profiles[index])
        return;
    replaceProfile(index, edited);
}

void AppState::repairBasePack(const QString& profileId)
{
    updateProfile(profileId, [](Profile& profile) { profile.basePack = kDefaultPackId; });
}

void AppState::setBasePack(const QString& profileId, const QString& packId)
{
    // Capturing by reference works because updateProfile runs the change before it returns.
    updateProfile(profileId, [&packId](Profile& profile) { profile.basePack = packId; });
}

void AppState::renameProfile(const QString& profileId, const QString& name)
{
    updateProfile(profileId, [&name](Profile& profile) { profile.name = name; });
}

void AppState::resetFunKeys(const QString& profileId)
{
    updateProfile(profileId, [](Profile& profile) {
        for (const QString& key : kFunKeys)
            profile.overrides.remove(key);
    });
}

void AppState::resetAllKeys(const QString& profileId)
{
    updateProfile(profileId, [](Profile& profile) { profile.overrides.clear(); });
}

void AppState::assignUserSound(const QString& profileId, const QList<std::uint16_t>& codes, const QString& soundId)
{
    updateProfile(profileId, [&](Profile& profile) { profile.setKeySound(codes, SoundRef::user(soundId)); });
}

void AppState::setKeySound(const QString& profileId, const QList<std::uint16_t>& codes, const SoundRef& ref)
{
    updateProfile(profileId, [&](Profile& profile) { profile.setKeySound(codes, ref); });
}

Profile AppState::addProfile(const QString& name, const std::optional<Profile>& source)
{
    QSet<QString> taken;
    for (const Profile& profile : m_profiles)
        taken.insert(profile.id);

    Profile added;
    added.id = Profile::makeId(name, taken);
    added.name = name;
    // A source passes on its pack and overrides but not its id or name; without one, just the
    // active profile's base pack is taken over.
    if (source) {
        added.basePack = source->basePack;
        added.overrides = source->overrides;
    } else {
        added.basePack = activeBasePack();
    }

    QList<Profile> list = m_profiles;
    list.append(added);
    Profile::sortProfiles(list);
    setProfiles(list);
    // Set after the list is installed, so the new id can already be found in it.
    setActiveProfileId(added.id);
    return added;
}

void AppState::deleteProfile(const QString& profileId)
{
    // The last profile stays: of two, one can be deleted, and the next call returns here.
    if (m_profiles.size() < 2)
        return;
    // Announced even when no profile had the id.
    m_profiles.removeIf([&profileId](const Profile& profile) { return profile.id == profileId; });
    Q_EMIT profilesChanged();
    // Until this runs, the active id still names the deleted profile, and activeProfile() answers
    // with the first one, which is also the one chosen here.
    if (m_activeProfileId == profileId && !m_profiles.isEmpty())
        setActiveProfileId(m_profiles.first().id);
}

void AppState::toggleFunPack(const QString& packId)
{
    const std::optional<PackInfo> pack = lookUpPack(packId);
    if (!pack)
        return;
    const QString target = m_activeProfileId;
    if (activeProfile().hasFunPack(*pack))
        updateProfile(target, [&pack](Profile& profile) { profile.removeFunPack(*pack); });
    else
        updateProfile(target, [&pack](Profile& profile) { profile.applyFunPack(*pack); });
}

std::optional<QString> AppState::userSoundName(const QString& soundId) const
{
    for (const UserSound& sound : userSounds()) {
        if (sound.id == soundId)
            return sound.name;
    }
    return std::nullopt;
}

int AppState::userSoundUseCount(const QString& soundId) const
{
    // Counts key overrides, not profiles: a sound on three keys of one profile and one key of
    // another gives 4. References that do not parse or are not user sounds are skipped.
    int count = 0;
    for (const Profile& profile : profiles()) {
        for (const KeyOverride& keyOverride : profile.overrides) {
            const auto ref = SoundRef::parse(keyOverride.press);
            if (ref && ref->isUser() && ref->userId() == soundId)
                ++count;
        }
    }
    return count;
}

}  // namespace tacta
