/*
 * Checks the rules a Profile applies in memory: where a key's release sound comes from, how
 * setting or removing a sound rewrites overrides, how ids are made, which names are refused and
 * how profiles sort. Overrides are looked up by the plain decimal text of the key code, and a
 * sound text that does not parse is handled by rule, not as an error. Limits on names and ids
 * count characters as a reader sees them, so one character may take several code units.
 */
#include "model/Profile.h"

#include <gtest/gtest.h>

using tacta::KeyOverride;
using tacta::KeySource;
using tacta::Profile;
using tacta::ReleaseSetting;
using tacta::Slot;
using tacta::SoundRef;

namespace {

// Keys go in exactly as written, which lets a test store forms such as "036" that the profile
// itself would not produce.
Profile profileWith(std::initializer_list<std::pair<QString, KeyOverride>> overrides)
{
    Profile p{"p", "P", "holypanda", {}};
    for (const auto& [key, o] : overrides)
        p.overrides.insert(key, o);
    return p;
}

// An unset override means that the profile has no entry for the key code.
struct ReleaseRuleCase {
    const char* what;
    std::optional<KeyOverride> override;
    std::uint16_t code;
    KeySource expected;
};

class ReleaseSource : public ::testing::TestWithParam<ReleaseRuleCase> {};

TEST_P(ReleaseSource, FollowsTheOverride)
{
    Profile p = profileWith({});
    if (GetParam().override)
        p.overrides.insert(Profile::keyText(GetParam().code), *GetParam().override);
    EXPECT_EQ(p.releaseSource(GetParam().code), GetParam().expected) << GetParam().what;
}

// A press text that parses. The release setting is only looked at when the press does, so cases
// about release need a valid one.
const QString kPress = "pack:holypanda/a.wav";

// An unreadable press voids the whole override: with "bogus" the release setting none is ignored
// and key 49 falls back to the base pack's space slot. An unreadable release under a valid press
// gives silence instead, not the base sound. Code 300 has no entry in the key table and gets R4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseSource,
    ::testing::Values(
        ReleaseRuleCase{"no override", std::nullopt, 36, KeySource::base(Slot::enter)},
        ReleaseRuleCase{"no override, letter", std::nullopt, 0, KeySource::base(Slot::r2)},
        ReleaseRuleCase{"code past the table", std::nullopt, 300, KeySource::base(Slot::r4)},
        ReleaseRuleCase{"press does not parse", KeyOverride{"bogus", ReleaseSetting::none(), 1}, 49,
                    KeySource::base(Slot::space)},
        ReleaseRuleCase{"inherit", KeyOverride{kPress, ReleaseSetting::inherit(), 1}, 12, KeySource::base(Slot::r1)},
        ReleaseRuleCase{"none", KeyOverride{kPress, ReleaseSetting::none(), 1}, 12, KeySource::silent()},
        ReleaseRuleCase{"sound", KeyOverride{kPress, ReleaseSetting::sound("fun:f/up.wav"), 1}, 51,
                    KeySource::ref(SoundRef::fun("f", "up.wav"))},
        ReleaseRuleCase{"sound that does not parse", KeyOverride{kPress, ReleaseSetting::sound("x/../y"), 1}, 51,
                    KeySource::silent()}));

TEST(ProfileRules, ReleaseSourceIgnoresKeysInAnotherForm)
{
    const Profile p = profileWith({{"036", KeyOverride{kPress, ReleaseSetting::none(), 1}}});
    // The stored key "036" is not found when looking for "36", so the override's silent release
    // has no effect.
    EXPECT_EQ(p.releaseSource(36), KeySource::base(Slot::enter));
}

TEST(ProfileRules, SetKeySoundKeepsEachKeysVolume)
{
    Profile p = profileWith({{"36", KeyOverride{"user:old", ReleaseSetting::sound("user:up"), 0.5}}});
    // Key 36 keeps its volume of 0.5 but loses its old release, which becomes none. Key 49 had no
    // override and starts at volume 1; naming it twice still makes one entry.
    p.setKeySound({36, 49, 49}, SoundRef::fun("f", "a.wav"));
    EXPECT_EQ(p.overrides.size(), 2);
    EXPECT_EQ(p.overrides["36"], (KeyOverride{"fun:f/a.wav", ReleaseSetting::none(), 0.5}));
    EXPECT_EQ(p.overrides["49"], (KeyOverride{"fun:f/a.wav", ReleaseSetting::none(), 1.0}));

    const Profile before = p;
    p.setKeySound({}, SoundRef::user("x"));
    EXPECT_EQ(p, before);
}

