/*
 * Checks the JSON form of a profile and its key overrides in both directions. Reading treats input
 * in three ways: missing or null optional values take defaults, a value of the wrong type fails
 * the whole profile, and well-formed overrides under unusable keys are dropped without an error.
 * Writing gives back what is held, so a clamped volume is written clamped and an unusual key text
 * is kept. The parameterised suites run one body over many small JSON texts or key texts.
 */
#include "model/Profile.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using tacta::KeyOverride;
using tacta::Profile;
using tacta::ReleaseSetting;

namespace {

// Malformed text gives a null document whose object() is empty, so it looks like {} and is refused
// for its missing id. A case meant to test another refusal must therefore be well-formed JSON.
std::optional<Profile> decode(const QByteArray& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Arrays are passed on as arrays, so that the [] case tests a wrong root type and not an empty
    // object.
    return Profile::fromJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}

TEST(ProfileCoding, MissingOptionalKeysTakeTheirDefaults)
{
    const auto p = decode(R"({"id":"work"})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, "work");
    // A missing name falls back to the id, not to an empty text.
    EXPECT_EQ(p->name, "work");
    EXPECT_EQ(p->basePack, "holypanda");
    EXPECT_TRUE(p->overrides.isEmpty());

    // An explicit null reads the same as a missing key.
    EXPECT_EQ(decode(R"({"id":"work","name":null,"basePack":null,"overrides":null})"), p);
}

class ProfileRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(ProfileRefused, FailsTheWholeDocument)
{
    EXPECT_FALSE(decode(GetParam())) << GetParam();
}

// An override needs a press that is a string, so {"volume":1} fails for lack of one. A single bad
// override takes the whole profile with it; it is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Documents, ProfileRefused,
    ::testing::Values(R"({})", R"({"id":null})", R"({"id":3})", R"({"id":"a","name":5})",
                      R"({"id":"a","basePack":true})", R"({"id":"a","overrides":[]})",
                      R"({"id":"a","overrides":{"36":{"volume":1}}})",
                      R"({"id":"a","overrides":{"36":{"press":null}}})",
                      R"({"id":"a","overrides":{"36":{"press":"pack:x/y.wav","volume":"loud"}}})",
                      R"({"id":"a","overrides":{"36":{"press":"pack:x/y.wav","release":4}}})",
                      R"({"id":"a","overrides":{"36":"pack:x/y.wav"}})",
                      // A bad override under a key that the filter would drop still fails.
                      R"({"id":"a","overrides":{"999":{"volume":1}}})", R"([])"));

// Release has three states in JSON: a missing key inherits, null means no sound, and a string
// names a sound.
struct ReleaseCase {
    const char* json;
    ReleaseSetting release;
};

class OverrideRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(OverrideRelease, ReadsAndWritesBackTheSameForm)
{
    const QJsonObject json = QJsonDocument::fromJson(GetParam().json).object();
    const auto o = KeyOverride::fromJson(json);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->release, GetParam().release);
    // Missing and null must stay apart on the way out, or an override that inherits its release
    // would turn silent after a save.
    EXPECT_EQ(o->toJson(), json);
}

// Each text carries a volume because writing always adds one; without it the comparison with the
// input would fail. "bogus" is kept as given, since reading does not check that a sound text
// parses.
INSTANTIATE_TEST_SUITE_P(
    Forms, OverrideRelease,
    ::testing::Values(ReleaseCase{R"({"press":"pack:a/b.wav","volume":1})", ReleaseSetting::inherit()},
                      ReleaseCase{R"({"press":"pack:a/b.wav","release":null,"volume":1})", ReleaseSetting::none()},
                      ReleaseCase{R"({"press":"x","release":"fun:f/r.wav","volume":0.5})",
                                  ReleaseSetting::sound("fun:f/r.wav")},
                      ReleaseCase{R"({"press":"x","release":"bogus","volume":2})", ReleaseSetting::sound("bogus")}));

struct VolumeCase {
    const char* json;
    double volume;
};

class OverrideVolume : public ::testing::TestWithParam<VolumeCase> {};

// Volume is limited to 0 to 2 while reading, and the limited value is what gets written: 5 is read
// as 2 and saved as 2. Missing or null gives 1.
TEST_P(OverrideVolume, IsClampedAndWrittenAsHeld)
{
    const auto o = KeyOverride::fromJson(QJsonDocument::fromJson(GetParam().json).object());
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->volume, GetParam().volume);
    EXPECT_DOUBLE_EQ(o->toJson()["volume"].toDouble(), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Values, OverrideVolume,
                         ::testing::Values(VolumeCase{R"({"press":"p"})", 1.0},
                                           VolumeCase{R"({"press":"p","volume":null})", 1.0},
                                           VolumeCase{R"({"press":"p","volume":5})", 2.0},
                                           VolumeCase{R"({"press":"p","volume":-1})", 0.0},
                                           VolumeCase{R"({"press":"p","volume":0.35})", 0.35}));

