/*
 * Checks switching a fun pack on and off in a profile. Applying it writes one override for each
 * usable key in the pack's default mapping; removing it deletes only overrides that still hold the
 * pack's sound for that key. The pack counts as on while every mapped key holds its sound, so
 * changing one key turns it off without touching the others.
 */
#include "model/PackInfo.h"
#include "model/PackManifest.h"
#include "model/Profile.h"

#include <gtest/gtest.h>

using tacta::KeyOverride;
using tacta::PackManifest;
using tacta::Profile;
using tacta::ReleaseSetting;

namespace {

// The id matters here, as it becomes part of the stored sound text: "fun:party/horn.wav".
PackManifest funPack(std::optional<std::map<std::string, std::string>> mapping)
{
    PackManifest m;
    m.id = "party";
    m.name = "Party";
    m.type = tacta::PackType::fun;
    m.defaultMapping = std::move(mapping);
    return m;
}

Profile emptyProfile()
{
    return Profile{"p", "P", "holypanda", {}};
}

TEST(ProfileFunPack, ApplyThenHasThenRemoveRoundTrips)
{
    const PackManifest pack = funPack(std::map<std::string, std::string>{
        {"36", "horn.wav"}, {"49", "drum.wav"}, {"51", "sub/pop.wav"}});
    Profile p = emptyProfile();
    p.overrides.insert("36", KeyOverride{"user:mine", ReleaseSetting::sound("user:up"), 0.4});
    p.overrides.insert("12", KeyOverride{"user:q", ReleaseSetting::inherit(), 1});
    EXPECT_FALSE(p.hasFunPack(pack));

    p.applyFunPack(pack);
    EXPECT_TRUE(p.hasFunPack(pack));
    // The old override is replaced whole, volume included.
    EXPECT_EQ(p.overrides["36"], (KeyOverride{"fun:party/horn.wav", ReleaseSetting::none(), 1.0}));
    EXPECT_EQ(p.overrides["51"].press, "fun:party/sub/pop.wav");

    p.removeFunPack(pack);
    EXPECT_FALSE(p.hasFunPack(pack));
    // Key 12 is not in the mapping and survives. Key 36 is gone: applying the pack overwrote
    // "user:mine", and removal does not bring it back.
    EXPECT_EQ(p.overrides.keys(), QStringList{"12"});
}

TEST(ProfileFunPack, AKeyGivenAnotherSoundStays)
{
    const PackManifest pack = funPack(std::map<std::string, std::string>{{"36", "horn.wav"}, {"49", "drum.wav"}});
    Profile p = emptyProfile();
    p.applyFunPack(pack);
    p.setKeySound({49}, tacta::SoundRef::user("mine"));
    // One of two mapped keys has changed, which is enough for the pack to count as off.
    EXPECT_FALSE(p.hasFunPack(pack));
    p.removeFunPack(pack);
    EXPECT_EQ(p.overrides.keys(), QStringList{"49"});
    EXPECT_EQ(p.overrides["49"].press, "user:mine");
}

TEST(ProfileFunPack, NoOrEmptyMappingIsNeverOnAndChangesNothing)
{
    // std::in_place makes an optional that is set but holds an empty map, as opposed to the unset
    // one before it.
    for (const auto& mapping : {std::optional<std::map<std::string, std::string>>(),
                                std::optional<std::map<std::string, std::string>>(std::in_place)}) {
        const PackManifest pack = funPack(mapping);
        Profile p = emptyProfile();
        p.applyFunPack(pack);
        EXPECT_TRUE(p.overrides.isEmpty());
        // With no keys to compare, "all keys match" would hold trivially, so an empty mapping has
        // to be ruled out separately.
        EXPECT_FALSE(p.hasFunPack(pack));
        EXPECT_FALSE(p.hasFunPack(tacta::PackInfo{pack, "/packs/party"}));
    }
}

// Applying parses "036" and stores it as "36", but the later lookups use the mapping's own text.
// hasFunPack therefore finds nothing under "036" and says no, and removal deletes "300" but leaves
// "36" behind.
TEST(ProfileFunPack, KeysInAnotherFormAreStoredPlainButLookedUpAsWritten)
{
    const PackManifest pack = funPack(std::map<std::string, std::string>{
        {"036", "a.wav"}, {"300", "b.wav"}, {"x", "c.wav"}, {"", "d.wav"}, {"70000", "e.wav"}});
    Profile p = emptyProfile();
    p.applyFunPack(pack);
    // No limit of 128 here; keys that do not parse are skipped.
    EXPECT_EQ(p.overrides.keys(), (QStringList{"300", "36"}));
    EXPECT_FALSE(p.hasFunPack(pack));
    p.removeFunPack(pack);
    EXPECT_EQ(p.overrides.keys(), QStringList{"36"});
}

}  // namespace