TEST(ProfileRules, RemovingUserSoundDropsItsKeysAndReleases)
{
    // Entry 2 spells the same sound A in a longer form and is removed with entry 1. Entry 3 keeps
    // its press and volume, and only its release is silenced. Entry 4 stays whole because ids are
    // case-sensitive. Entry 5 has a press that does not parse, so it does not match A and is kept,
    // but its release is still cleared.
    const Profile p = profileWith({
        {"1", KeyOverride{"user:A", ReleaseSetting::inherit(), 1}},
        {"2", KeyOverride{"user://A/extra", ReleaseSetting::inherit(), 1}},
        {"3", KeyOverride{"pack:x/y.wav", ReleaseSetting::sound("user:A"), 0.7}},
        {"4", KeyOverride{"user:a", ReleaseSetting::sound("user:a"), 1}},
        {"5", KeyOverride{"bogus", ReleaseSetting::sound("user:A"), 1}},
    });
    const Profile q = p.removingUserSound("A");
    EXPECT_EQ(q.overrides.keys(), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(q.overrides["3"], (KeyOverride{"pack:x/y.wav", ReleaseSetting::none(), 0.7}));
    EXPECT_EQ(q.overrides["4"], p.overrides["4"]);
    EXPECT_EQ(q.overrides["5"].release, ReleaseSetting::none());
    EXPECT_EQ(q.id, p.id);
    EXPECT_EQ(q.name, p.name);
    EXPECT_EQ(q.basePack, p.basePack);
    EXPECT_EQ(p.overrides.size(), 5);  // the original is untouched
}

// Texts are UTF-8 bytes and must go through fromUtf8 before they are compared.
struct MakeIdCase {
    const char* name;
    QSet<QString> taken;
    const char* id;
};

class MakeId : public ::testing::TestWithParam<MakeIdCase> {};

TEST_P(MakeId, GivesTheExpectedId)
{
    EXPECT_EQ(Profile::makeId(QString::fromUtf8(GetParam().name), GetParam().taken), QString::fromUtf8(GetParam().id))
        << GetParam().name;
}

// Letters and digits of any script are kept in lower case, each run of other characters becomes
// one hyphen, and hyphens at the ends are trimmed. If nothing is left the id is "profile". A taken
// id gets the first free number from 2: with "my-profile" and "my-profile-2" taken, the result
// ends in -3. The number is added after the cut to 40 characters, so such an id can be longer than
// 40.
INSTANTIATE_TEST_SUITE_P(
    Names, MakeId,
    ::testing::Values(
        MakeIdCase{"My Profile!", {}, "my-profile"}, MakeIdCase{"  ***  ", {}, "profile"},
        MakeIdCase{"", {}, "profile"}, MakeIdCase{"***", {"profile"}, "profile-2"},
        MakeIdCase{"My profile", {"my-profile", "my-profile-2"}, "my-profile-3"},
        MakeIdCase{"--a--b--", {}, "a-b"}, MakeIdCase{"ÉCOLE d'été", {}, "école-d-été"},
        // e followed by a combining acute accent stays one character
        MakeIdCase{"Cafe\xcc\x81 Noir", {}, "cafe\xcc\x81-noir"},
        MakeIdCase{"Привет, Мир", {}, "привет-мир"}, MakeIdCase{"日本語 プロファイル", {}, "日本語-プロファイル"},
        MakeIdCase{"देवनागरी", {}, "देवनागरी"}, MakeIdCase{"Level ２ Ⅻ", {}, "level-２-ⅻ"},
        MakeIdCase{"😀 Party 👍🏽!", {}, "party"},
        MakeIdCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", {}, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        MakeIdCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                   {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
                   "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa-2"},
        // the cut may leave a trailing "-"
        MakeIdCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bc", {}, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa-"}));