// A key stays if it parses as a number below 128, whatever its form: "+36" and "036" are kept
// beside "36", and "-0" counts as 0. Dropped are 128 and above, "-1", texts with a space or
// letter, and digits outside ASCII. The expected list is in character order, with "+" and "-"
// before the digits.
TEST(ProfileCoding, KeyFilterKeepsDecimalTextsBelow128)
{
    const auto p = decode(R"({"id":"a","overrides":{
        "36":{"press":"user:a"}, "+36":{"press":"user:b"}, "036":{"press":"user:c"}, "-0":{"press":"user:d"},
        "127":{"press":"user:e"}, "128":{"press":"user:f"}, "-1":{"press":"user:g"}, "a1":{"press":"user:h"},
        "":{"press":"user:i"}, "65536":{"press":"user:j"}, "+":{"press":"user:k"}, " 1":{"press":"user:l"},
        "١":{"press":"user:m"}}})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->overrides.keys(), (QStringList{"+36", "-0", "036", "127", "36"}));
    ASSERT_TRUE(p->override(36));
    // Three stored keys parse as 36, but lookup uses the plain text "36", so "user:a" is found.
    EXPECT_EQ(p->override(36)->press, "user:a");
    EXPECT_FALSE(p->override(0));  // '-0' stays but is never found
    EXPECT_FALSE(p->override(128));
    // Keys in another form are written back unchanged.
    EXPECT_TRUE(p->toJson()["overrides"].toObject().contains("+36"));
}

struct KeyTextCase {
    const char* text;
    std::optional<std::uint16_t> code;
};

class KeyCodeText : public ::testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyCodeText, ParsesAsAnUnsigned16BitNumber)
{
    EXPECT_EQ(tacta::parseKeyCodeText(QString::fromUtf8(GetParam().text)), GetParam().code) << GetParam().text;
}

// One leading sign and any number of leading zeros are accepted, so the length of the text says
// nothing about its range. "-0" passes because its value is 0. 65536 and 99999999999 are refused
// and do not wrap around; if 65536 wrapped, it would become key 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyCodeText,
    ::testing::Values(KeyTextCase{"0", 0}, KeyTextCase{"36", 36}, KeyTextCase{"+36", 36}, KeyTextCase{"036", 36},
                      KeyTextCase{"-0", 0}, KeyTextCase{"-000", 0}, KeyTextCase{"65535", 65535},
                      KeyTextCase{"000000000000065535", 65535}, KeyTextCase{"65536", std::nullopt},
                      KeyTextCase{"-1", std::nullopt}, KeyTextCase{"", std::nullopt},
                      KeyTextCase{"+", std::nullopt}, KeyTextCase{"-", std::nullopt},
                      KeyTextCase{"++1", std::nullopt}, KeyTextCase{"1 ", std::nullopt},
                      KeyTextCase{"0x10", std::nullopt}, KeyTextCase{"99999999999", std::nullopt}));

TEST(ProfileCoding, WritesEveryKeyAndReadsBackEqual)
{
    Profile p{"work", "Work", "boba", {}};
    // An empty override map is still written, as {}.
    EXPECT_EQ(p.toJson(), QJsonDocument::fromJson(
                              R"({"id":"work","name":"Work","basePack":"boba","overrides":{}})")
                              .object());
    // The three overrides cover the three release states, so the round trip would reveal any two
    // being merged.
    p.overrides.insert("36", KeyOverride{"fun:f/a.wav", ReleaseSetting::none(), 0.5});
    p.overrides.insert("49", KeyOverride{"pack:a/b.wav", ReleaseSetting::inherit(), 1.0});
    p.overrides.insert("51", KeyOverride{"user:z", ReleaseSetting::sound("user:y"), 2.0});
    EXPECT_EQ(Profile::fromJson(p.toJson()), p);
}

TEST(ProfileCoding, UnknownKeysAreIgnored)
{
    // Unknown keys are ignored both in the profile and inside an override.
    const auto p = decode(R"({"id":"a","colour":"red","overrides":{"1":{"press":"x","extra":[1]}}})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->overrides.size(), 1);
}

}  // namespace
