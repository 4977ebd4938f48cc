/*
 * Pins how the settings are read from JSON and written back. Reading forgives what is absent and
 * is strict about types: a missing or null key takes its default, an unknown key is ignored and a
 * number out of range is clamped, but a value of the wrong type fails the whole document. Writing
 * leaves out the two optional fields while they are unset.
 */
#include "model/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using tacta::Settings;

namespace {

// An array is passed on as an array because QJsonDocument::object() gives an empty object for it,
// and "[]" would then read as defaults. Text that does not parse also ends up as an empty object,
// so the cases have to be valid JSON.
std::optional<Settings> decode(const char* json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return Settings::fromJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}

TEST(Settings, EmptyObjectReadsAsDefaults)
{
    const auto s = decode("{}");
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, Settings());
    // The defaults are spelled out because the comparison with Settings() would still hold if one
    // of them were changed by accident.
    EXPECT_EQ(s->schemaVersion, 1);
    EXPECT_TRUE(s->enabled);
    EXPECT_DOUBLE_EQ(s->volume, 0.7);
    EXPECT_EQ(s->activeProfileId, "default");
    EXPECT_EQ(s->activePackId, "holypanda");
    EXPECT_TRUE(s->keyUpSounds);
    EXPECT_DOUBLE_EQ(s->stereoWidth, 0.7);
    EXPECT_FALSE(s->keepAudioReady);
    EXPECT_FALSE(s->launchAtLogin);
    EXPECT_TRUE(s->showKeyCount);
    EXPECT_TRUE(s->muteInApps.isEmpty());
    EXPECT_FALSE(s->muteOnCall);
    EXPECT_FALSE(s->outputDeviceUID);
    EXPECT_FALSE(s->hasCompletedOnboarding);
    EXPECT_FALSE(s->lastSeenVersion);
}

TEST(Settings, EveryKeyNullReadsAsDefaults)
{
    const auto s = decode(R"({"schemaVersion":null,"enabled":null,"volume":null,"activeProfileId":null,
        "activePackId":null,"keyUpSounds":null,"stereoWidth":null,"keepAudioReady":null,"launchAtLogin":null,
        "showKeyCount":null,"muteInApps":null,"muteOnCall":null,"outputDeviceUID":null,
        "hasCompletedOnboarding":null,"lastSeenVersion":null})");
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, Settings());
}

// Holds the values expected after reading. A key left out of the JSON expects its default: 1 for
// the version and 0.7 for the two others.
struct NumberCase {
    const char* json;
    qint64 schemaVersion;
    double volume;
    double stereoWidth;
};

class SettingsNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SettingsNumbers, AreClampedOnReading)
{
    const auto s = decode(GetParam().json);
    ASSERT_TRUE(s) << GetParam().json;
    EXPECT_EQ(s->schemaVersion, GetParam().schemaVersion);
    EXPECT_DOUBLE_EQ(s->volume, GetParam().volume);
    EXPECT_DOUBLE_EQ(s->stereoWidth, GetParam().stereoWidth);
}

// Volume and width are kept within 0 to 1, so 1.5 becomes 1.0 and -0.2 becomes 0.0. The version is
// raised to at least 1, while 7 passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsNumbers,
    ::testing::Values(NumberCase{R"({"volume":1.5,"stereoWidth":-0.2})", 1, 1.0, 0.0},
                      NumberCase{R"({"volume":-3,"stereoWidth":9})", 1, 0.0, 1.0},
                      NumberCase{R"({"volume":0.25,"stereoWidth":1})", 1, 0.25, 1.0},
                      NumberCase{R"({"schemaVersion":0})", 1, 0.7, 0.7},
                      NumberCase{R"({"schemaVersion":-3})", 1, 0.7, 0.7},
                      NumberCase{R"({"schemaVersion":7})", 7, 0.7, 0.7}));

class SettingsWrongType : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsWrongType, FailsTheWholeDocument)
{
    EXPECT_FALSE(decode(GetParam())) << GetParam();
}

// One wrong value is enough to refuse the document; that key does not fall back to its default.
// The number 1 is no boolean, 1.5 is no whole version, and a null inside the list fails although a
// null for the whole list is accepted.
INSTANTIATE_TEST_SUITE_P(Documents, SettingsWrongType,
                         ::testing::Values(R"({"volume":"loud"})", R"({"muteInApps":3})",
                                           R"({"muteInApps":["a",null]})", R"({"enabled":1})",
                                           R"({"schemaVersion":1.5})", R"({"activeProfileId":7})",
                                           R"({"outputDeviceUID":false})", R"({"lastSeenVersion":[]})",
                                           R"([])"));

TEST(Settings, UnknownKeysAreIgnored)
{
    const auto s = decode(R"({"futureKey":{"a":1},"enabled":false})");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->enabled);
}

TEST(Settings, WritesThirteenKeysAndOptionalsOnlyWhenSet)
{
    Settings s;
    QJsonObject json = s.toJson();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and does not
    // follow the order of the fields.
    EXPECT_EQ(json.keys(),
              (QStringList{"activePackId", "activeProfileId", "enabled", "hasCompletedOnboarding", "keepAudioReady",
                           "keyUpSounds", "launchAtLogin", "muteInApps", "muteOnCall", "schemaVersion",
                           "showKeyCount", "stereoWidth", "volume"}));

    s.outputDeviceUID = "alsa_output.usb";
    s.lastSeenVersion = "1.2";
    json = s.toJson();
    EXPECT_EQ(json.size(), 15);
    EXPECT_EQ(json["outputDeviceUID"].toString(), "alsa_output.usb");
    EXPECT_EQ(json["lastSeenVersion"].toString(), "1.2");
}

TEST(Settings, NullOptionalIsLeftOutWhenWrittenAgain)
{
    const auto s = decode(R"({"outputDeviceUID":null})");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->outputDeviceUID);
    // A null is not carried over: it reads as unset, and an unset optional is not written.
    EXPECT_FALSE(s->toJson().contains("outputDeviceUID"));
}

TEST(Settings, RoundTripsEveryField)
{
    Settings s;
    // Each value differs from its default, so a key forgotten in writing or reading would come
    // back as the default and show. Volume and width stay between 0 and 1, since clamping would
    // change them otherwise.
    s.schemaVersion = 3;
    s.enabled = false;
    s.volume = 0.35;
    s.activeProfileId = "work";
    s.activePackId = "boba";
    s.keyUpSounds = false;
    s.stereoWidth = 0.1;
    s.keepAudioReady = true;
    s.launchAtLogin = true;
    s.showKeyCount = false;
    s.muteInApps = {"org.gnome.Terminal", "firefox"};
    s.muteOnCall = true;
    s.outputDeviceUID = "sink";
    s.hasCompletedOnboarding = true;
    s.lastSeenVersion = "2.0";
    EXPECT_EQ(Settings::fromJson(s.toJson()), s);
}

}  // namespace