// Each of the 41 characters is an e plus a combining accent, two code units. Keeping 40 of them
// gives 80 units; a cut by units would stop after 20 characters and could split a pair elsewhere.
TEST(ProfileRules, MakeIdCutsAtFortyCharactersNotCodeUnits)
{
    QString name;
    for (int i = 0; i < 41; ++i)
        name += QString::fromUtf8("e\xcc\x81");
    const QString id = Profile::makeId(name, {});
    EXPECT_EQ(id.size(), 80);
    EXPECT_TRUE(id.endsWith(QString::fromUtf8("e\xcc\x81")));
}

class NameProblem : public ::testing::Test {
protected:
    // Each test gets its own copy of this list, so one that appends to it does not affect the
    // others.
    QList<Profile> profiles{{"default", "Default", "holypanda", {}},
                            {"work", "Work", "boba", {}},
                            {"ecole", "École", "boba", {}}};
};

TEST_F(NameProblem, TableOfNames)
{
    const QString thirty(30, u'x');
    QString combined30;
    QString families30;
    for (int i = 0; i < 30; ++i) {
        combined30 += QString::fromUtf8("e\xcc\x81");
        // Three emoji joined into one visible character, 8 code units in UTF-16. Thirty of them
        // take 240 units and must still pass the limit of 30.
        families30 += QString::fromUtf8("👨‍👩‍👧");
    }
    // The except field is the id of the profile being renamed, which may keep its own name: "work"
    // is fine for the profile work but clashes when default is being renamed. An unset problem
    // means the name is accepted. Names are trimmed before they are measured and compared, and the
    // message quotes the trimmed text in the case it was typed: "  WORK " is reported as “WORK”.
    const struct {
        QString name;
        std::optional<QString> except;
        std::optional<QString> problem;
    } cases[] = {
        {"   ", std::nullopt, "Give the profile a name."},
        {"\n\t\u2003", std::nullopt, "Give the profile a name."},
        {thirty, std::nullopt, std::nullopt},
        {thirty + "y", std::nullopt, "Keep it to 30 characters or fewer."},
        {"  " + thirty + "  ", std::nullopt, std::nullopt},
        {combined30, std::nullopt, std::nullopt},
        {combined30 + "e", std::nullopt, "Keep it to 30 characters or fewer."},
        {families30, std::nullopt, std::nullopt},
        {families30 + "!", std::nullopt, "Keep it to 30 characters or fewer."},
        {"ÉCOLE", std::nullopt, "You already have a profile called “ÉCOLE”."},
        {"default", std::nullopt, "You already have a profile called “default”."},
        {"  WORK ", std::nullopt, "You already have a profile called “WORK”."},
        {"work", QString("work"), std::nullopt},
        {"work", QString("default"), "You already have a profile called “work”."},
        {"Gaming", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Profile::nameProblem(c.name, profiles, c.except), c.problem) << qPrintable(c.name);
}

// Only the new name is trimmed. The stored " Spaced " is compared with its spaces, so "Spaced"
// does not clash with it.
TEST_F(NameProblem, StoredNamesAreNotTrimmed)
{
    profiles.append({"spaced", " Spaced ", "holypanda", {}});
    EXPECT_EQ(Profile::nameProblem("Spaced", profiles), std::nullopt);
}

// The first place goes by the id "default", not by the name, which here is "Work". Digits compare
// as numbers, so "Beta 9" comes before "Beta 10".
TEST(ProfileRules, SortPutsDefaultFirstThenNamesInNaturalOrder)
{
    QList<Profile> list{{"z", "Zeta", "", {}},      {"a", "alpha", "", {}},  {"b10", "Beta 10", "", {}},
                        {"b9", "Beta 9", "", {}},   {"default", "Work", "", {}}, {"a2", "Alpha", "", {}}};
    // A fixed locale keeps the expected order independent of the machine's settings.
    Profile::sortProfiles(list, QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList ids;
    for (const Profile& p : list)
        ids << p.id;
    // "alpha" and "Alpha" compare equal and keep their order.
    EXPECT_EQ(ids, (QStringList{"default", "a", "a2", "b9", "b10", "z"}));
}

}  // namespace
